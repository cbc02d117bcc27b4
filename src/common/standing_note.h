#pragma once
// The notes the status display's message line shows whenever it is emptied, each until its
// owner takes it back, in this order: the pause that keeps trips from being recorded, the count
// of trips the recording could not keep, and the last interruption in which trips could run
// unseen.
#include <cstdint>

enum class StandingNote : std::uint8_t { Pause, TripsNotKept, Interruption };
constexpr int StandingNoteCount = 3;
