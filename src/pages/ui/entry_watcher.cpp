/*
 * Watches a line edit through an event filter. It runs the box's check when the box loses the
 * focus or Enter is pressed, but only while isModified shows an edit not yet checked. The watcher
 * is parented to its box, so it is deleted with it.
 */
#include "pages/ui/entry_watcher.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

EntryWatcher::EntryWatcher(QLineEdit* box, Check check)
    : QObject(box), box_(box), check_(std::move(check))
{
    box_->installEventFilter(this);
}

bool EntryWatcher::applyPending()
{
    if (!box_->isModified())
        return true;
    // Cleared first: a message box the check opens takes the focus without checking again.
    box_->setModified(false);
    return check_();
}

bool EntryWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A focus lost to a pop-up menu or to another window is skipped, so a half-typed entry
            // is not checked then.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                applyPending();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                applyPending();
        }
    }
    // The filter never consumes the event; the box still gets its own focus-out and key handling.
    return QObject::eventFilter(watched, event);
}
