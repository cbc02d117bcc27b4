#pragma once
// Small helpers shared by the password and serial-number forms.
#include <QObject>
#include <QSize>
#include <functional>

class QLineEdit;
class QWidget;

// Runs `left` when the box loses the focus after the technician changed its text (an
// untouched box is left as it is, so passing through it changes nothing).
class BoxLeaveWatcher : public QObject {
public:
    BoxLeaveWatcher(QLineEdit* box, std::function<void()> left);
    // Runs `left` now if the box holds an edit not yet handled (before a command acts on it).
    void commitPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    std::function<void()> left_;
};
