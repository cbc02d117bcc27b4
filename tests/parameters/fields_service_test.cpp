// Current-controller and miscellaneous service page fields: clamps, the special parameters
// and the display bit mask.
#include "parameters/field_codec_fixture.h"

// One-byte and two-byte fields are both clamped to their range. The magnetising delay's lower
// bound is 400, so 0 and 100 both load as 400. The special parameters are read unsigned and capped
// at 32767, so 40000 and 65535 load as 32767 rather than as negative numbers.
TEST(ServiceFields, DecodeClampsAndWritesBackTheClampedValue)
{
    runDecodeCases({
        {"Id Kp 101 -> 100", {380, 1, 101}, Var::ParCurrentCtrlIdKp, 100, 100},
        {"Id Ki 1500 -> 1000", {382, 2, 1500}, Var::ParCurrentCtrlIdKi, 1000, 1000},
        {"Iq Kp 255 -> 100", {384, 1, 255}, Var::ParCurrentCtrlIqKp, 100, 100},
        {"Iq Ki 1001 -> 1000", {386, 2, 1001}, Var::ParCurrentCtrlIqKi, 1000, 1000},
        {"i-limit 200 -> 100", {388, 1, 200}, Var::ParCurrentCtrlILimit, 100, 100},
        {"dead time 250 -> 200", {396, 1, 250}, Var::ParDeadTimeCompensation, 200, 200},
        {"dead time 150 stays", {396, 1, 150}, Var::ParDeadTimeCompensation, 150, 150},
        {"slip max 0 -> 1", {408, 1, 0}, Var::ParMaxSlipFrequency, 1, 1},
        {"gen slip 10 -> 25", {410, 1, 10}, Var::ParGeneratorSlipFactor, 25, 25},
        {"gen slip 101 -> 100", {410, 1, 101}, Var::ParGeneratorSlipFactor, 100, 100},
        {"slip deviation 101 -> 100", {356, 1, 101}, Var::ParSlipDeviation, 100, 100},
        {"start torque raise 101 -> 100", {398, 1, 101}, Var::ParStartTorqueRaise, 100, 100},
        {"delay start 0 -> 400", {64, 2, 0}, Var::ParMagnetisingDelay, 400, 400},
        {"delay start 100 -> 400", {64, 2, 100}, Var::ParMagnetisingDelay, 400, 400},
        {"delay stop 4001 -> 4000", {66, 2, 4001}, Var::ParDemagnetisingDelay, 4000, 4000},
        {"SF1 32768 -> 32767", {438, 2, 32768}, Var::ParSpecialSF1, 32767, 32767},
        {"SF1 40000 -> 32767", {438, 2, 40000}, Var::ParSpecialSF1, 32767, 32767},
        {"SF4 65535 -> 32767", {444, 2, 65535}, Var::ParSpecialSF4, 32767, 32767},
        {"SF7 32767 stays", {450, 2, 32767}, Var::ParSpecialSF7, 32767, 32767},
    });
}

// Bytes 174 and 175 form a 16-bit little-endian mask, decoded three ways: as the raw value, as its
// two's-complement reading (0x8001 = 32769, and 32769 − 65536 = −32767) and as one box per bit,
// box n being bit n.
TEST(ServiceFields, BitmaskDecodesBoxesRawAndSignedNumber)
{
    // lo and hi are the bytes placed at 174 and 175; raw and shown are the expected unsigned and
    // signed values.
    struct Case {
        int lo, hi;
        std::int64_t raw, shown;
    };
    for (const Case c : {Case{0x00, 0x80, 32768, -32768}, Case{0xFF, 0xFF, 65535, -1},
                         Case{0x34, 0x12, 4660, 4660}, Case{0x01, 0x80, 32769, -32767},
                         Case{0xFF, 0x7F, 32767, 32767}}) {
        SCOPED_TRACE(c.raw);
        const ParameterImage img = imageWith({{174, 1, c.lo}, {175, 1, c.hi}});
        ParameterModel m = decoded(img);
        EXPECT_EQ(m.value(Var::ParBitmaskRaw), c.raw);
        EXPECT_EQ(m.value(Var::ParBitmaskSigned), c.shown);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(m.value(*varFromName("BitmaskBox_" + std::to_string(n))), (c.raw >> n) & 1)
                << n;
        // Unchanged boxes give the two bytes back bit for bit.
        const auto out = packed(m, img);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->at(174), c.lo);
        EXPECT_EQ(out->at(175), c.hi);
    }
}

// The write builds the mask from the 16 boxes only. Box 3 set gives 0x0008, and clearing box 15
// drops the 0x80 that byte 175 held.
TEST(ServiceFields, BitmaskIsWrittenFromTheBoxesAlone)
{
    const ParameterImage img = imageWith({{174, 1, 0x00}, {175, 1, 0x80}});
    ParameterModel m = decoded(img);
    m.setValue(Var::BitmaskBox_15, 0);  // the page clears Check_15
    m.setValue(Var::BitmaskBox_3, 1);
    m.setValue(Var::BitmaskBox_4, 2);   // a box in any other state counts as clear
    m.setValue(Var::ParBitmaskRaw, 1234);  // neither copy is read by the write
    const auto out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->at(174), 0x08);
    EXPECT_EQ(out->at(175), 0x00);
    EXPECT_EQ(m.value(Var::ParBitmaskSigned), -32768);  // the mask as last decoded

    // Before any set was decoded every box is clear: both bytes go out as 0.
    ParameterModel fresh;
    const auto none = packed(fresh, imageWith({{174, 1, 0xFF}, {175, 1, 0xFF}}));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->at(174), 0);
    EXPECT_EQ(none->at(175), 0);
}

// 4000 is 0x0FA0, written A0 0F, and 1000 is 0x03E8, written E8 03.
TEST(ServiceFields, EncodeAndSpecialParameterEight)
{
    runEncodeCases({
        {"SF1 32767", Var::ParSpecialSF1, 32767, 438, {0xFF, 0x7F}},
        {"delay start 4000", Var::ParMagnetisingDelay, 4000, 64, {0xA0, 0x0F}},
        {"dead time 200", Var::ParDeadTimeCompensation, 200, 396, {200}},
        {"Iq Ki 1000", Var::ParCurrentCtrlIqKi, 1000, 386, {0xE8, 0x03}},
    });
    // SF8 has no image bytes: no load sets it.
    ParameterModel m;
    m.setValue(Var::ParSpecialSF8, 77);
    decodeAll(m, imageWith({{438, 2, 5}}), LoadKind::Read);
    EXPECT_EQ(m.value(Var::ParSpecialSF8), 77);
    EXPECT_EQ(findField(Var::ParSpecialSF8), nullptr);
}

// Each listed byte is the one after a one-byte field (356, 380, 384, 388, 396, 398, 408 and 410).
// Filling them with 0xEE shows that the pack writes only the field's own byte and leaves its
// neighbour as received.
TEST(ServiceFields, BytesBesideTheOneByteFieldsGoBackAsReceived)
{
    ParameterImage img;
    for (int b : {357, 381, 385, 389, 397, 399, 409, 411})
        img.set(b, 0xEE);
    ParameterModel m = decoded(img);
    const auto out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    for (int b : {357, 381, 385, 389, 397, 399, 409, 411})
        EXPECT_EQ(out->at(b), 0xEE) << b;
}
