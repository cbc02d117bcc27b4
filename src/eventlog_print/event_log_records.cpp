/*
 * Reads the fixed-size records of an event-log reply and turns them into text. The firmware
 * version is parsed from the link's version text into a layout, and that layout decides whether
 * bytes 9-14 are shown as trip data or as operating hours. Each record's stamp, signal bits and
 * code are unpacked into one text block, and the decoder joins these blocks under eventLogHeader.
 * Multi-byte values are read little-endian throughout.
 */
#include "eventlog_print/event_log_records.h"

#include "common/number_format.h"
#include "eventlog_print/event_log_texts.h"

namespace {
const QString CrLf = QStringLiteral("\r\n");
constexpr int EventTextWidth = 31;

std::uint16_t u16(const QByteArray& b, qsizetype at)
{
    // Little-endian: the bytes 0x34, 0x12 read as 0x1234.
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(u16(b, at)) | (std::uint32_t(u16(b, at + 2)) << 16);
}

// At least `digits` digits, more when the value needs them.
QString padded(std::int64_t value, int digits)
{
    // The field width only pads. For example, 7 with 2 digits gives "07", and 123 with 2 digits
    // gives "123".
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Characters `from`..`from + length - 1` of the text (counted from 1) as a whole number.
std::optional<int> wholeNumberAt(const QString& text, int from, int length)
{
    // Surrounding blanks are trimmed away, and after that only the ASCII digits 0-9 are accepted.
    const QString part = text.mid(from - 1, length).trimmed();
    if (part.isEmpty())
        return std::nullopt;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return part.toInt();
}

QString dateTimeText(const EventStamp& s)
{
    return QString::number(s.year) + QLatin1Char('/') + padded(s.month, 2) + QLatin1Char('/')
           + padded(s.day, 2) + QLatin1Char(' ') + padded(s.hour, 2) + QLatin1Char(':')
           + padded(s.minute, 2) + QLatin1Char(':') + padded(s.second, 2);
}

QString thousandths(double value, const char* pattern)
{
    return formatPattern(value / 1000.0, QString::fromLatin1(pattern));
}
}

std::optional<FirmwareVersion> parseFirmwareVersion(const QString& versionText1)
{
    // Example: in "abc4.05.193" the characters at 4, 6-7 and 9-11 give major 4, minor 5 and build
    // 193.
    const auto major = wholeNumberAt(versionText1, 4, 1);
    const auto minor = wholeNumberAt(versionText1, 6, 2);
    const auto build = wholeNumberAt(versionText1, 9, 3);
    if (!major || !minor || !build)
        return std::nullopt;
    return FirmwareVersion{*major, *minor, *build};
}

EventLayout eventLayoutFor(const FirmwareVersion& v)
{
    // Examples: 4.05.193 gives trip data, 4.05.192 gives operating hours, and any major below 4
    // gives None.
    if (v.major >= 4 && v.minor >= 5 && v.build > 192)
        return EventLayout::TripData;
    if ((v.major >= 4 && v.minor < 5) || (v.major == 4 && v.minor == 5 && v.build <= 192))
        return EventLayout::OperatingHours;
    return EventLayout::None;
}

// Bytes 0-1 of the block, read little-endian. fourHourUnits reads the same two bytes.
std::uint16_t EventRecord::phase() const { return std::uint16_t(block[0] | (block[1] << 8)); }
std::uint16_t EventRecord::speedSet() const { return std::uint16_t(block[2] | (block[3] << 8)); }
std::uint16_t EventRecord::speedActual() const { return std::uint16_t(block[4] | (block[5] << 8)); }
std::uint16_t EventRecord::fourHourUnits() const { return phase(); }

std::uint32_t EventRecord::msInUnit() const
{
    // In the operating-hours layout, bytes 2-5 of the block form one 32-bit value. These are the
    // same bytes that speedSet and speedActual read in the trip-data layout.
    return std::uint32_t(block[2]) | (std::uint32_t(block[3]) << 8)
           | (std::uint32_t(block[4]) << 16) | (std::uint32_t(block[5]) << 24);
}

std::optional<EventRecord> readEventRecord(const QByteArray& reply, qsizetype offset)
{
    // Example: a 58-byte reply holds records at offsets 0 and 29, and offset 58 gives nothing.
    // Record bytes 0, 1, 4, 21 and 22 are not read.
    if (offset < 0 || offset > reply.size() - EventRecordSize)
        return std::nullopt;
    EventRecord r;
    r.index = std::uint8_t(reply[offset + 2]);
    r.count = std::uint8_t(reply[offset + 3]);
    r.code = u16(reply, offset + 5);
    r.resetCounter = u16(reply, offset + 7);
    for (int i = 0; i < 6; ++i)
        r.block[i] = std::uint8_t(reply[offset + 9 + i]);
    r.stamp = u32(reply, offset + 15);
    r.signalBits = u16(reply, offset + 19);
    r.tripTimeMs = u32(reply, offset + 23);
    r.tripDistanceMm = u16(reply, offset + 27);
    return r;
}

EventStamp unpackEventStamp(std::uint32_t p)
{
    EventStamp s;
    // The bits split into second 0-5, minute 6-11, hour 12-16, day 17-21 and month 22-25, and the
    // top 6 bits add years to 1998. For example, a top field of 2 gives 2000. Month and day are
    // not range-checked.
    s.second = int(p & 0x3F);
    s.minute = int((p >> 6) & 0x3F);
    s.hour = int((p >> 12) & 0x1F);
    s.day = int((p >> 17) & 0x1F);
    s.month = int((p >> 22) & 0x0F);
    s.year = int(p >> 26) + 1998;
    if (s.second > 59)
        s.second = 0;
    if (s.minute > 59)
        s.minute = 0;
    if (s.hour > 23)
        s.hour = 0;
    return s;
}

OperatingTime operatingTime(std::uint16_t fourHourUnits, std::uint32_t msInUnit)
{
    // Minutes are rounded half to even from the milliseconds, and any whole hours are carried into
    // the hour count. Example: 3 units and 5,430,000 ms give 90.5 minutes, which rounds to 90, so
    // the result is 13 hours and 30 minutes.
    const std::int64_t t = roundHalfEven(double(msInUnit) / 60000.0);
    return {4 * std::int64_t(fourHourUnits) + t / 60, int(t % 60)};
}

QString eventSignalText(std::uint16_t bits)
{
    struct Signal {
        std::uint16_t bit;
        const char* name;
    };
    // Names follow this display order, not bit order. Bits not listed here produce no text.
    static constexpr Signal Order[] = {{1, "BK "},   {8, "v0 "},  {4, "v1 "},  {2, "v2 "},
                                       {4096, "v3 "}, {512, "vR "}, {16, "vN "}, {32, "DN "},
                                       {64, "UP "},  {128, "ZP "}};
    QString text;
    for (const Signal& s : Order) {
        if (bits & s.bit)
            text += QString::fromLatin1(s.name);
    }
    return text;
}

QString eventRecordText(const EventRecord& r, EventLayout layout, bool english)
{
    // An unknown layout gives an empty block. The decoder still counts the record as whole.
    if (layout == EventLayout::None)
        return {};
    // The index is shown from 1, so the first of 12 records reads "01/12". The code text is padded
    // to 31 characters but never cut.
    QString t = QLatin1Char(' ') + padded(r.index + 1, 2) + QLatin1Char('/') + padded(r.count, 2)
                + QLatin1Char(' ') + dateTimeText(unpackEventStamp(r.stamp)) + QLatin1Char(' ')
                + eventCodeText(r.code, english).leftJustified(EventTextWidth, QLatin1Char(' '))
                + CrLf + QStringLiteral("       RESETs: ") + padded(r.resetCounter, 5);
    if (layout == EventLayout::OperatingHours) {
        const OperatingTime bsz = operatingTime(r.fourHourUnits(), r.msInUnit());
        return t + QStringLiteral("   BSZ") + padded(bsz.hours, 5) + QLatin1Char(':')
               + padded(bsz.minutes, 2) + CrLf + CrLf;
    }
    // The phase is printed in upper-case hexadecimal.
    t += QStringLiteral("   int. Phase: ") + QString::number(r.phase(), 16).toUpper();
    t += (english ? QStringLiteral("   nom. speed: ") : QStringLiteral("   v-Soll: "))
         + thousandths(r.speedSet(), "0.00");
    t += (english ? QStringLiteral(" m/s   rated speed: ") : QStringLiteral(" m/s   v-Ist: "))
         + thousandths(r.speedActual(), "0.00");
    t += QStringLiteral(" m/s ") + CrLf;
    t += (english ? QStringLiteral("       signals: ") : QStringLiteral("       Signale: "))
         + eventSignalText(r.signalBits) + CrLf;
    t += (english ? QStringLiteral("       drive duration: ") : QStringLiteral("       Fahrzeit: "))
         + thousandths(r.tripTimeMs, "0.00") + QStringLiteral(" s ");
    t += (english ? QStringLiteral("   distance: ") : QStringLiteral("   Strecke: "))
         + thousandths(r.tripDistanceMm, "0.000") + QStringLiteral(" m ");
    return t + CrLf + CrLf;
}

QString eventLogHeader(const QString& serialNumber, const QDateTime& now, bool english)
{
    // HH gives the hour on a 24-hour clock.
    const QString stamp = now.toString(QStringLiteral("yyyy/MM/dd - HH:mm:ss"));
    return CrLf + CrLf + CrLf
           + (english ? QStringLiteral("Eventlog") : QStringLiteral("Ereignislog")) + CrLf + CrLf
           + QStringLiteral("SN: ") + serialNumber + QStringLiteral("     ") + stamp + CrLf + CrLf;
}
