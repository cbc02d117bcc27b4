// Travel-curve page fields: the tens and tenths rules, the shape fallback, the shown-only
// deceleration v0 and the fixed bytes 187 and 188.
#include "parameters/field_codec_fixture.h"

// Speeds are capped at 4000 and kept in tenths, so 1255 and 1245 load unchanged and 4010 loads as
// the cap. A curve shape code above 3 falls back to 2, while 0 and 3 stay. Deceleration v0 has no
// clamp, so 65535 loads and goes back as read.
TEST(TravelCurveFields, DecodeClampsAndWritesBackTheClampedValue)
{
    runDecodeCases({
        {"v3 4001 -> 4000", {30, 2, 4001}, Var::ParSpeedV3, 4000, 4000},
        {"v3 65535 -> 4000", {30, 2, 65535}, Var::ParSpeedV3, 4000, 4000},
        {"v3 1255 stays", {30, 2, 1255}, Var::ParSpeedV3, 1255, 1255},
        {"v2 1245 stays", {32, 2, 1245}, Var::ParSpeedV2, 1245, 1245},
        {"v1 4010 -> 4000", {34, 2, 4010}, Var::ParSpeedV1, 4000, 4000},
        {"start speed 150 -> 100", {54, 2, 150}, Var::ParStartSpeed, 100, 100},
        {"start speed 55 stays", {54, 2, 55}, Var::ParStartSpeed, 55, 55},
        {"v0 1001 -> 1000", {36, 2, 1001}, Var::ParSpeedV0, 1000, 1000},
        {"vN 1001 -> 1000", {40, 2, 1001}, Var::ParSpeedVN, 1000, 1000},
        {"vR 631 -> 630", {42, 2, 631}, Var::ParSpeedVR, 630, 630},
        {"accel v3 1501 -> 1500", {80, 2, 1501}, Var::ParAccelerationV3, 1500, 1500},
        {"accel v2 1501 -> 1500", {84, 2, 1501}, Var::ParAccelerationV2, 1500, 1500},
        {"accel v1 1505 -> 1500", {90, 2, 1505}, Var::ParAccelerationV1, 1500, 1500},
        {"start accel 0 -> 10", {86, 2, 0}, Var::ParStartAcceleration, 10, 10},
        {"start accel 9 -> 10", {86, 2, 9}, Var::ParStartAcceleration, 10, 10},
        {"start accel 1001 -> 1000", {86, 2, 1001}, Var::ParStartAcceleration, 1000, 1000},
        {"decel v3 2000 -> 1500", {88, 2, 2000}, Var::ParDecelerationV3, 1500, 1500},
        {"decel v2 1501 -> 1500", {104, 2, 1501}, Var::ParDecelerationV2, 1500, 1500},
        {"decel v1 1501 -> 1500", {106, 2, 1501}, Var::ParDecelerationV1, 1500, 1500},
        {"decel v0 65535 as read", {82, 2, 65535}, Var::ParDecelerationV0, 65535, 65535},
        {"start ramp 4001 -> 4000", {76, 2, 4001}, Var::ParStartRampTime, 4000, 4000},
        {"accel shape 4 -> 2", {183, 1, 4}, Var::ParAccelCurveShape, 2, 2},
        {"accel shape 0 kept", {183, 1, 0}, Var::ParAccelCurveShape, 0, 0},
        {"decel shape 255 -> 2", {185, 1, 255}, Var::ParDecelCurveShape, 2, 2},
        {"decel shape 3 kept", {185, 1, 3}, Var::ParDecelCurveShape, 3, 3},
        {"accel rounding 101 -> 100", {184, 1, 101}, Var::ParAccelRounding, 100, 100},
        {"decel rounding 255 -> 100", {186, 1, 255}, Var::ParDecelRounding, 100, 100},
    });
}

