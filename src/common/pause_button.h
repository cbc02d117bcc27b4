#pragma once
// The pause button of the main window as cyclic polling runs or pauses: running "I I" with the
// tooltip "Pause" ("halt" in English), paused ">" with "Übertragung fortsetzen" ("resume").
#include <cstdint>

class FrameModel;

void showPauseButton(FrameModel& frame, bool paused, std::uint8_t languageCode);
