// Motor data and device page fields: clamps, the rated speed's moving bound, the synchronous
// speed written on every pack, the signed brake offsets and the bit byte 172 / bit 420.
#include "parameters/field_codec_fixture.h"

// Each row gives a name, the image entry {offset, width, raw value}, the variable, the value it
// must load as and the value expected back in the image, so each clamped field is checked both on
// load and on write.
TEST(MotorDeviceFields, DecodeClampsAndWritesBackTheClampedValue)
{
    // The brake offsets are 16-bit two's complement: 0xFC18 is 64536, and 64536 − 65536 = −1000,
    // which loads as −1000 and goes back unchanged. A value beyond ±1000 on either side, such as
    // 1001 or 64535 (−1001), loads as 0 instead of the limit. Byte 172 carries four flags in bits
    // 0 to 3: 0xF5 sets bits 0 and 2 and clears bits 1 and 3, and its upper bits go back as 0,
    // hence 0x05. Byte 420 keeps only bit 0, so 0xFE loads clear and returns 0.
    runDecodeCases({
        {"rated power 0 -> 100", {492, 2, 0}, Var::ParRatedPower, 100, 100},
        {"rated power 20001 -> 20000", {492, 2, 20001}, Var::ParRatedPower, 20000, 20000},
        {"voltage 601 -> 600", {422, 2, 601}, Var::ParRatedVoltage, 600, 600},
        {"current 9 -> 10", {424, 2, 9}, Var::ParRatedCurrent, 10, 10},
        {"power factor 100 -> 99", {430, 2, 100}, Var::ParRatedPowerFactor, 99, 99},
        {"power factor 49 -> 50", {430, 2, 49}, Var::ParRatedPowerFactor, 50, 50},
        {"frequency 0 -> 10", {426, 1, 0}, Var::ParRatedFrequency, 10, 10},
        {"frequency 255 -> 100", {426, 1, 255}, Var::ParRatedFrequency, 100, 100},
        {"pole pairs 0 -> 1", {374, 1, 0}, Var::ParPolePairs, 1, 1},
        {"pole pairs 17 -> 16", {374, 1, 17}, Var::ParPolePairs, 16, 16},
        {"stator 5 -> 10", {340, 2, 5}, Var::ParStatorResistance, 10, 10},
        {"rotor 10001 -> 10000", {342, 2, 10001}, Var::ParRotorResistance, 10000, 10000},
        {"Lm 32001 -> 32000", {344, 2, 32001}, Var::ParMainInductance, 32000, 32000},
        {"Ls 9 -> 10", {346, 2, 9}, Var::ParStatorInductance, 10, 10},
        {"Lr 65535 -> 32000", {348, 2, 65535}, Var::ParRotorInductance, 32000, 32000},
        {"flux 4001 -> 4000", {354, 2, 4001}, Var::ParExcitationFlux, 4000, 4000},
        {"overspeed 4501 -> 4500", {46, 2, 4501}, Var::ParOverspeedLimit, 4500, 4500},
        {"overspeed 1005 stays", {46, 2, 1005}, Var::ParOverspeedLimit, 1005, 1005},
        {"speed deviation 0 -> 10", {48, 2, 0}, Var::ParMaxSpeedDeviation, 10, 10},
        {"speed deviation 1001 -> 1000", {48, 2, 1001}, Var::ParMaxSpeedDeviation, 1000, 1000},
        {"decel control 5000 -> 4500", {44, 2, 5000}, Var::ParDecelControlSpeed, 4500, 4500},
        {"brake release 18 FC -> -1000", {70, 2, 0xFC18}, Var::ParBrakeReleaseOffset, -1000,
         0xFC18},
        {"brake release FF FF -> -1", {70, 2, 0xFFFF}, Var::ParBrakeReleaseOffset, -1, 0xFFFF},
        {"brake release E8 03 -> 1000", {70, 2, 1000}, Var::ParBrakeReleaseOffset, 1000, 1000},
        {"brake release 1001 -> 0", {70, 2, 1001}, Var::ParBrakeReleaseOffset, 0, 0},
        {"brake release 64535 -> 0", {70, 2, 64535}, Var::ParBrakeReleaseOffset, 0, 0},
        {"brake apply 17 FC -> 0", {72, 2, 0xFC17}, Var::ParBrakeApplyOffset, 0, 0},
        {"brake apply FF FF copy -1", {72, 2, 0xFFFF}, Var::ParBrakeApplyOffsetSigned, -1, 0xFFFF},
        {"switching 3999 -> 4000", {390, 2, 3999}, Var::ParMaxSwitchingFreq, 4000, 4000},
        {"switching at I 16001 -> 16000", {392, 2, 16001}, Var::ParSwitchingFreqAtRatedCurrent,
         16000, 16000},
        {"interval 5 -> 10 ms", {68, 2, 5}, Var::ParTripRecordInterval, 10, 10},
        {"interval 55 stays", {68, 2, 55}, Var::ParTripRecordInterval, 55, 55},
        {"interval 101 -> 100", {68, 2, 101}, Var::ParTripRecordInterval, 100, 100},
        {"trip mode 7 -> 0", {182, 1, 7}, Var::ParTripRecordMode, 0, 0},
        {"trip mode 3 kept", {182, 1, 3}, Var::ParTripRecordMode, 3, 3},
        {"172 = F5: door relay", {172, 1, 0xF5}, Var::ParInvertDoorRelay, 1, 0x05},
        {"172 = F5: tacho clear", {172, 1, 0xF5}, Var::ParInvertTachoDirection, 0, 0x05},
        {"172 = F5: direction", {172, 1, 0xF5}, Var::ParInvertMotorDirection, 1, 0x05},
        {"172 = F5: correction clear", {172, 1, 0xF5}, Var::ParInvertCorrectionSignal, 0, 0x05},
        {"172 = 08: correction", {172, 1, 0x08}, Var::ParInvertCorrectionSignal, 1, 0x08},
        {"420 = FE: compute clear", {420, 1, 0xFE}, Var::ParComputeEquivalentData, 0, 0},
        {"420 = FF: compute set", {420, 1, 0xFF}, Var::ParComputeEquivalentData, 1, 1},
    });
}

