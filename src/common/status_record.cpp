/*
 * Checks and decodes the controller-status record: checkStatusRecord tests length, header and sum,
 * and decodeStatusRecord and lastTripOutcome both run that test first and give nothing for a
 * record that fails it.
 */
#include "common/status_record.h"

#include "common/state_record.h"

StatusRecordCheck checkStatusRecord(const QByteArray& b)
{
    if (b.size() < StatusRecordSize)
        return StatusRecordCheck::TooShort;
    if (b.at(0) != '@' || b.at(1) != 'Y')
        return StatusRecordCheck::BadHeader;
    unsigned sum = 0;
    // Only the first 37 bytes are summed, and the sum's low byte must be zero: if bytes 0..35 sum
    // to 0x2C3, byte 36 must be 0x3D.
    for (int i = 0; i < StatusRecordSize; ++i)
        sum += static_cast<std::uint8_t>(b.at(i));
    return (sum & 0xFF) == 0 ? StatusRecordCheck::Valid : StatusRecordCheck::BadSum;
}

std::optional<StatusRecord> decodeStatusRecord(const QByteArray& b)
{
    if (checkStatusRecord(b) != StatusRecordCheck::Valid)
        return std::nullopt;
    StatusRecord r;
    r.tripType = static_cast<std::uint8_t>(b.at(4));
    r.tripFlags = static_cast<std::uint8_t>(b.at(5));
    r.brakingVanePosition = readU32(b, 6);
    r.correctionVanePosition = readU32(b, 10);
    r.stopPosition = readU32(b, 14);
    r.tripPulses = readU32(b, 18);
    // The pulse count's four bytes are also kept unconverted, in the order received.
    for (int i = 0; i < 4; ++i)
        r.pulseBytes[i] = static_cast<std::uint8_t>(b.at(18 + i));
    for (int i = 0; i < 4; ++i)
        r.minBrakingDistance[i] = readU16(b, 22 + 2 * i);
    r.tooShortBits = static_cast<std::uint8_t>(b.at(30));
    r.sequenceNumber = static_cast<std::uint8_t>(b.at(32));
    r.samplesStored = readU16(b, 33);
    r.correctionRaw = readU16(b, 35);
    return r;
}

QByteArray lastTripOutcome(const QByteArray& b)
{
    if (checkStatusRecord(b) != StatusRecordCheck::Valid)
        return QByteArray();
    // Bytes 4..30 and 33..34, 29 bytes in all, skipping bytes 31 and 32.
    return b.mid(4, 27) + b.mid(33, 2);
}
