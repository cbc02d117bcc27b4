/*
 * Sets the pause button's caption and tooltip to match the polling state.
 */
#include "mainwindow/pause_button.h"

#include "common/frame_model.h"

void showPauseButton(FrameModel& frame, bool paused, std::uint8_t languageCode)
{
    // Any language code other than 1 gives the German tooltips.
    const bool english = languageCode == 1;
    const QString name = QStringLiteral("Command_Pause");
    if (paused) {
        frame.setText(name, QStringLiteral(">"));
        frame.setToolTip(name, english ? QStringLiteral("resume")
                                       : QStringLiteral("Übertragung fortsetzen"));
    } else {
        frame.setText(name, QStringLiteral("I I"));
        frame.setToolTip(name, english ? QStringLiteral("halt") : QStringLiteral("Pause"));
    }
}
