#include "pages_travel/device_page_rules.h"

#include "common/number_format.h"

QString recordingTimeCaption(std::int64_t intervalMs, bool english)
{
    const double seconds = double(intervalMs * TripRecordSamples) / 1000.0;
    return (english ? QStringLiteral("max. recording time: ")
                    : QStringLiteral("max. Aufzeichnungszeit: "))
        + formatDecimal(seconds, 3) + QStringLiteral(" s");
}

bool recordingTimeShown(std::int64_t tripRecordMode)
{
    return tripRecordMode == 0 || tripRecordMode == 1;
}
