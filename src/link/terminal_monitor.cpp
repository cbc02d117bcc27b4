/*
 * Keeps the monitor text within MaxChars, telling the form through `replaced` for wholesale
 * changes and through `appended` for plain additions.
 */
#include "link/terminal_monitor.h"

void TerminalMonitor::setText(const QString& text)
{
    text_ = text.size() > MaxChars ? text.right(MaxChars) : text;
    if (replaced)
        replaced();
}

void TerminalMonitor::append(const QString& added)
{
    if (added.isEmpty())
        return;
    // Say 99000 characters are held and 2000 are added: the last 75000 are kept, and only
    // `replaced` fires.
    if (text_.size() + added.size() > MaxChars) {
        // Keep the newest three quarters, so trimming is rare.
        setText((text_ + added).right(MaxChars * 3 / 4));
        return;
    }
    text_ += added;
    if (appended)
        appended(added);
}
