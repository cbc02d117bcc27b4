#pragma once
// What the event-log window shows: the text box of a request's reply, the formatted log, the
// wait line. The event-log commands, the link's wait and result texts and (later) the decoder
// write here; the window renders it.
#include <QString>
#include <functional>

#include "link/link_view.h"

class EventLogModel : public EventLogView {
public:
    QString textBox;            // Text_Ereignislog
    bool textBoxVisible = true;
    QString richText;           // RichTextBox1
    QString label1;             // Label1

    // EventLogView: the link's texts.
    void setEreignislog_Label1(const QString& caption) override;
    void appendEreignislog_Label1(const QString& more) override;
    void setEreignislog_RichTextBox1(const QString& text) override;

    // Empties both text boxes.
    void clearTexts();
    void setTextBoxVisible(bool on);
    void setLabel1(const QString& caption) { setEreignislog_Label1(caption); }
    void setRichText(const QString& text) { setEreignislog_RichTextBox1(text); }

    // The window follows the model through this.
    std::function<void()> changed;

private:
    void notify() const;
};
