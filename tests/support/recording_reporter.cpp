/*
 * Records each box the program opens, answers modal boxes from the queue or by their button set,
 * tracks how many notices stand on screen at once, and logs the notices the program withdraws.
 */
#include "support/recording_reporter.h"

MsgResult RecordingReporter::ask(const ReportBox& box)
{
    boxes.append({box.text, box.title, box.buttons, true});
    if (onOpen)
        onOpen(boxes.last());
    if (whileAsking)
        whileAsking();
    if (!answers_.empty()) {
        const MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    // With the queue empty, YesNo and YesNoCancel boxes get Yes, and every other button set gets
    // Ok.
    switch (box.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    default:
        return MsgResult::Ok;
    }
}

void RecordingReporter::openNotice(const ReportBox& box)
{
    boxes.append({box.text, box.title, box.buttons, false});
    if (onOpen)
        onOpen(boxes.last());
    int ofKind = 0;
    for (const ReportBox& b : onScreen())
        if (b.sameKind(box))
            ++ofKind;
    mostOfOneKindOnScreen = std::max(mostOfOneKindOnScreen, ofKind);
    mostOnScreen = std::max(mostOnScreen, int(onScreen().size()));
    if (!leaveOpen_)
        noticeClosed(box);
}

void RecordingReporter::closeNotice(const ReportBox& box)
{
    // afterBoxes is the number of boxes opened so far.
    withdrawn.append({box.text, box.title, boxes.size()});
    if (onWithdrawn)
        onWithdrawn(withdrawn.last());
}

void RecordingReporter::closeNotices()
{
    const QList<ReportBox> open = onScreen();
    for (const ReportBox& b : open)
        noticeClosed(b);
}
