#pragma once
// A Reporter for tests: records every box and answers from a queue (default: the first button).
#include <QList>
#include <deque>

#include "common/reporting.h"

struct ReportedBox {
    QString text;
    QString title;
    MsgButtons buttons;
};

class RecordingReporter : public Reporter {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon) override;
    void answerNext(MsgResult r) { answers_.push_back(r); }
    QList<ReportedBox> boxes;

private:
    std::deque<MsgResult> answers_;
};
