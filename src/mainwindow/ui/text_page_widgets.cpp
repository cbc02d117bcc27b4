/*
 * Runs a callback when a line edit loses the focus with its modified flag set. commitPending
 * applies the same check on demand, before a command acts on the box.
 */
#include "mainwindow/ui/text_page_widgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

// The box is the watcher's Qt parent, so the watcher is deleted along with it.
BoxLeaveWatcher::BoxLeaveWatcher(QLineEdit* box, std::function<void()> left)
    : QObject(box), box_(box), left_(std::move(left))
{
    box_->installEventFilter(this);
}

void BoxLeaveWatcher::commitPending()
{
    if (box_->isModified())
        left_();
}

bool BoxLeaveWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::FocusOut)
        commitPending();
    // The event is passed on to QObject's handler, which does not filter it, so the box still
    // handles its focus-out.
    return QObject::eventFilter(watched, event);
}
