#pragma once
// The converter's event log: the 29-byte records of an "AEA"/"AEB" reply, the firmware version
// that decides the layout of their bytes 9-14, and the texts the window, the print and the
// file show for them (German or English).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

constexpr int EventRecordSize = 29;

// Bytes 9-14 of a record: travel phase and speeds (newer firmware), or the operating hours
// (older firmware); a firmware of neither kind gives no record texts.
enum class EventLayout { TripData, OperatingHours, None };

struct FirmwareVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};

// Major (character 4), minor (characters 6-7) and build (characters 9-11) of the version text,
// counted from 1; nothing when a part is not a whole number.
std::optional<FirmwareVersion> parseFirmwareVersion(const QString& versionText1);
EventLayout eventLayoutFor(const FirmwareVersion& v);

struct EventRecord {
    std::uint8_t index = 0;          // byte 2: position in the reply, from 0
    std::uint8_t count = 0;          // byte 3: records in the reply
    std::uint16_t code = 0;          // bytes 5-6
    std::uint16_t resetCounter = 0;  // bytes 7-8
    std::uint8_t block[6] = {};      // bytes 9-14, by layout
    std::uint32_t stamp = 0;         // bytes 15-18, packed date and time
    std::uint16_t signalBits = 0;    // bytes 19-20
    std::uint32_t tripTimeMs = 0;    // bytes 23-26
    std::uint16_t tripDistanceMm = 0;  // bytes 27-28

    // Trip-data layout.
    std::uint16_t phase() const;
    std::uint16_t speedSet() const;      // mm/s
    std::uint16_t speedActual() const;   // mm/s
    // Operating-hours layout: W units of 4 hours and M ms within the current unit.
    std::uint16_t fourHourUnits() const;
    std::uint32_t msInUnit() const;
};

// The record that starts at `offset`; nothing when the bytes end before its last byte.
std::optional<EventRecord> readEventRecord(const QByteArray& reply, qsizetype offset);

struct EventStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// A second or minute above 59 and an hour above 23 read as 0; the year counts from 1998.
EventStamp unpackEventStamp(std::uint32_t packed);

// Operating time of the older layout: hours and minutes.
struct OperatingTime {
    std::int64_t hours = 0;
    int minutes = 0;
};
OperatingTime operatingTime(std::uint16_t fourHourUnits, std::uint32_t msInUnit);

// "BK v0 v1 ..." in the display order, each name followed by one blank.
QString eventSignalText(std::uint16_t bits);

// A record's block: two lines (older layout) or four (trip data), then an empty line; lines
// end with CR LF.
QString eventRecordText(const EventRecord& r, EventLayout layout, bool english);

// The print and file copy's header: three empty lines, "Ereignislog"/"Eventlog", an empty
// line, "SN: " serial number, five blanks, "yyyy/MM/dd - hh:mm:ss", an empty line.
QString eventLogHeader(const QString& serialNumber, const QDateTime& now, bool english);
