#pragma once
// The value pair of the parameter pages: a scroll bar with a text box beside it, a caption label
// above the bar and a unit label above (or beside) the box. The scroll value V is the master: the
// box and the variable follow it; the box changes V only through its check, on leaving or Enter.
#include <QObject>
#include <functional>

#include "pages/page_table.h"
#include "pages/scale_kind.h"

class EditSink;
class EntryWatcher;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;
class Reporter;

class ValuePair : public QObject {
public:
    // Creates the controls as children of `parent` (the page).
    ValuePair(const PairRow& row, const FieldSpec& field, EditSink& sink, Reporter& reporter,
              QWidget* parent);

    const PairRow& row() const { return row_; }
    const FieldSpec& field() const { return field_; }
    ScaleKind kind() const { return kind_; }
    QScrollBar* bar() const { return bar_; }
    QLineEdit* box() const { return box_; }
    QLabel* captionLabel() const { return caption_; }   // nullptr for a pair without one
    QLabel* unitLabel() const { return unit_; }
    // The four controls arranged as the row's layout says, in one unnamed container.
    QWidget* cell() const { return cell_; }

    // Shows the variable: bar and box set without running the change handling.
    void load();
    // Checks an entry still in the box (before a command acts); false when it was refused.
    bool applyPendingEntry();
    // Enables or greys bar and box together; the labels stay as they are.
    void setEnabled(bool on);
    // Bar and box (with its unit label) in twips, where a page draws them wider than usual.
    void setWidths(int barTwips, int boxTwips);
    // A caption wider than the bar may reach over the box's column; the unit label's text then
    // stands at the box's right edge.
    void letCaptionReachOverBox();
    // Runs after every completed edit (not while a thumb is dragged).
    void setEdited(std::function<void()> edited) { edited_ = std::move(edited); }

private:
    void onValueChanged(int v);
    void finishEdit();
    bool checkBox();
    void build(QWidget* parent);

    const PairRow& row_;
    const FieldSpec& field_;
    ScaleKind kind_;
    EditSink& sink_;
    Reporter& reporter_;
    QScrollBar* bar_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* unit_ = nullptr;
    QWidget* cell_ = nullptr;
    EntryWatcher* watcher_ = nullptr;
    std::function<void()> edited_;
};
