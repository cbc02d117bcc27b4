#pragma once
// The option group of the parameter pages: one option button per code; the variable holds the
// code of the chosen one. Only a left click chooses. A code without a button shows no option
// chosen; it is kept and written back until an option is clicked.
#include <QObject>
#include <array>
#include <functional>

#include "pages/page_table.h"

class EditSink;
class QButtonGroup;
class QRadioButton;
class QWidget;

class OptionGroup : public QObject {
public:
    OptionGroup(const OptionRow& row, const FieldSpec& field, EditSink& sink, QWidget* parent);

    const FieldSpec& field() const { return field_; }
    // The button of a code (nullptr where the field has none).
    QRadioButton* button(int code) const;
    int count() const;

    void load();
    void setEdited(std::function<void()> edited) { edited_ = std::move(edited); }

private:
    void chosen(int code);

    const FieldSpec& field_;
    EditSink& sink_;
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, 4> buttons_{};
    std::function<void()> edited_;
};
