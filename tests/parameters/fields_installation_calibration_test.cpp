// Installation and distance-calibration page fields: load clamps, fallbacks, the tens rule
// without re-rounding, the pulse count and its replacement on a write.
#include "parameters/field_codec_fixture.h"

#include "common/number_format.h"

TEST(InstallationCalibrationFields, DecodeClampsAndWritesBackTheClampedValue)
{
    // Values are clamped to the row's range on load, and the clamped value is what goes back.
    // Encoder tracks 5 becomes 2 while 0 and 1 stay. Calibration mode 9 falls back to 1 while 0
    // stays. Braking distances keep their millimetres (987, 985) instead of being rounded to tens.
    // Suspension bytes 5,1 read little-endian as 261 and are cut to 10. Door release below 10 is
    // lifted to 10.
    runDecodeCases({
        {"pulses/rev 0 -> 60", {16, 2, 0}, Var::ParEncoderPulsesPerRev, 60, 60},
        {"pulses/rev 5001 -> 5000", {16, 2, 5001}, Var::ParEncoderPulsesPerRev, 5000, 5000},
        {"pulses/rev 1024 kept", {16, 2, 1024}, Var::ParEncoderPulsesPerRev, 1024, 1024},
        {"tracks 5 -> 2", {191, 1, 5}, Var::ParEncoderTracks, 2, 2},
        {"tracks 0 kept", {191, 1, 0}, Var::ParEncoderTracks, 0, 0},
        {"tracks 1 kept", {191, 1, 1}, Var::ParEncoderTracks, 1, 1},
        {"braking v3 987 mm stays", {20, 2, 987}, Var::ParBrakingDistanceV3, 987, 987},
        {"braking v3 12000 -> 10000", {20, 2, 12000}, Var::ParBrakingDistanceV3, 10000, 10000},
        {"braking v2 10001 -> 10000", {22, 2, 10001}, Var::ParBrakingDistanceV2, 10000, 10000},
        {"braking v1 985 stays", {24, 2, 985}, Var::ParBrakingDistanceV1, 985, 985},
        {"stopping v0 255 -> 200", {26, 2, 255}, Var::ParStoppingDistanceV0, 200, 200},
        {"door zone 4001 -> 4000", {28, 2, 4001}, Var::ParDoorZoneCorrection, 4000, 4000},
        {"door release 0 -> 10 mm/s", {50, 2, 0}, Var::ParDoorReleaseSpeed, 10, 10},
        {"door release 9 -> 10 mm/s", {50, 2, 9}, Var::ParDoorReleaseSpeed, 10, 10},
        {"door release 501 -> 500", {50, 2, 501}, Var::ParDoorReleaseSpeed, 500, 500},
        {"door release 15 stays", {50, 2, 15}, Var::ParDoorReleaseSpeed, 15, 15},
        {"signal delay 150 -> 100", {180, 1, 150}, Var::ParSignalDelay, 100, 100},
        {"signal change 255 -> 200", {190, 1, 255}, Var::ParSignalChangeTime, 200, 200},
        {"stop tolerance 11 -> 10", {181, 1, 11}, Var::ParStopTolerance, 10, 10},
        {"rated load 10001 -> 10000", {376, 2, 10001}, Var::ParRatedLoad, 10000, 10000},
        {"car weight 65535 -> 10000", {378, 2, 65535}, Var::ParCarWeight, 10000, 10000},
        {"inertia 1500 stays", {394, 2, 1500}, Var::ParDriveInertia, 1500, 1500},
        {"inertia 20001 -> 20000", {394, 2, 20001}, Var::ParDriveInertia, 20000, 20000},
        {"mode 9 -> 1", {192, 1, 9}, Var::ParCalibrationMode, 1, 1},
        {"mode 0 kept as 0", {192, 1, 0}, Var::ParCalibrationMode, 0, 0},
        {"mode 3 kept", {192, 1, 3}, Var::ParCalibrationMode, 3, 3},
        {"sheave 0 -> 100", {108, 2, 0}, Var::ParSheaveDiameter, 100, 100},
        {"sheave 2001 -> 2000", {108, 2, 2001}, Var::ParSheaveDiameter, 2000, 2000},
        {"gear 5 -> 10", {110, 2, 5}, Var::ParGearRatio, 10, 10},
        {"gear 1001 -> 1000", {110, 2, 1001}, Var::ParGearRatio, 1000, 1000},
        {"suspension bytes 5,1 (261) -> 10", {112, 2, 261}, Var::ParSuspensionRatio, 10, 10},
        {"suspension 0 -> 1", {112, 2, 0}, Var::ParSuspensionRatio, 1, 1},
        {"motor speed 7000 -> 6000", {116, 2, 7000}, Var::ParCalibrationMotorSpeed, 6000, 6000},
        {"motor speed 99 -> 100", {116, 2, 99}, Var::ParCalibrationMotorSpeed, 100, 100},
        {"car speed 9 -> 10", {114, 2, 9}, Var::ParCalibrationCarSpeed, 10, 10},
        {"car speed 4001 -> 4000", {114, 2, 4001}, Var::ParCalibrationCarSpeed, 4000, 4000},
        {"car speed 1255 stays", {114, 2, 1255}, Var::ParCalibrationCarSpeed, 1255, 1255},
        {"learning trip 50 -> 100", {96, 2, 50}, Var::ParLearningTripDistance, 100, 100},
        {"learning trip 10001 -> 10000", {96, 2, 10001}, Var::ParLearningTripDistance, 10000,
         10000},
    });
}

