// The controller-status record ("AY?" reply): valid exactly when its first 37 bytes begin "@Y"
// and sum to 0 modulo 256; a valid record's fields come from their places in it; a record that
// fails changes nothing. Option bit 0 makes the sum valid first.
#include "fuzz_support.h"
#include "live_status_snapshot.h"
#include "common/status_record.h"

namespace {
std::uint16_t u16(const QByteArray& b, int at)
{
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}
std::uint32_t u32(const QByteArray& b, int at)
{
    // Low half first: bytes 78 56 34 12 give 0x12345678.
    return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Split in = fuzz::split(data, size);
    QByteArray& b = in.rest;
    if (in.options & 1)
        fuzz::sealSum(b, 0, StatusRecordSize, 31);

    // The expected result, worked out apart from the code under test: enough bytes, "@Y", and an
    // unsigned byte sum that is a multiple of 256 (a sum of 512 passes, 513 fails).
    bool valid = b.size() >= StatusRecordSize && b[0] == '@' && b[1] == 'Y';
    if (valid) {
        unsigned sum = 0;
        for (int i = 0; i < StatusRecordSize; ++i)
            sum += std::uint8_t(b[i]);
        valid = sum % 256 == 0;
    }
    FUZZ_CHECK((checkStatusRecord(b) == StatusRecordCheck::Valid) == valid);
    const std::optional<StatusRecord> r = decodeStatusRecord(b);
    FUZZ_CHECK(r.has_value() == valid);
    if (r) {
        FUZZ_CHECK(r->tripType == std::uint8_t(b[4]) && r->tripFlags == std::uint8_t(b[5]));
        FUZZ_CHECK(r->brakingVanePosition == u32(b, 6) && r->correctionVanePosition == u32(b, 10));
        FUZZ_CHECK(r->stopPosition == u32(b, 14) && r->tripPulses == u32(b, 18));
        for (int i = 0; i < 4; ++i) {
            // Bytes 18..21 are read both as tripPulses and as the four pulse bytes, so the two
            // must agree.
            FUZZ_CHECK(r->pulseBytes[i] == std::uint8_t(b[18 + i]));
            FUZZ_CHECK(r->minBrakingDistance[i] == u16(b, 22 + 2 * i));
        }
        FUZZ_CHECK(r->tooShortBits == std::uint8_t(b[30]) && r->sequenceNumber == std::uint8_t(b[32]));
        FUZZ_CHECK(r->samplesStored == u16(b, 33) && r->correctionRaw == u16(b, 35));
    }

    ProgramState st;
    LiveStatus ls{st};
    fuzz::showSimulatorRecords(ls);
    // Snapshots taken before and after, so a rejected record can be shown to change nothing.
    const fuzz::LiveStatusSnapshot before = fuzz::snapshot(ls, st);
    ls.V25_Status_aktualisieren(b);
    const fuzz::LiveStatusSnapshot after = fuzz::snapshot(ls, st);
    if (!r) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    const ControllerStatusValues& v = ls.controllerStatus();
    FUZZ_CHECK(v.pulseBytesValid && v.pulseBytes == r->pulseBytes);
    FUZZ_CHECK(v.LastTripPulses <= LastTripPulsesLimit);
    FUZZ_CHECK(st.confirm.ReportedSequenceNumber == r->sequenceNumber);
    FUZZ_CHECK(st.confirm.NextSequenceNumber >= 1);
    // samplesStored is 16-bit, but the available count is capped: 40000 must show as 32767.
    FUZZ_CHECK(st.sw.TripSamplesAvailable == std::min<int>(r->samplesStored, 32767));
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(v.MinBrakingDistance[i] >= 0);
    return 0;
}
