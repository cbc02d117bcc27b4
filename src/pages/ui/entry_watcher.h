#pragma once
// Runs the check of a box when the technician leaves it or presses Enter in it, once per edit: a
// box whose text the technician did not change is left alone. Leaving for a pop-up menu or for
// another application is no leaving; the check runs when the focus moves on within the program.
#include <QObject>
#include <functional>

class QLineEdit;

class EntryWatcher : public QObject {
public:
    // `check` returns false when it refused the entry.
    using Check = std::function<bool()>;
    EntryWatcher(QLineEdit* box, Check check);

    // Checks an edit the box still holds; true when there was none or it was taken.
    bool applyPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    Check check_;
};