// Encoding writes the variable little-endian without rounding it again: 1255 is 0x04E7, written E7
// 04, and 630 is 0x0276, written 76 02.
TEST(TravelCurveFields, EncodeWritesVariablesUnchanged)
{
    runEncodeCases({
        {"v3 4000", Var::ParSpeedV3, 4000, 30, {0xA0, 0x0F}},
        {"v3 1255 not re-rounded", Var::ParSpeedV3, 1255, 30, {0xE7, 0x04}},
        {"vR 630", Var::ParSpeedVR, 630, 42, {0x76, 0x02}},
        {"start speed 55", Var::ParStartSpeed, 55, 54, {55, 0}},
        {"decel v0 65535", Var::ParDecelerationV0, 65535, 82, {0xFF, 0xFF}},
        {"start ramp 4000", Var::ParStartRampTime, 4000, 76, {0xA0, 0x0F}},
        {"accel shape 3", Var::ParAccelCurveShape, 3, 183, {3}},
        {"decel rounding 100", Var::ParDecelRounding, 100, 186, {100}},
    });
}

// Bytes 187 and 188 take the values 2 and 100 only from a Read load, whatever the image holds
// there (77 and 99 here). A fresh model and a Restore load both leave them at 0.
TEST(TravelCurveFields, FixedBytesAreSetOnlyByAReadFromOutside)
{
    const ParameterImage img = imageWith({{187, 1, 77}, {188, 1, 99}});
    ParameterModel m;
    auto out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->at(187), 0);  // nothing read yet
    EXPECT_EQ(out->at(188), 0);

    decodeAll(m, img, LoadKind::Read);
    EXPECT_EQ(m.value(Var::ParImageByte187), 2);
    EXPECT_EQ(m.value(Var::ParImageByte188), 100);
    out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->at(187), 2);
    EXPECT_EQ(out->at(188), 100);

    ParameterModel restored;
    decodeAll(restored, img, LoadKind::Restore);
    EXPECT_EQ(restored.value(Var::ParImageByte187), 0);
    EXPECT_EQ(restored.value(Var::ParImageByte188), 0);
}

// With every byte 0, only the start acceleration moves, to its lower bound of 10. The other listed
// fields accept 0, and this includes both curve shapes, since 0 is a valid shape code.
TEST(TravelCurveFields, AllZeroImage)
{
    const ParameterModel m = decoded(ParameterImage{});
    EXPECT_EQ(m.value(Var::ParStartAcceleration), 10);
    for (Var v : {Var::ParSpeedV3, Var::ParSpeedV0, Var::ParAccelerationV1, Var::ParDecelerationV0,
                          Var::ParStartRampTime, Var::ParAccelRounding, Var::ParAccelCurveShape,
                          Var::ParDecelCurveShape})
        EXPECT_EQ(m.value(v), 0) << v;
}

// German locale gives the decimal comma. Speed v3 is shown in tenths with no trailing zero (1250
// gives 125), and its bar rounds the tenths half to even: 125.5 becomes 126 and 124.5 becomes 124.
// The start speed bar uses the raw value (55 stays 55), while the start acceleration bar divides
// by ten (10 gives 1).
TEST(TravelCurveFields, DisplayAndBarPositions)
{
    LocaleGuard de(QLocale::German, QLocale::Germany);
    const FieldSpec* v3 = findField(Var::ParSpeedV3);
    const FieldSpec* start = findField(Var::ParStartSpeed);
    const FieldSpec* dec0 = findField(Var::ParDecelerationV0);
    const FieldSpec* startAcc = findField(Var::ParStartAcceleration);
    ASSERT_TRUE(v3 && start && dec0 && startAcc);
    EXPECT_EQ(displayText(*v3, 1255), QStringLiteral("125,5"));
    EXPECT_EQ(barPosition(*v3, 1255), 126);
    EXPECT_EQ(barPosition(*v3, 1245), 124);
    EXPECT_EQ(displayText(*v3, 1250), QStringLiteral("125"));
    EXPECT_EQ(displayText(*start, 55), QStringLiteral("5,5"));
    EXPECT_EQ(barPosition(*start, 55), 55);
    // Deceleration v0 is not clamped, so even 65535 is displayed, as 6553,5.
    EXPECT_EQ(displayText(*dec0, 65535), QStringLiteral("6553,5"));
    EXPECT_EQ(dec0->bar, nullptr);  // its disabled bar is never set
    EXPECT_EQ(displayText(*startAcc, 10), QStringLiteral("1"));
    EXPECT_EQ(barPosition(*startAcc, 10), 1);
}