// The rated speed's upper bound is the synchronous speed, 60 × frequency ÷ pole pairs, taken from
// the image being loaded, which is passed as the second argument of runDecodeCases. A larger rated
// speed loads as that bound, and 60 × 10 ÷ 7 = 85.7 is shown as 86. The sync speed row expects
// nothing back at 428; its bytes are checked by the pack below.
TEST(MotorDeviceFields, RatedSpeedIsBoundBySynchronousSpeedOfTheLoadedMotor)
{
    // 50 Hz, 2 pole pairs: 1500 1/min; bytes 18-19 are rewritten whatever they held.
    runDecodeCases({{"1600 -> 1500", {428, 2, 1600}, Var::ParRatedSpeed, 1500, 1500},
                    {"1450 stays", {428, 2, 1450}, Var::ParRatedSpeed, 1450, 1450},
                    {"sync speed", {428, 2, 1450}, Var::ParSyncSpeed, 1500, std::nullopt}},
                   {{426, 1, 50}, {374, 1, 2}, {18, 2, 0x1234}});
    // The same image is packed, so 1500 = 0x05DC must appear least significant first: 0xDC in byte
    // 18 and 0x05 in byte 19, replacing the 0x1234 that was loaded.
    ParameterImage img = imageWith({{426, 1, 50}, {374, 1, 2}, {18, 2, 0x1234}, {428, 2, 1600}});
    ParameterModel m = decoded(img);
    const auto out = packed(m, img);
    // ASSERT rather than EXPECT, because the checks below dereference the optional.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->at(18), 0xDC);
    EXPECT_EQ(out->at(19), 0x05);

    // 10 Hz and 7 pole pairs: 86 1/min, below the bar's Min of 100. Every stored value loads
    // as the synchronous speed, so the written set loads the same again.
    runDecodeCases({{"50 -> 86", {428, 2, 50}, Var::ParRatedSpeed, 86, 86},
                    {"86 stays", {428, 2, 86}, Var::ParRatedSpeed, 86, 86},
                    {"100 -> 86", {428, 2, 100}, Var::ParRatedSpeed, 86, 86},
                    {"5000 -> 86", {428, 2, 5000}, Var::ParRatedSpeed, 86, 86}},
                   {{426, 1, 10}, {374, 1, 7}});
    // The frequency and pole pairs are clamped before they bound the rated speed: 0 Hz and
    // 0 pole pairs load as 10 Hz and 1 pole pair, 600 1/min.
    runDecodeCases({{"7000 -> 600", {428, 2, 7000}, Var::ParRatedSpeed, 600, 600}});
    // 100 Hz, 1 pole pair: the design Max of 6000.
    runDecodeCases({{"6001 -> 6000", {428, 2, 6001}, Var::ParRatedSpeed, 6000, 6000}},
                   {{426, 1, 100}, {374, 1, 1}});
}

