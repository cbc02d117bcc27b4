/*
 * Shows the event-log model in a fixed-size window laid out in twips, with three read-only text
 * areas and a status label. The constructor builds the widgets and clears the model's status line.
 * It then hooks the model's change callback to refresh and refreshes once. The destructor unhooks
 * the callback, so the model never calls into a destroyed window. refresh copies each model text
 * into its area and sets which of the list and the working box is visible.
 */
#include "eventlog_print/ui/form_ereignislog.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "eventlog_print/event_log_model.h"
#include "eventlog_print/ui/event_log_fonts.h"

namespace {
// Turns CRLF into LF, because the edit returns its text with LF only; without this, a text with
// CRLF would never compare equal, and every refresh would reset it.
QString shown(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Replaces the text only when it changed, so the reader's scroll position stays.
void setText(QPlainTextEdit* edit, const QString& text)
{
    const QString t = shown(text);
    if (edit->toPlainText() != t)
        edit->setPlainText(t);
}

// Builds one read-only text area without wrapping, 9135 by 6015 twips at 120 twips from the top
// left. All three areas get the same place, so they overlap and their visibility decides which one
// is seen.
QPlainTextEdit* textArea(QWidget* parent, const char* name, qreal pointSize)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setFont(eventLogListFont(pointSize));
    e->setGeometry(twipsX(parent, 120), twipsY(parent, 120), twipsX(parent, 9135),
                   twipsY(parent, 6015));
    return e;
}
}

Form_Ereignislog::Form_Ereignislog(EventLogModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(FormName::Ereignislog);
    setWindowTitle(QStringLiteral("Ereignislog"));
    setFixedSize(twipsSize(this, 9450, 6630));

    list_ = textArea(this, "RichTextBox1", 9);
    copy_ = textArea(this, "RichTextBox2", 9);
    // The print copy is never shown, but refresh keeps its text current.
    copy_->hide();
    box_ = textArea(this, "Text_Ereignislog", 8.25);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    box_->raise();   // above the list where both are shown

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setFont(eventLogListFont(9.75, true));
    label_->setAttribute(Qt::WA_TranslucentBackground);
    label_->setGeometry(twipsX(this, 120), twipsY(this, 6195), twipsX(this, 9135),
                        twipsY(this, 330));

    // Loading the window clears the status line.
    model_.label1.clear();
    // Every change the model reports redraws the whole window, through refresh.
    model_.changed = [this] { refresh(); };
    refresh();
}

Form_Ereignislog::~Form_Ereignislog()
{
    model_.changed = nullptr;
}

void Form_Ereignislog::refresh()
{
    setText(list_, model_.richText);
    setText(box_, model_.textBox);
    setText(copy_, model_.printCopy);
    list_->setVisible(model_.richTextVisible);
    box_->setVisible(model_.textBoxVisible);
    label_->setText(model_.label1);
}
