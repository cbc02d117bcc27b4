#pragma once
// A Reporter for tests: records every box it opens and answers a modal box from a queue
// (default: the first button). A box shown without waiting is closed at once, as if someone
// clicked it away, unless nobody is to click: then it stays on screen until closeNotices() or
// until the program takes it back (withdraw), which is recorded apart from the clicks.
#include <QList>
#include <deque>
#include <functional>

#include "common/reporting.h"

struct ReportedBox {
    QString text;
    QString title;
    MsgButtons buttons;
    bool waited = true;   // a modal box that waited for its answer
};

// A box on screen that the program took back: its place among the boxes opened is after the
// first `afterBoxes` of them.
struct WithdrawnBox {
    QString text;
    QString title;
    qsizetype afterBoxes = 0;
};

class RecordingReporter : public Reporter {
public:
    void answerNext(MsgResult r) { answers_.push_back(r); }
    // The answers queued for boxes that did not come are forgotten.
    void dropAnswers() { answers_.clear(); }
    // Nobody clicks: boxes that do not wait stay on screen.
    void leaveNoticesOpen(bool on) { leaveOpen_ = on; }
    void closeNotices();
    // Runs while a modal box is open, as its event loop would serve timers and input.
    std::function<void()> whileAsking;
    // Runs as each box opens, once it is recorded (to note the moment, say).
    std::function<void(const ReportedBox&)> onOpen;
    // Runs as the program takes back a box on screen, once that is recorded.
    std::function<void(const WithdrawnBox&)> onWithdrawn;

    QList<ReportedBox> boxes;
    // The boxes on screen the program closed, in order; those clicked away are not among them.
    QList<WithdrawnBox> withdrawn;
    // Boxes of one kind on screen at one time, at most, and boxes on screen at one time.
    int mostOfOneKindOnScreen = 0;
    int mostOnScreen = 0;

protected:
    MsgResult ask(const ReportBox& box) override;
    void openNotice(const ReportBox& box) override;
    void closeNotice(const ReportBox& box) override;

private:
    std::deque<MsgResult> answers_;
    bool leaveOpen_ = false;
};
