/*
 * Holds the event-log window's state as plain fields. Each setter changes its fields and then
 * calls notify(), so the window redraws from the model.
 */
#include "eventlog_print/event_log_model.h"

const QString EventLogTripWaitText = QStringLiteral(
    "\r\n\r\nÜbertragung nicht möglich ...\r\n\r\n   ... auf Fahrtende warten !");

void EventLogModel::notify() const
{
    // Without a listener the model still updates its fields, so it can be used before or without a
    // window.
    if (changed)
        changed();
}

void EventLogModel::setEreignislog_Label1(const QString& caption)
{
    label1 = caption;
    notify();
}

void EventLogModel::appendEreignislog_Label1(const QString& more)
{
    label1 += more;
    notify();
}

void EventLogModel::setEreignislog_RichTextBox1(const QString& text)
{
    richText = text;
    notify();
}

// The list takes the place of the working box, which would otherwise hide it.
void EventLogModel::showEreignislog_TripWait()
{
    richText = EventLogTripWaitText;
    richTextVisible = true;
    textBoxVisible = false;
    notify();
}

QString eventLogCutText(bool english)
{
    return english ? QStringLiteral("transfer interrupted - please request the eventlog again !")
                   : QStringLiteral("Übertragung unterbrochen - Ereignislog bitte neu anfordern !");
}

// The same text goes to both the status line and the list, so the message shows wherever the user
// looks.
void EventLogModel::showEreignislog_Cut(bool english)
{
    const QString text = eventLogCutText(english);
    label1 = text;
    richText = text;
    richTextVisible = true;
    textBoxVisible = false;
    notify();
}

void EventLogModel::clearTexts()
{
    // The print copy and the status line are kept. Opening a file relies on this, so the last
    // decoded log can still be printed or saved.
    textBox.clear();
    richText.clear();
    notify();
}

void EventLogModel::setTextBoxVisible(bool on)
{
    textBoxVisible = on;
    notify();
}

void EventLogModel::setRichTextVisible(bool on)
{
    richTextVisible = on;
    notify();
}

// All six fields are set before the one notification, so the window never shows a mix of old and
// new parts.
void EventLogModel::setAll(const QString& box, bool boxVisible, const QString& list,
                           bool listVisible, const QString& copy, const QString& label)
{
    textBox = box;
    textBoxVisible = boxVisible;
    richText = list;
    richTextVisible = listVisible;
    printCopy = copy;
    label1 = label;
    notify();
}
