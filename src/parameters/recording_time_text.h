#pragma once
// The caption of the device page's maximum recording time (Form_Geräteparameter.Label11), which
// the language texts and the page's recording-interval bar both write.
#include <QString>
#include <cstdint>

// "max. Aufzeichnungszeit: " (German) or "max. recording time: " (English), the interval in ms
// times 400 samples in seconds as a plain number in the regional format, then " s": 50 ms
// gives "... 20 s", 11 ms "... 4,4 s" in a German locale. The product is taken as a 32-bit
// signed integer; one that does not fit throws AppError (overflow).
QString maxRecordingTimeCaption(std::int64_t intervalMs, bool english);
