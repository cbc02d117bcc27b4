// The live-state record ("AZ?" reply): only a record of exactly 58 bytes is decoded, its fields
// come from their places in it, and a record of any other length changes nothing.
#include "common/state_record.h"
#include "fuzz_support.h"
#include "live_status_snapshot.h"

namespace {
// Reads a little-endian 16-bit value with the byte at `at` as the low half and the next as the
// high half, so bytes 0x34 0x12 give 0x1234. The highest offset used below is 56, which reads byte
// 57, so it is only called after `r` proves the record has the full decoded length.
std::uint16_t u16(const QByteArray& b, int at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray b = fuzz::bytes(data, size);
    const std::optional<StateRecord> r = decodeStateRecord(b);
    FUZZ_CHECK(r.has_value() == (b.size() == StateRecordSize));
    if (r) {
        FUZZ_CHECK(r->S0 == std::uint8_t(b[2]) && r->S1 == std::uint8_t(b[3]));
        FUZZ_CHECK(r->S2 == std::uint8_t(b[4]) && r->S3 == std::uint8_t(b[5]));
        // The time is a 32-bit value in two 16-bit words, low word at 6-7 and high word at 8-9;
        // words 0x0001 and 0x0002 give 0x00020001.
        FUZZ_CHECK(r->timeMs == (u16(b, 6) | (std::uint32_t(u16(b, 8)) << 16)));
        FUZZ_CHECK(r->distanceMm == u16(b, 10));
        FUZZ_CHECK(r->commandByte == std::uint8_t(b[24]) && r->faultCode == std::uint8_t(b[26]));
        // Signed fields are the same two bytes taken as int16, so 0xFF 0xFF must decode as -1, not
        // 65535.
        FUZZ_CHECK(r->actualSpeedMmS == std::int16_t(u16(b, 30)));
        FUZZ_CHECK(r->phase == std::uint8_t(b[32]));
        FUZZ_CHECK(r->motorSpeedRpm == u16(b, 36) && r->setSpeedMmS == u16(b, 38));
        FUZZ_CHECK(r->setAcceleration == std::int16_t(u16(b, 40)));
        FUZZ_CHECK(r->motorVoltage == u16(b, 42) && r->motorCurrent == u16(b, 44));
        FUZZ_CHECK(r->fieldFrequency == u16(b, 46));
        FUZZ_CHECK(r->slipFrequency == std::int16_t(u16(b, 48)));
        FUZZ_CHECK(r->motorPower == std::int16_t(u16(b, 50)));
        FUZZ_CHECK(r->dcLinkVoltage == u16(b, 52) && r->switchingFrequency == u16(b, 54));
        FUZZ_CHECK(r->cosPhi == std::int16_t(u16(b, 56)));
    }

    ProgramState st;
    LiveStatus ls{st};
    // Starts from a status that has already shown simulator records, so a refused record that
    // cleared or overwrote anything would differ from `before`.
    fuzz::showSimulatorRecords(ls);
    const fuzz::LiveStatusSnapshot before = fuzz::snapshot(ls, st);
    ls.Statusanzeige_aktualisieren(b);
    if (!r) {
        FUZZ_CHECK(fuzz::snapshot(ls, st) == before);
        return 0;
    }
    // The same record twice shows the same.
    const fuzz::LiveStatusSnapshot once = fuzz::snapshot(ls, st);
    ls.Statusanzeige_aktualisieren(b);
    FUZZ_CHECK(fuzz::snapshot(ls, st).display == once.display);
    return 0;
}
