/*
 * Decodes the live-state record from raw bytes: decodeStateRecord accepts only a buffer of exactly
 * StateRecordSize bytes and takes each field from its fixed offset through the little-endian
 * readers, which leave bounds checks to their callers.
 */
#include "common/state_record.h"

namespace {
std::uint8_t byteAt(const QByteArray& b, int at)
{
    return static_cast<std::uint8_t>(b.at(at));
}
}

// Low byte first: the bytes 0x34 0x12 give 0x1234.
std::uint16_t readU16(const QByteArray& b, int at)
{
    return static_cast<std::uint16_t>(byteAt(b, at) | (byteAt(b, at + 1) << 8));
}

std::int16_t readS16(const QByteArray& b, int at)
{
    // The same bits read as two's complement: 0xFF 0xFF gives -1.
    return static_cast<std::int16_t>(readU16(b, at));
}

std::uint32_t readU32(const QByteArray& b, int at)
{
    return std::uint32_t(byteAt(b, at)) | (std::uint32_t(byteAt(b, at + 1)) << 8)
           | (std::uint32_t(byteAt(b, at + 2)) << 16) | (std::uint32_t(byteAt(b, at + 3)) << 24);
}

bool StateRecord::bit(int byteIndex, int b) const
{
    const std::uint8_t bytes[4] = {S0, S1, S2, S3};
    // The index is masked to its low two bits, so it always picks one of S0..S3; b counts from the
    // least significant bit.
    return (bytes[byteIndex & 3] >> b) & 1;
}

std::optional<StateRecord> decodeStateRecord(const QByteArray& b)
{
    if (b.size() != StateRecordSize)
        return std::nullopt;
    StateRecord r;
    // Bytes 0-1 and the gaps between the fields (12-23, 25, 27-29, 33-35) are not decoded.
    r.S0 = byteAt(b, 2);
    r.S1 = byteAt(b, 3);
    r.S2 = byteAt(b, 4);
    r.S3 = byteAt(b, 5);
    r.timeMs = readU32(b, 6);
    r.distanceMm = readU16(b, 10);
    r.commandByte = byteAt(b, 24);
    r.faultCode = byteAt(b, 26);
    r.actualSpeedMmS = readS16(b, 30);
    r.phase = byteAt(b, 32);
    r.motorSpeedRpm = readU16(b, 36);
    r.setSpeedMmS = readU16(b, 38);
    r.setAcceleration = readS16(b, 40);
    r.motorVoltage = readU16(b, 42);
    r.motorCurrent = readU16(b, 44);
    r.fieldFrequency = readU16(b, 46);
    r.slipFrequency = readS16(b, 48);
    r.motorPower = readS16(b, 50);
    r.dcLinkVoltage = readU16(b, 52);
    r.switchingFrequency = readU16(b, 54);
    r.cosPhi = readS16(b, 56);
    return r;
}
