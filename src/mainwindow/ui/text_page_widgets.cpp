#include "mainwindow/ui/text_page_widgets.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

QSize twipsToPixels(QWidget* w, int widthTwips, int heightTwips)
{
    const int dpiX = w->logicalDpiX();
    const int dpiY = w->logicalDpiY();
    return {widthTwips * dpiX / 1440, heightTwips * dpiY / 1440};
}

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
    return QObject::eventFilter(watched, event);
}
