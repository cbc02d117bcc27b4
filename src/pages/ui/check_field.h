#pragma once
// The check field of the parameter pages: a check box whose variable holds 0 or 1. A stored
// value other than 0 or 1 leaves the box as it is and goes back unchanged until it is clicked.
#include <QObject>
#include <functional>

#include "pages/page_table.h"

class EditSink;
class QCheckBox;
class QWidget;

class CheckField : public QObject {
public:
    CheckField(const CheckRow& row, const FieldSpec& field, EditSink& sink, QWidget* parent);

    const FieldSpec& field() const { return field_; }
    QCheckBox* box() const { return box_; }

    void load();
    // Ticks or clears the box as a click would (the display mask's entry sets boxes this way).
    void setTicked(bool ticked);
    void setEdited(std::function<void()> edited) { edited_ = std::move(edited); }

private:
    void clicked(bool ticked);

    const FieldSpec& field_;
    EditSink& sink_;
    QCheckBox* box_ = nullptr;
    std::function<void()> edited_;
};
