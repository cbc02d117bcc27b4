#pragma once
// The 37-byte controller-status record of the "AY?" reply: header "@Y", all 37 bytes summing to
// 0 modulo 256. Multi-byte fields are unsigned little-endian.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

constexpr int StatusRecordSize = 37;

struct StatusRecord {
    std::uint8_t tripType = 0;             // byte 4
    std::uint8_t tripFlags = 0;            // byte 5
    std::uint32_t brakingVanePosition = 0; // bytes 6-9, mm
    std::uint32_t correctionVanePosition = 0;  // bytes 10-13, mm
    std::uint32_t stopPosition = 0;        // bytes 14-17, mm
    std::uint32_t tripPulses = 0;          // bytes 18-21
    std::array<std::uint8_t, 4> pulseBytes{};  // bytes 18-21 as received (image bytes 92-95)
    std::array<std::uint16_t, 4> minBrakingDistance{};  // bytes 22-29, v0..v3, mm
    std::uint8_t tooShortBits = 0;         // byte 30, bits 0..3 for v0..v3
    std::uint8_t sequenceNumber = 0;       // byte 32
    std::uint16_t samplesStored = 0;       // bytes 33-34
    std::uint16_t correctionRaw = 0;       // bytes 35-36
};

enum class StatusRecordCheck { Valid, TooShort, BadHeader, BadSum };

// Header, length and sum test. Bytes past the 37th are not part of the record.
StatusRecordCheck checkStatusRecord(const QByteArray& bytes);
// The decoded record when it passes the test.
std::optional<StatusRecord> decodeStatusRecord(const QByteArray& bytes);

// The converter's word on its last trip in a record that passes the test: the trip's type,
// flags, vane positions, encoder pulses, minimum braking distances and too-short marks (bytes
// 4..30) and the samples stored (bytes 33..34). A trip that ends changes it; the parameter set's
// sequence number and the check byte are not part of it. Empty for a record that fails.
QByteArray lastTripOutcome(const QByteArray& bytes);
