/*
 * Shows the pause button's state, reads that state back and builds the status-line note. The
 * caption is the only record of the state that pausePressResumes reads, so every caption goes
 * through pauseButtonCaption.
 */
#include "common/pause_button.h"

#include "common/frame_model.h"
#include "common/language.h"
#include "common/program_state.h"

void showPauseButton(FrameModel& frame, bool paused, std::uint8_t languageCode)
{
    const bool en = english(languageCode);
    const Fld name = Fld::Command_Pause;
    frame.setText(name, pauseButtonCaption(paused));
    if (paused)
        frame.setToolTip(name, en ? QStringLiteral("resume")
                                  : QStringLiteral("Übertragung fortsetzen"));
    else
        frame.setToolTip(name, en ? QStringLiteral("halt") : QStringLiteral("Pause"));
}

QString pauseButtonCaption(bool paused)
{
    return paused ? QStringLiteral(">") : QStringLiteral("I I");
}

bool pausePressResumes(const FrameModel& frame)
{
    // True only when the field holds the paused caption exactly; any other text counts as a press
    // that pauses.
    return frame.field(Fld::Command_Pause).text == pauseButtonCaption(true);
}

QString tripsNotRecordedText(bool english)
{
    return english ? QStringLiteral("trips are not recorded !")
                   : QStringLiteral("Fahrten werden nicht aufgezeichnet !");
}

QString pauseNote(const ProgramState& st)
{
    // The note appears only when the button paused the polling and AutoRecordOn is exactly 1; any
    // other value gives an empty text.
    if (!st.sw.PausedByButton || st.start.AutoRecordOn != 1)
        return QString();
    const bool en = english(st);
    return (en ? QStringLiteral("paused: ") : QStringLiteral("Pause: ")) + tripsNotRecordedText(en);
}