TEST(InstallationCalibrationFields, EncodeWritesVariablesUnscaledLittleEndian)
{
    // Variables are written unscaled, low byte first. 990 becomes DE 03, and 987 becomes DB 03
    // instead of being rounded to 990. The inertia of 20000 becomes 20 4E.
    runEncodeCases({
        {"pulses/rev 1024", Var::ParEncoderPulsesPerRev, 1024, 16, {0x00, 0x04}},
        {"tracks 0", Var::ParEncoderTracks, 0, 191, {0}},
        {"braking v3 990 mm", Var::ParBrakingDistanceV3, 990, 20, {0xDE, 0x03}},
        {"braking v1 987 mm", Var::ParBrakingDistanceV1, 987, 24, {0xDB, 0x03}},
        {"door release 500 mm/s", Var::ParDoorReleaseSpeed, 500, 50, {0xF4, 0x01}},
        {"signal delay 100", Var::ParSignalDelay, 100, 180, {100}},
        {"signal change 200", Var::ParSignalChangeTime, 200, 190, {200}},
        {"stop tolerance 7", Var::ParStopTolerance, 7, 181, {7}},
        {"inertia 20000", Var::ParDriveInertia, 20000, 394, {0x20, 0x4E}},
        {"mode 2", Var::ParCalibrationMode, 2, 192, {2}},
        {"gear ratio 1000", Var::ParGearRatio, 1000, 110, {0xE8, 0x03}},
        {"car speed 4000", Var::ParCalibrationCarSpeed, 4000, 114, {0xA0, 0x0F}},
        {"learning trip 10000", Var::ParLearningTripDistance, 10000, 96, {0x10, 0x27}},
    });
}

