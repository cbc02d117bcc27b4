#pragma once
// The event-log window: the list (RichTextBox1), the working box of a decoding
// (Text_Ereignislog) on the same place, the hidden print copy (RichTextBox2) and the status
// line (Label1) below. It shows what the event-log model holds.
#include <QWidget>

class EventLogModel;
class QLabel;
class QPlainTextEdit;

class Form_Ereignislog : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ereignislog(EventLogModel& model, QWidget* parent = nullptr);
    ~Form_Ereignislog() override;

    // Shows the model's state.
    void refresh();

private:
    EventLogModel& model_;
    QPlainTextEdit* list_;
    QPlainTextEdit* box_;
    QPlainTextEdit* copy_;
    QLabel* label_;
};
