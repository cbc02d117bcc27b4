#include "common/pause_button.h"

#include "common/frame_model.h"
#include "common/language.h"

void showPauseButton(FrameModel& frame, bool paused, std::uint8_t languageCode)
{
    const bool en = english(languageCode);
    const Fld name = Fld::Command_Pause;
    if (paused) {
        frame.setText(name, QStringLiteral(">"));
        frame.setToolTip(name, en ? QStringLiteral("resume")
                                  : QStringLiteral("Übertragung fortsetzen"));
    } else {
        frame.setText(name, QStringLiteral("I I"));
        frame.setToolTip(name, en ? QStringLiteral("halt") : QStringLiteral("Pause"));
    }
}
