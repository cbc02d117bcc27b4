#pragma once
// What the device page derives from its values: the caption of the longest recordable trip and
// when it is shown.
#include <QString>
#include <cstdint>

// Samples the converter keeps of one trip.
constexpr int TripRecordSamples = 400;

// "max. Aufzeichnungszeit: " (English: "max. recording time: "), the seconds that 400 samples at
// the interval take, as the shortest regional number text, then " s".
QString recordingTimeCaption(std::int64_t intervalMs, bool english);
// The caption is shown for the uncompressed modes 0 and 1, hidden for 2 and 3.
bool recordingTimeShown(std::int64_t tripRecordMode);
