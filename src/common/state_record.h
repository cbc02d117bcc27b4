#pragma once
// The 58-byte live-state record of the "AZ?" reply; also the layout of one trip sample.
#include <QByteArray>
#include <cstdint>
#include <optional>

constexpr int StateRecordSize = 58;

struct StateRecord {
    std::uint8_t S0 = 0;  // input signals
    std::uint8_t S1 = 0;  // further input signals
    std::uint8_t S2 = 0;  // power stage and relay outputs
    std::uint8_t S3 = 0;  // not interpreted
    std::uint32_t timeMs = 0;           // bytes 6-9
    std::uint16_t distanceMm = 0;       // bytes 10-11
    std::uint8_t commandByte = 0;       // byte 24 ("KommB")
    std::uint8_t faultCode = 0;         // byte 26
    std::int16_t actualSpeedMmS = 0;    // bytes 30-31, v-Ist, two's complement as the trip table reads it
    std::uint8_t phase = 0;             // byte 32
    std::uint16_t motorSpeedRpm = 0;    // bytes 36-37
    std::uint16_t setSpeedMmS = 0;      // bytes 38-39, v-Soll
    std::int16_t setAcceleration = 0;   // bytes 40-41, mm/s²
    std::uint16_t motorVoltage = 0;     // bytes 42-43, V
    std::uint16_t motorCurrent = 0;     // bytes 44-45, A
    std::uint16_t fieldFrequency = 0;   // bytes 46-47, f-D, Hz
    std::int16_t slipFrequency = 0;     // bytes 48-49, 0.1 Hz
    std::int16_t motorPower = 0;        // bytes 50-51, 0.1 kW
    std::uint16_t dcLinkVoltage = 0;    // bytes 52-53, V
    std::uint16_t switchingFrequency = 0;  // bytes 54-55, Hz
    std::int16_t cosPhi = 0;            // bytes 56-57, 0.01

    bool bit(int byteIndex, int bit) const;  // byteIndex 0..3 for S0..S3
};

// Decodes a complete record; nothing for any other length.
std::optional<StateRecord> decodeStateRecord(const QByteArray& bytes);

// Little-endian readers over a byte array (bounds are the caller's business).
std::uint16_t readU16(const QByteArray& b, int at);
std::int16_t readS16(const QByteArray& b, int at);
std::uint32_t readU32(const QByteArray& b, int at);
