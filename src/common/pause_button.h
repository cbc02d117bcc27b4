#pragma once
// The pause button of the main window as cyclic polling runs or pauses: running "I I" with the
// tooltip "Pause" ("halt" in English), paused ">" with "Übertragung fortsetzen" ("resume").
// While the technician keeps trips from being recorded (the pause, a terminal window) with
// automatic recording on, it is said where he looks.
#include <QString>
#include <cstdint>

class FrameModel;
struct ProgramState;

void showPauseButton(FrameModel& frame, bool paused, std::uint8_t languageCode);
// The button's text: ">" paused, "I I" running.
QString pauseButtonCaption(bool paused);
// What a press of the button does, as it shows now: ">" resumes, "I I" pauses.
bool pausePressResumes(const FrameModel& frame);

// "Fahrten werden nicht aufgezeichnet !" ("trips are not recorded !").
QString tripsNotRecordedText(bool english);
// The status line's note while the pause button's pause keeps trips from being recorded
// ("Pause: Fahrten werden nicht aufgezeichnet !"); empty when it does not.
QString pauseNote(const ProgramState& st);
