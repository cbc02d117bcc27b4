#pragma once
// Byte layouts of the converter's replies, as the simulator builds them: identification,
// versions, live state, controller status, parameter image, trip record and event log.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <cstdint>

namespace sim {

constexpr int IdentReplySize = 30;
constexpr int VersionReplySize = 40;
constexpr int StateRecordSize = 58;
constexpr int StatusRecordSize = 37;
constexpr int ImageSize = 512;
constexpr int ParamReplySize = 514;
constexpr int WriteFrameSize = 516;
constexpr int EventRecordSize = 29;
constexpr int EventLogRestRecords = 40;   // "AEB": newest part, 1160 bytes at most
constexpr int MaxEventRecords = 255;      // the count travels in one byte
constexpr int StatusCheckByte = 31;       // the byte the simulator adjusts for the status sum
constexpr int ImageCheckByte = 4;

// Live drive state, one StateRecord (also one trip sample).
struct LiveState {
    std::uint8_t signals0 = 0;     // S0: VZK, v2, v1, v0, vN, DN, UP, ZP (bits 0..7)
    std::uint8_t signals1 = 0;     // S1: bit 1 vR, bit 4 v3
    std::uint8_t signals2 = 0x01;  // S2: bit 0 IGBT, 1 BK, 2 SC, 3 BR, 4 TU, 6 P1, 7 P2
    std::uint8_t signals3 = 0;
    std::uint32_t timeMs = 0;
    std::uint16_t distanceMm = 0;
    std::uint8_t commandByte = 0;
    std::uint8_t faultCode = 0;
    std::int16_t speedActual = 0;    // mm/s
    std::uint8_t travelPhase = 0;    // 0 = no trip
    std::uint16_t motorSpeed = 0;    // 1/min
    std::uint16_t speedSet = 0;      // mm/s
    std::int16_t accelSet = 0;       // mm/s²
    std::uint16_t motorVoltage = 0;  // V
    std::uint16_t motorCurrent = 0;  // A
    std::uint16_t fieldFrequency = 0;  // Hz
    std::int16_t slipFrequency = 0;  // 0.1 Hz
    std::int16_t motorPower = 0;     // 0.1 kW
    std::uint16_t dcLinkVoltage = 565;  // V
    std::uint16_t switchingFrequency = 8000;  // Hz
    std::int16_t cosPhi = 85;        // 0.01
};

// Controller status, without the transfer counter and the sample count, which come from the
// simulator's state.
struct StatusInfo {
    std::uint8_t lastTripType = 0;
    std::uint8_t lastTripFlags = 0;
    std::uint32_t brakeVanePosition = 0;
    std::uint32_t correctionVanePosition = 0;
    std::uint32_t stopPosition = 0;
    std::uint32_t encoderPulses = 0;
    std::uint16_t minBrakingDistance[4] = {120, 800, 1300, 1900};  // v0..v3, mm
    std::uint8_t tooShortBits = 0;
    std::uint16_t correctionDistance = 0;
};

// One event-log entry. Bytes 9..14 of its record depend on the firmware: the trip data
// (phase, set and actual speed) from version 4.05.193 on, the operating hours before.
struct EventEntry {
    std::uint16_t code = 0;
    std::uint16_t resetCounter = 0;
    std::uint16_t travelPhase = 0;    // trip data
    std::uint16_t speedSet = 0;       // trip data, mm/s
    std::uint16_t speedActual = 0;    // trip data, mm/s
    std::uint16_t fourHourUnits = 0;  // operating hours: units of 4 h
    std::uint32_t msInUnit = 0;       // operating hours: ms within the current unit
    QDateTime stamp;                  // packed into bytes 15..18
    std::uint16_t signalBits = 0;
    std::uint32_t tripTimeMs = 0;
    std::uint16_t tripDistanceMm = 0;
};

enum class EventBlockLayout { TripData, OperatingHours };
// The layout a firmware of this version text ("V  4.05.193") writes.
EventBlockLayout eventBlockLayout(const QByteArray& versionText1);

std::uint8_t sum8(const QByteArray& bytes, int from = 0, int length = -1);
void putU16(QByteArray& bytes, int offset, std::uint16_t value);
void putU32(QByteArray& bytes, int offset, std::uint32_t value);
std::uint16_t getU16(const QByteArray& bytes, int offset);

// Sets byte 4 so that the 512 image bytes sum to 0 modulo 256.
void fixImageCheckByte(QByteArray& image);
bool imageSumValid(const QByteArray& image);
QByteArray defaultParameterImage();

QByteArray identReply(const QByteArray& ident4);
QByteArray versionReply(const QByteArray& text1, const QByteArray& text2);
QByteArray stateRecord(const LiveState& s);
QByteArray statusRecord(const StatusInfo& info, std::uint8_t transferCounter,
                        std::uint16_t storedSamples);
bool statusSumValid(const QByteArray& record);
QByteArray paramReadReply(const QByteArray& image);
QByteArray tripRecord(const QList<QByteArray>& samples);

std::uint32_t packEventTime(const QDateTime& t);
QByteArray eventRecord(const EventEntry& e, int index, int count,
                       EventBlockLayout layout = EventBlockLayout::TripData);
// The whole log (maxRecords 0) or its newest maxRecords entries; entries are kept oldest first.
QByteArray eventLogReply(const QList<EventEntry>& log, int maxRecords = 0,
                         EventBlockLayout layout = EventBlockLayout::TripData);
// `count` varied entries (codes, stamps a few hours apart, speeds, signals, hours), oldest
// first.
QList<EventEntry> sampleEventLog(int count);

// The too-short bits a trip reports (bit n for vn): the braking distances v1..v3 and the stopping
// distance v0 of the image against the minimum distances.
std::uint8_t tooShortBits(const QByteArray& image, const std::uint16_t (&minimum)[4]);

// A scripted lift trip. A normal trip runs through its phases to the end phase 241
// ("Fahrtende", not a fault); a fault trip runs the same way until its full-speed travel, where
// the drive stops with a fault (phase 225 "Fahrtabbruch", fault code ScriptedFaultCode) and
// stands in that phase until the recording ends.
enum class TripKind { Normal, Fault };
constexpr std::uint8_t ScriptedEndPhase = 241;
constexpr std::uint8_t ScriptedAbortPhase = 225;
constexpr std::uint8_t ScriptedFaultCode = 2;   // too fast
// The live state msIntoTrip after the start of a trip of lengthMs.
LiveState scriptedTripState(qint64 msIntoTrip, qint64 lengthMs, TripKind kind = TripKind::Normal);
// The trips a converter runs are its rides, numbered from 1 as they end; each ride's measured
// values differ a little from the profile's (sim_rides.h). Ride 0 is the profile itself.
constexpr int ProfileRide = 0;
// `count` samples of such a trip, evenly spaced, as ride `ride` stores them.
QList<QByteArray> scriptedTripSamples(int count, qint64 lengthMs = 8000,
                                      TripKind kind = TripKind::Normal, int ride = ProfileRide);

}  // namespace sim