// Each row sets one variable and expects these bytes at the offset, least significant first. −200
// goes out as 65536 − 200 = 65336 = 0xFF38, which is bytes 38 FF, and 7500 = 0x1D4C is bytes 4C
// 1D.
TEST(MotorDeviceFields, EncodeSignedOffsetsBitsAndSyncSpeed)
{
    // ParBrakeApplyOffset is held in its stored 0–65535 form and written as it is. Only the value
    // 1 sets bit 0 of byte 420, and tacho is bit 1 of byte 172, which gives 0x07.
    runEncodeCases({
        {"release -1", Var::ParBrakeReleaseOffset, -1, 70, {0xFF, 0xFF}},
        {"release -200", Var::ParBrakeReleaseOffset, -200, 70, {0x38, 0xFF}},
        {"release -1000", Var::ParBrakeReleaseOffset, -1000, 70, {0x18, 0xFC}},
        {"release +1000", Var::ParBrakeReleaseOffset, 1000, 70, {0xE8, 0x03}},
        {"apply 0", Var::ParBrakeApplyOffset, 0, 72, {0x00, 0x00}},
        {"apply held in stored form", Var::ParBrakeApplyOffset, 65535, 72, {0xFF, 0xFF}},
        {"sync speed 1500", Var::ParSyncSpeed, 1500, 18, {0xDC, 0x05}},
        {"rated power 7500", Var::ParRatedPower, 7500, 492, {0x4C, 0x1D}},
        {"frequency 50", Var::ParRatedFrequency, 50, 426, {50}},
        {"interval 60", Var::ParTripRecordInterval, 60, 68, {60, 0}},
        {"trip mode 2", Var::ParTripRecordMode, 2, 182, {2}},
        {"compute 1 alone in 420", Var::ParComputeEquivalentData, 1, 420, {0x01}},
        {"compute 2 counts as clear", Var::ParComputeEquivalentData, 2, 420, {0x00}},
        // The received A5 sets bits 0 and 2 (and unknown bits 5 and 7, which go out as 0).
        {"tacho added to 172", Var::ParInvertTachoDirection, 1, 172, {0x07}},
    });
}

// Packing twice from one model must give the same bytes and leave −1 in the model, so the pack
// does not store the signed value back into the model in its 65535 form.
TEST(MotorDeviceFields, SecondPackOfANegativeOffsetSendsTheSameBytes)
{
    ParameterImage img;
    ParameterModel m = decoded(img);
    m.setValue(Var::ParBrakeReleaseOffset, -1);
    const auto first = packed(m, img);
    const auto second = packed(m, img);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    // The model still holds −1, not 65535, after both packs.
    EXPECT_EQ(m.value(Var::ParBrakeReleaseOffset), -1);
}

TEST(MotorDeviceFields, DisplayAndBarPositionsOfTheIrregularScales)
{
    // English (US) makes the decimal separator a point for this test.
    LocaleGuard en(QLocale::English, QLocale::UnitedStates);
    const FieldSpec* pf = findField(Var::ParRatedPowerFactor);
    const FieldSpec* over = findField(Var::ParOverspeedLimit);
    const FieldSpec* interval = findField(Var::ParTripRecordInterval);
    const FieldSpec* brake = findField(Var::ParBrakeReleaseOffset);
    const FieldSpec* power = findField(Var::ParRatedPower);
    // ASSERT so that the dereferences below never meet a null spec.
    ASSERT_TRUE(pf && over && interval && brake && power);
    // The power factor and the rated power are shown in hundredths with no trailing zeros: 99
    // gives 0.99 and 100 gives 1.
    EXPECT_EQ(displayText(*pf, 99), QStringLiteral("0.99"));
    EXPECT_EQ(displayText(*power, 100), QStringLiteral("1"));
    // The overspeed bar is the value in tenths, rounded half to even: 1005 gives 100.5, which
    // becomes 100, and 1015 gives 101.5, which becomes 102.
    EXPECT_EQ(barPosition(*over, 1005), 100);
    EXPECT_EQ(barPosition(*over, 1015), 102);
    EXPECT_EQ(displayText(*over, 1005), QStringLiteral("100.5"));
    // The interval bar moves in steps of 10, rounding half to even: 55 gives 5.5, which becomes 6,
    // and 65 gives 6.5, which also becomes 6. Bar position 6 maps back to 60.
    EXPECT_EQ(barPosition(*interval, 55), 6);
    EXPECT_EQ(barPosition(*interval, 65), 6);
    EXPECT_EQ(displayText(*interval, 55), QStringLiteral("55"));  // ms, not divided
    EXPECT_EQ(valueFromBar(*interval, 6), 60);
    // The brake bar is the offset plus 1000: −1000 gives 0, −1 gives 999 and 1000 gives 2000.
    EXPECT_EQ(barPosition(*brake, -1000), 0);
    EXPECT_EQ(barPosition(*brake, -1), 999);
    EXPECT_EQ(barPosition(*brake, 1000), 2000);
    EXPECT_EQ(displayText(*brake, -1), QStringLiteral("-1"));
}