TEST(InstallationCalibrationFields, TensRuleIsShownButNeverReRoundedOnLoad)
{
    // The expected texts use a decimal comma, which needs the German default locale for this test
    // only.
    LocaleGuard de(QLocale::German, QLocale::Germany);
    const FieldSpec* f = findField(Var::ParBrakingDistanceV3);
    ASSERT_NE(f, nullptr);
    const ParameterModel m = decoded(imageWith({{20, 2, 987}}));
    EXPECT_EQ(m.value(Var::ParBrakingDistanceV3), 987);
    EXPECT_EQ(displayText(*f, 987), QStringLiteral("98,7"));
    EXPECT_EQ(barPosition(*f, 987), 99);
    // The bar is the value over 10 with halves going to the even neighbour, so 98,5 gives 98 and
    // 97,5 gives 98.
    EXPECT_EQ(barPosition(*f, 985), 98);  // a half goes to the even neighbour
    EXPECT_EQ(barPosition(*f, 975), 98);
    EXPECT_EQ(valueFromBar(*f, 99), 990);  // what the page stores when the bar is moved

    const FieldSpec* door = findField(Var::ParDoorReleaseSpeed);
    ASSERT_NE(door, nullptr);
    // The door release speed of 10 shows as "1" with no decimals and sits at bar 1.
    EXPECT_EQ(displayText(*door, 10), QStringLiteral("1"));
    EXPECT_EQ(barPosition(*door, 10), 1);

    const FieldSpec* inertia = findField(Var::ParDriveInertia);
    ASSERT_NE(inertia, nullptr);
    // Inertia shows 1500 as "1,5" but its bar stays at 1500, unscaled.
    EXPECT_EQ(displayText(*inertia, 1500), QStringLiteral("1,5"));
    EXPECT_EQ(barPosition(*inertia, 1500), 1500);

    const FieldSpec* stop = findField(Var::ParStoppingDistanceV0);
    ASSERT_NE(stop, nullptr);
    // The stopping distance shows 200 as "20", a divisor of 10 with no decimal part.
    EXPECT_EQ(displayText(*stop, 200), QStringLiteral("20"));
}

TEST(InstallationCalibrationFields, PulseCountDecodesUnsignedAndIsReplacedOnWrite)
{
    ParameterModel m = decoded(imageWith({{92, 4, 10000}}));
    EXPECT_EQ(m.value(Var::ParCalibrationPulses), 10000);

    // A count of 2^31 and more is an unsigned 32-bit value, not an overflow.
    const ParameterImage big = imageWith({{92, 4, 0x80000000LL}});
    m = decoded(big);
    EXPECT_EQ(m.value(Var::ParCalibrationPulses), 0x80000000LL);

    // In every mode the write takes the last accepted status record's count ...
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        // Byte 192 is the calibration mode; the stored 10000 at 92 must be replaced in every mode.
        ParameterImage img = imageWith({{92, 4, 10000}, {192, 1, mode}});
        ParameterModel mm = decoded(img);
        PackInputs in;
        // Bytes 1, 2, 3, 4 are written low byte first, so they read back as 0x04030201.
        in.statusPulses = std::array<std::uint8_t, 4>{1, 2, 3, 4};
        const auto out = packed(mm, img, in);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(getLE(*out, 92, 4), 0x04030201LL);
    }
    // ... and keeps the image's bytes while no status record has been accepted.
    ParameterModel mm = decoded(big);
    mm.setValue(Var::ParCalibrationPulses, 5);  // the variable itself is never encoded
    const auto out = packed(mm, big);
    ASSERT_TRUE(out.has_value());
    // Without statusPulses the received 0x80000000 goes back, even though the variable holds 5.
    EXPECT_EQ(getLE(*out, 92, 4), 0x80000000LL);
}

TEST(InstallationCalibrationFields, OutOfFieldValueFailsThePackBeforeAnyByte)
{
    // Each value is out of its field's storage: 256 in one byte, 70000 in two bytes, -1 in an
    // unsigned field, and 300 in the one-byte mode. validateAll names the field with Overflow, and
    // packed returns nullopt before encodeAll runs, so no byte of the copy is written.
    for (auto [var, value] : {std::pair<Var, std::int64_t>{Var::ParSignalDelay, 256},
                              {Var::ParBrakingDistanceV3, 70000},
                              {Var::ParEncoderPulsesPerRev, -1},
                              {Var::ParCalibrationMode, 300}}) {
        SCOPED_TRACE(var);
        ParameterImage received = imageWith({{16, 2, 1024}, {20, 2, 990}});
        ParameterModel m = decoded(received);
        m.setValue(var, value);
        const auto failure = validateAll(m, {});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->field, QString::fromUtf8(varName(var)));
        EXPECT_EQ(failure->error.number(), ErrorNumber::Overflow);
        EXPECT_FALSE(packed(m, received).has_value());
    }
}
