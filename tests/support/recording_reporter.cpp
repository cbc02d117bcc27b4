#include "support/recording_reporter.h"

MsgResult RecordingReporter::show(const QString& text, const QString& title, MsgButtons buttons,
                                  MsgIcon)
{
    boxes.append({text, title, buttons});
    if (!answers_.empty()) {
        const MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    default:
        return MsgResult::Ok;
    }
}
