#pragma once
// The notes the status display's message line shows whenever it is emptied, each until its
// owner takes it back; the first that stands in this order is shown: the pause that keeps trips
// from being recorded, the count of trips the recording could not keep, a trip that waits for a
// readable status, and the last gap in the recording in which trips could run unseen.
#include <cstdint>

enum class StandingNote : std::uint8_t { Pause, TripsNotKept, StatusUnreadable, Interruption };
constexpr int StandingNoteCount = 4;
