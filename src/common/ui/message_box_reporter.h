#pragma once
// The program's Reporter: a QMessageBox, modal when it waits for its answer, otherwise shown
// beside the windows without taking the keyboard from them. Every box is wide enough for a
// window manager's frame to show its whole title, is centred over the window it belongs to,
// and leaves no room for an icon it does not show. A box shown without waiting that the program
// takes back is closed and deleted; its bookkeeping is left to the Reporter.
#include <QList>
#include <QMetaObject>

#include "common/reporting.h"

class QMessageBox;
class QWidget;

class MessageBoxReporter : public Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    ~MessageBoxReporter() override;
    MessageBoxReporter(const MessageBoxReporter&) = delete;
    MessageBoxReporter& operator=(const MessageBoxReporter&) = delete;
    // The window the boxes belong to (the main window).
    void setParent(QWidget* parent) { parent_ = parent; }
    // While the parent is hidden, boxes are centred over this window when it is shown (the
    // start window at start).
    void setStartWindow(QWidget* window) { startWindow_ = window; }

    // The window a box shown now is centred over; nullptr when neither is shown.
    QWidget* anchorWindow() const;

protected:
    MsgResult ask(const ReportBox& box) override;
    void openNotice(const ReportBox& box) override;
    void closeNotice(const ReportBox& box) override;

private:
    // A box shown without waiting, for as long as it exists: its entry goes when it is
    // destroyed (clicked away) or taken back, so `msg` is never a dangling pointer.
    struct Notice {
        ReportBox box;
        QMessageBox* msg;
        QMetaObject::Connection destroyed;
    };

    void setUp(QMessageBox& msg, const ReportBox& box) const;
    void noticeDestroyed(QMessageBox* msg);

    QWidget* parent_;
    QWidget* startWindow_ = nullptr;
    QList<Notice> notices_;
};

// The width a box needs for a frame to show its whole title: the title in the title bar's bold
// font, and room for the frame's icon, its three buttons and the margins.
int boxWidthForTitle(const QString& title);
