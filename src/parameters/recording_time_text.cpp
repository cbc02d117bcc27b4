/*
 * Builds the maximum-recording-time caption from an interval, after checking that the interval
 * times 400 fits a 32-bit signed integer.
 */
#include "parameters/recording_time_text.h"

#include <limits>

#include "common/number_format.h"
#include "common/reporting.h"

namespace {
constexpr std::int64_t SamplesPerRecord = 400;
}

QString maxRecordingTimeCaption(std::int64_t intervalMs, bool english)
{
    constexpr std::int64_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t Min = std::numeric_limits<std::int32_t>::min();
    // Dividing the limits first tests the product without overflowing it: Max / 400 is 5368709, so
    // 5368709 ms passes and 5368710 ms throws.
    if (intervalMs > Max / SamplesPerRecord || intervalMs < Min / SamplesPerRecord)
        throw AppError::overflow();
    const std::int64_t product = intervalMs * SamplesPerRecord;
    // Whole milliseconds over 1000: three decimals at most, trailing zeros dropped.
    const QString seconds = formatDecimal(double(product) / 1000.0, 3);
    return (english ? QStringLiteral("max. recording time: ")
                    : QStringLiteral("max. Aufzeichnungszeit: "))
           + seconds + QStringLiteral(" s");
}
