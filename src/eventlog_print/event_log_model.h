#pragma once
// What the event-log window shows: the working text box of a decoding, the list, the hidden
// print and file copy with its header, and the status line. The event-log commands, the
// decoder and the link's wait and result texts write here; the window renders it.
#include <QString>
#include <functional>

#include "link/link_view.h"

// The list's text while a lift trip keeps the log from being read.
extern const QString EventLogTripWaitText;
// The status line and the list when the log coming in was cut short; the view's buttons ask
// for it again.
QString eventLogCutText(bool english);

class EventLogModel : public EventLogView {
public:
    QString textBox;            // Text_Ereignislog: trip-data records while a decoding runs
    bool textBoxVisible = true;
    QString richText;           // RichTextBox1: the list the technician reads
    bool richTextVisible = true;
    QString printCopy;          // RichTextBox2 (hidden): header and records, printed and saved
    QString label1;             // Label1: the status line

    // EventLogView: the link's texts.
    void setEreignislog_Label1(const QString& caption) override;
    void appendEreignislog_Label1(const QString& more) override;
    void setEreignislog_RichTextBox1(const QString& text) override;
    void showEreignislog_TripWait() override;
    void showEreignislog_Cut(bool english) override;

    // Empties the text box and the list.
    void clearTexts();
    void setTextBoxVisible(bool on);
    void setRichTextVisible(bool on);
    void setLabel1(const QString& caption) { setEreignislog_Label1(caption); }
    void setRichText(const QString& text) { setEreignislog_RichTextBox1(text); }
    // Sets every part at once (one change for the window).
    void setAll(const QString& box, bool boxVisible, const QString& list, bool listVisible,
                const QString& copy, const QString& label);

    // The window follows the model through this.
    std::function<void()> changed;

private:
    void notify() const;
};
