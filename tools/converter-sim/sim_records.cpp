#include "sim_records.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "sim_rides.h"

namespace sim {

std::uint8_t sum8(const QByteArray& bytes, int from, int length)
{
    const int end = length < 0 ? bytes.size() : std::min<int>(bytes.size(), from + length);
    unsigned sum = 0;
    for (int i = from; i < end; ++i)
        sum += static_cast<std::uint8_t>(bytes[i]);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

void putU16(QByteArray& bytes, int offset, std::uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void putU32(QByteArray& bytes, int offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint16_t getU16(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset])
                                      | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

namespace {

void putText(QByteArray& bytes, int first, int last, const QByteArray& text)
{
    for (int i = first; i <= last; ++i) {
        const int k = i - first;
        bytes[i] = k < text.size() ? text[k] : ' ';
    }
}

// Makes the bytes sum to 0 modulo 256 by setting the byte at `checkIndex`.
void fixSum(QByteArray& bytes, int checkIndex)
{
    bytes[checkIndex] = 0;
    bytes[checkIndex] = static_cast<char>((256 - sum8(bytes)) & 0xFF);
}

}  // namespace

void fixImageCheckByte(QByteArray& image)
{
    fixSum(image, ImageCheckByte);
}

bool imageSumValid(const QByteArray& image)
{
    return image.size() == ImageSize && sum8(image) == 0;
}

QByteArray defaultParameterImage()
{
    QByteArray img(ImageSize, '\0');
    // Installation and calibration.
    putU16(img, 16, 1024);   // encoder pulses per revolution
    putU16(img, 20, 1900);   // braking distances v3, v2, v1, stopping distance v0 (mm)
    putU16(img, 22, 1300);
    putU16(img, 24, 800);
    putU16(img, 26, 120);
    putU16(img, 28, 10);     // door-zone correction
    putU16(img, 50, 300);    // door-release speed
    putU16(img, 96, 3000);   // learning-trip distance
    putU16(img, 108, 520);   // sheave diameter
    putU16(img, 110, 350);   // gear ratio x10
    putU16(img, 112, 1);     // suspension
    putU16(img, 114, 1000);  // calibration car speed
    putU16(img, 116, 1450);  // calibration motor speed
    img[180] = 20;           // signal delay
    img[181] = 5;            // stop tolerance
    img[190] = 40;           // signal change time
    img[191] = 2;            // encoder tracks
    img[192] = 1;            // calibration mode
    putU16(img, 376, 630);   // rated load
    putU16(img, 378, 700);   // car weight
    putU16(img, 394, 150);   // drive inertia
    // Motor data and device.
    putU16(img, 18, 1500);   // synchronous speed
    putU16(img, 44, 1200);   // deceleration control speed
    putU16(img, 46, 1150);   // overspeed
    putU16(img, 48, 200);    // max speed deviation
    putU16(img, 68, 50);     // trip recording interval, ms
    img[182] = 1;            // trip recording mode
    putU16(img, 340, 1200);  // stator resistance, mOhm
    putU16(img, 342, 900);   // rotor resistance
    putU16(img, 344, 1500);  // inductances, 0.1 mH
    putU16(img, 346, 1600);
    putU16(img, 348, 1600);
    putU16(img, 354, 900);   // excitation flux
    img[374] = 2;            // pole pairs
    putU16(img, 390, 16000);
    putU16(img, 392, 8000);
    putU16(img, 70, 0xFF88); // brake release offset -120 ms (two's complement)
    putU16(img, 72, 80);     // brake apply offset +80 ms
    img[172] = 0x05;         // inversions: door relay, motor direction
    putU16(img, 422, 400);   // rated voltage
    putU16(img, 424, 230);   // rated current 0.1 A
    img[426] = 50;           // rated frequency
    putU16(img, 428, 1440);  // rated speed
    putU16(img, 430, 85);    // cos phi
    putU16(img, 492, 1100);  // rated power 0.01 kW
    // Travel curve: speeds (mm/s), accelerations and decelerations (mm/s²), start, shapes.
    putU16(img, 30, 1600);   // v3
    putU16(img, 32, 1000);   // v2
    putU16(img, 34, 630);    // v1
    putU16(img, 36, 80);     // v0
    putU16(img, 40, 300);    // vN
    putU16(img, 42, 300);    // vR
    putU16(img, 54, 20);     // start speed
    putU16(img, 76, 500);    // start ramp, ms
    putU16(img, 80, 800);    // acceleration v3
    putU16(img, 82, 300);    // deceleration v0
    putU16(img, 84, 700);    // acceleration v2
    putU16(img, 86, 100);    // start acceleration
    putU16(img, 88, 700);    // deceleration v3
    putU16(img, 90, 600);    // acceleration v1
    putU16(img, 104, 600);   // deceleration v2
    putU16(img, 106, 500);   // deceleration v1
    img[183] = 2;            // acceleration curve shape and rounding (%)
    img[184] = 60;
    img[185] = 1;            // deceleration curve shape and rounding (%)
    img[186] = 40;
    // Travel curve: fixed bytes.
    img[187] = 2;
    img[188] = 100;
    // Speed controller.
    img[360] = 30;
    putU16(img, 362, 100);
    img[364] = 10;
    putU16(img, 366, 50);
    img[368] = 80;
    img[400] = 20;
    img[402] = 10;
    img[406] = 20;
    img[412] = 40;
    putU16(img, 414, 80);
    putU16(img, 350, 0xFFF6); // start torque up -10 % (two's complement)
    putU16(img, 352, 15);     // start torque down +15 %
    putU16(img, 452, 15);     // without encoder: Kv, Kd, K-Ruck, flux boost
    putU16(img, 454, 20);
    putU16(img, 456, 25);
    putU16(img, 458, 30);
    // Fault stops: too slow, too fast (176), overspeed (178), any fault (189).
    img[176] = 0x03;
    img[178] = 0x02;
    img[189] = 1;
    // Service pages: current controller, miscellaneous settings, display mask, SF1..SF7.
    img[380] = 25;
    putU16(img, 382, 300);
    img[384] = 35;
    putU16(img, 386, 400);
    img[388] = 70;
    img[174] = 0x0F;
    img[175] = 0x00;
    img[396] = 100;
    img[398] = 20;
    img[356] = 10;
    putU16(img, 448, 480);
    putU16(img, 450, 10);
    putU16(img, 438, 1234);  // SF1..SF5
    putU16(img, 440, 2);
    putU16(img, 442, 3);
    putU16(img, 444, 4);
    putU16(img, 446, 5);
    putU16(img, 64, 600);    // magnetising and demagnetising delays, ms
    putU16(img, 66, 700);
    img[408] = 20;           // maximum slip frequency
    img[410] = 50;           // generator slip factor
    putU16(img, 86, 100);    // start acceleration
    img[193] = 0;            // language: German
    putText(img, 212, 219, "04711234");            // serial number
    putText(img, 220, 223, "QQQQ");                // password
    putText(img, 224, 239, "Simulator");           // installation text
    putText(img, 240, 255, "AT&F");                // modem init
    putText(img, 256, 271, "ATD");                 // dial string
    putText(img, 272, 287, "");                    // telephone number
    fixImageCheckByte(img);
    return img;
}

QByteArray identReply(const QByteArray& ident4)
{
    QByteArray r(IdentReplySize, ' ');
    r[0] = '@';
    r[1] = 'V';
    putText(r, 2, 5, ident4);
    putText(r, 6, IdentReplySize - 1, "rzd frequency converter");
    return r;
}

QByteArray versionReply(const QByteArray& text1, const QByteArray& text2)
{
    QByteArray r(VersionReplySize, ' ');
    r[0] = '@';
    r[1] = 'v';
    putText(r, 4, 18, text1);
    putText(r, 20, 35, text2);
    return r;
}

QByteArray stateRecord(const LiveState& s)
{
    QByteArray r(StateRecordSize, '\0');
    r[0] = '@';
    r[1] = 'Z';
    r[2] = static_cast<char>(s.signals0);
    r[3] = static_cast<char>(s.signals1);
    r[4] = static_cast<char>(s.signals2);
    r[5] = static_cast<char>(s.signals3);
    putU32(r, 6, s.timeMs);
    putU16(r, 10, s.distanceMm);
    r[24] = static_cast<char>(s.commandByte);
    r[26] = static_cast<char>(s.faultCode);
    putU16(r, 30, static_cast<std::uint16_t>(s.speedActual));
    r[32] = static_cast<char>(s.travelPhase);
    putU16(r, 36, s.motorSpeed);
    putU16(r, 38, s.speedSet);
    putU16(r, 40, static_cast<std::uint16_t>(s.accelSet));
    putU16(r, 42, s.motorVoltage);
    putU16(r, 44, s.motorCurrent);
    putU16(r, 46, s.fieldFrequency);
    putU16(r, 48, static_cast<std::uint16_t>(s.slipFrequency));
    putU16(r, 50, static_cast<std::uint16_t>(s.motorPower));
    putU16(r, 52, s.dcLinkVoltage);
    putU16(r, 54, s.switchingFrequency);
    putU16(r, 56, static_cast<std::uint16_t>(s.cosPhi));
    return r;
}

QByteArray statusRecord(const StatusInfo& info, std::uint8_t transferCounter,
                        std::uint16_t storedSamples)
{
    QByteArray r(StatusRecordSize, '\0');
    r[0] = '@';
    r[1] = 'Y';
    r[4] = static_cast<char>(info.lastTripType);
    r[5] = static_cast<char>(info.lastTripFlags);
    putU32(r, 6, info.brakeVanePosition);
    putU32(r, 10, info.correctionVanePosition);
    putU32(r, 14, info.stopPosition);
    putU32(r, 18, info.encoderPulses);
    for (int i = 0; i < 4; ++i)
        putU16(r, 22 + 2 * i, info.minBrakingDistance[i]);
    r[30] = static_cast<char>(info.tooShortBits);
    r[32] = static_cast<char>(transferCounter);
    putU16(r, 33, storedSamples);
    putU16(r, 35, info.correctionDistance);
    fixSum(r, StatusCheckByte);
    return r;
}

bool statusSumValid(const QByteArray& record)
{
    return record.size() == StatusRecordSize && sum8(record) == 0;
}

QByteArray paramReadReply(const QByteArray& image)
{
    QByteArray r("@P");
    r.append(image.left(ImageSize));
    if (r.size() < ParamReplySize)
        r.append(QByteArray(ParamReplySize - r.size(), '\0'));
    return r;
}

QByteArray tripRecord(const QList<QByteArray>& samples)
{
    QByteArray r("@I");
    for (const QByteArray& s : samples) {
        QByteArray sample = s.left(StateRecordSize);
        if (sample.size() < StateRecordSize)
            sample.append(QByteArray(StateRecordSize - sample.size(), '\0'));
        r.append(sample);
    }
    return r;
}

std::uint32_t packEventTime(const QDateTime& t)
{
    if (!t.isValid())
        return 0;
    const QDate d = t.date();
    const QTime tm = t.time();
    const std::uint32_t year = static_cast<std::uint32_t>(std::clamp(d.year() - 1998, 0, 63));
    return static_cast<std::uint32_t>(tm.second()) | (static_cast<std::uint32_t>(tm.minute()) << 6)
           | (static_cast<std::uint32_t>(tm.hour()) << 12)
           | (static_cast<std::uint32_t>(d.day()) << 17)
           | (static_cast<std::uint32_t>(d.month()) << 22) | (year << 26);
}

EventBlockLayout eventBlockLayout(const QByteArray& versionText1)
{
    // "V  4.05.193": major at 3, minor at 5..6, build at 8..10.
    const int major = versionText1.mid(3, 1).trimmed().toInt();
    const int minor = versionText1.mid(5, 2).trimmed().toInt();
    const int build = versionText1.mid(8, 3).trimmed().toInt();
    const bool newer = major > 4 || (major == 4 && (minor > 5 || (minor == 5 && build > 192)));
    return newer ? EventBlockLayout::TripData : EventBlockLayout::OperatingHours;
}

QByteArray eventRecord(const EventEntry& e, int index, int count, EventBlockLayout layout)
{
    QByteArray r(EventRecordSize, '\0');
    r[0] = '@';
    r[1] = 'E';
    r[2] = static_cast<char>(index & 0xFF);
    r[3] = static_cast<char>(count & 0xFF);
    putU16(r, 5, e.code);
    putU16(r, 7, e.resetCounter);
    if (layout == EventBlockLayout::TripData) {
        putU16(r, 9, e.travelPhase);
        putU16(r, 11, e.speedSet);
        putU16(r, 13, e.speedActual);
    } else {
        putU16(r, 9, e.fourHourUnits);
        putU32(r, 11, e.msInUnit);
    }
    putU32(r, 15, packEventTime(e.stamp));
    putU16(r, 19, e.signalBits);
    putU32(r, 23, e.tripTimeMs);
    putU16(r, 27, e.tripDistanceMm);
    return r;
}

QByteArray eventLogReply(const QList<EventEntry>& log, int maxRecords, EventBlockLayout layout)
{
    qsizetype first = 0;
    if (maxRecords > 0 && log.size() > maxRecords)
        first = log.size() - maxRecords;
    const int count = static_cast<int>(std::min<qsizetype>(log.size() - first, MaxEventRecords));
    QByteArray r;
    for (int i = 0; i < count; ++i)
        r.append(eventRecord(log[first + i], i, count, layout));
    return r;
}

QList<EventEntry> sampleEventLog(int count)
{
    static constexpr std::uint16_t Codes[] = {60, 23, 1, 9, 31, 18, 2, 33, 36, 42, 5, 12};
    const QDateTime base(QDate(2024, 3, 5), QTime(7, 30, 0));
    QList<EventEntry> log;
    for (int i = 0; i < std::clamp(count, 0, MaxEventRecords); ++i) {
        EventEntry e;
        e.code = Codes[i % std::size(Codes)];
        e.resetCounter = static_cast<std::uint16_t>(12 + i);
        e.stamp = base.addSecs(3LL * 3600 * i + 61 * i);
        const bool stopped = e.code == 60 || e.code == 23;
        e.travelPhase = stopped ? 0 : static_cast<std::uint16_t>(0x30 + i % 16);
        e.speedSet = stopped ? 0 : static_cast<std::uint16_t>(1000 + 10 * (i % 7));
        e.speedActual = stopped ? 0 : static_cast<std::uint16_t>(985 + 10 * (i % 5));
        e.fourHourUnits = static_cast<std::uint16_t>(100 + i);
        e.msInUnit = static_cast<std::uint32_t>((i * 1234567u) % 14400000u);
        e.signalBits = stopped ? 0 : static_cast<std::uint16_t>(0x48 | (i % 2 ? 0x1000 : 0x0001));
        e.tripTimeMs = stopped ? 0 : 4200u + 100u * static_cast<std::uint32_t>(i);
        e.tripDistanceMm = stopped ? 0 : static_cast<std::uint16_t>(1500 + 250 * (i % 9));
        log.append(e);
    }
    return log;
}

std::uint8_t tooShortBits(const QByteArray& image, const std::uint16_t (&minimum)[4])
{
    // Image offsets of the stopping distance v0 and the braking distances v1, v2, v3 (mm).
    constexpr int Offsets[4] = {26, 24, 22, 20};
    std::uint8_t bits = 0;
    for (int n = 0; n < 4; ++n)
        if (image.size() >= ImageSize && getU16(image, Offsets[n]) < minimum[n])
            bits |= std::uint8_t(1u << n);
    return bits;
}

namespace {
// The scripted trip's speed profile, as fractions f of the trip: standstill to 0.10, an S-shaped
// run-up to the top speed until 0.30, travel until 0.60, an S-shaped slow-down to the creep
// speed until 0.75, creeping until 0.90, then standstill.
constexpr double TopSpeed = 1000;     // mm/s
constexpr double CreepSpeed = 100;
constexpr double RampUp[2] = {0.10, 0.30};
constexpr double RampDown[2] = {0.60, 0.75};
constexpr double CreepEnd = 0.90;
constexpr double FaultStopAt = 0.50;     // a fault trip stops during its full-speed travel
// The actual speed follows the set speed this much later.
constexpr double Lag = 0.012;

double smooth(double u) { return u * u * (3 - 2 * u); }
double smoothSlope(double u) { return 6 * u * (1 - u); }

double setSpeedAt(double f)
{
    if (f < RampUp[0])
        return 0;
    if (f < RampUp[1])
        return TopSpeed * smooth((f - RampUp[0]) / (RampUp[1] - RampUp[0]));
    if (f < RampDown[0])
        return TopSpeed;
    if (f < RampDown[1])
        return TopSpeed - (TopSpeed - CreepSpeed) * smooth((f - RampDown[0]) / (RampDown[1] - RampDown[0]));
    if (f < CreepEnd)
        return CreepSpeed;
    return 0;
}

// mm/s² (the record's 0.1 cm/s²); exactly 0 outside the ramps.
double setAccelerationAt(double f, double lengthS)
{
    if (f >= RampUp[0] && f < RampUp[1]) {
        const double t = (RampUp[1] - RampUp[0]) * lengthS;
        return TopSpeed * smoothSlope((f - RampUp[0]) / (RampUp[1] - RampUp[0])) / t;
    }
    if (f >= RampDown[0] && f < RampDown[1]) {
        const double t = (RampDown[1] - RampDown[0]) * lengthS;
        return -(TopSpeed - CreepSpeed) * smoothSlope((f - RampDown[0]) / (RampDown[1] - RampDown[0])) / t;
    }
    return 0;
}

// Distance travelled at f: the actual speed integrated over the trip so far.
double distanceAt(double f, double lengthS)
{
    constexpr int Steps = 400;
    const double df = f / Steps;
    double mm = 0;
    for (int i = 0; i < Steps; ++i)
        mm += setSpeedAt(std::max(0.0, (i + 0.5) * df - Lag)) * df * lengthS;
    return mm;
}
}

LiveState scriptedTripState(qint64 msIntoTrip, qint64 lengthMs, TripKind kind)
{
    LiveState s;
    if (lengthMs <= 0 || msIntoTrip < 0 || msIntoTrip >= lengthMs)
        return s;  // standing, no trip
    const double f = static_cast<double>(msIntoTrip) / static_cast<double>(lengthMs);
    if (kind == TripKind::Fault && f >= FaultStopAt) {
        // Stopped by the fault: brake applied, power stage off, the car at rest where it was.
        s.timeMs = static_cast<std::uint32_t>(msIntoTrip);
        s.travelPhase = ScriptedAbortPhase;
        s.faultCode = ScriptedFaultCode;
        s.distanceMm = static_cast<std::uint16_t>(std::min(65535.0, distanceAt(FaultStopAt, lengthMs / 1000.0)));
        s.dcLinkVoltage = 565;
        s.signals0 = 0x40;                              // UP
        return s;
    }
    const double lengthS = lengthMs / 1000.0;
    struct Phase { double until; std::uint8_t code; };
    static const Phase phases[] = {{0.05, 16}, {0.10, 33}, {0.30, 112}, {0.60, 48},
                                   {0.75, 128}, {0.90, 144}, {0.95, 80}, {1.00, ScriptedEndPhase}};
    for (const Phase& p : phases) {
        if (f < p.until) {
            s.travelPhase = p.code;
            break;
        }
    }
    const double vSet = setSpeedAt(f);
    const double a = setAccelerationAt(f, lengthS);
    // The car follows a little late; past the ramps it has caught up exactly.
    const double v = (f >= RampUp[1] + Lag && f < RampDown[0]) || (f >= RampDown[1] + Lag && f < CreepEnd)
                         ? vSet
                         : setSpeedAt(std::max(0.0, f - Lag));
    const bool powered = f >= 0.05 && f < 0.95;   // magnetised from the brake release to the stop

    s.timeMs = static_cast<std::uint32_t>(msIntoTrip);
    s.speedActual = static_cast<std::int16_t>(std::lround(v));
    s.speedSet = static_cast<std::uint16_t>(std::lround(vSet));
    s.accelSet = static_cast<std::int16_t>(std::lround(a));
    s.distanceMm = static_cast<std::uint16_t>(std::min(65535.0, distanceAt(f, lengthS)));
    s.motorSpeed = static_cast<std::uint16_t>(std::lround(v * 1.44));
    const double slipHz = powered ? 1.2 + std::max(0.0, a) / 1000.0 : 0;
    const double fieldHz = powered ? v * 1.44 / 30.0 + slipHz : 0;
    s.fieldFrequency = static_cast<std::uint16_t>(std::lround(fieldHz));
    s.slipFrequency = static_cast<std::int16_t>(std::lround(slipHz * 10));
    // Voltage by frequency with a boost at low speed.
    s.motorVoltage = static_cast<std::uint16_t>(powered ? std::lround(18 + 7.2 * fieldHz) : 0);
    // Magnetising current, the load, and the current that accelerates the car; less while
    // the drive brakes.
    const double ripple = (msIntoTrip / 90) % 3 - 1;   // the load varies a little
    const double current = powered ? 9 + (v > 0 ? 8 + ripple : 0) + 0.012 * a : 0;
    s.motorCurrent = static_cast<std::uint16_t>(std::lround(std::max(powered ? 9.0 : 0.0, current)));
    const double cosPhi = !powered ? 0 : v >= 0.9 * TopSpeed ? 0.82 : v > 0 ? 0.6 : 0.3;
    s.cosPhi = static_cast<std::int16_t>(std::lround(cosPhi * 100));
    s.motorPower = static_cast<std::int16_t>(
        std::lround(1.73205080756888 * s.motorVoltage * s.motorCurrent * cosPhi / 100.0));
    // The DC link sags while the drive draws current and rises while it brakes back.
    s.dcLinkVoltage = static_cast<std::uint16_t>(
        std::lround(565 - (powered ? 0.6 * s.motorCurrent : 0) + std::max(0.0, -a) * 0.09));
    s.signals0 = 0x40;                                  // UP
    if (f < RampDown[0])
        s.signals0 |= 0x02;                             // v2
    else if (f < CreepEnd)
        s.signals0 |= 0x08;                             // v0
    if (f >= CreepEnd)
        s.signals0 |= 0x80;                             // ZP
    s.signals2 = 0x01 | 0x04;                           // IGBT, SC
    if (f >= 0.05 && f < CreepEnd)
        s.signals2 |= 0x08 | 0x02;                      // brake released, brake control
    if (f >= 0.85)
        s.signals2 |= 0x10;                             // door zone
    return s;
}

QList<QByteArray> scriptedTripSamples(int count, qint64 lengthMs, TripKind kind, int ride)
{
    QList<QByteArray> samples;
    for (int k = 0; k < count; ++k) {
        const qint64 t = count > 1 ? k * (lengthMs - 1) / (count - 1) : 0;
        samples.append(stateRecord(rideSample(scriptedTripState(t, lengthMs, kind), ride, k)));
    }
    return samples;
}

}  // namespace sim
