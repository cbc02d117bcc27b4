#include "pages_travel/device_page_rules.h"

#include "parameters/recording_time_text.h"

QString recordingTimeCaption(std::int64_t intervalMs, bool english)
{
    // The same text the language texts write.
    return maxRecordingTimeCaption(intervalMs, english);
}

bool recordingTimeShown(std::int64_t tripRecordMode)
{
    return tripRecordMode == 0 || tripRecordMode == 1;
}
