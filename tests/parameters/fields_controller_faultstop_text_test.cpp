// Speed-controller, fault-stop and modem-text fields: clamps of fields held in byte variables,
// the start torques, the fault-stop bits, byte 189 kept as stored and untouched bytes.
#include "parameters/field_codec_fixture.h"

#include "common/win1252.h"

// Each case stores one value in an all-zero image, decodes it, and where a written-back value is
// given, packs and reads the same bytes again. That makes a clamped load also what the next write
// sends.
TEST(ControllerFaultStopTextFields, DecodeClampsAndWritesBackTheClampedValue)
{
    // Start torques are signed two-byte values limited to ±100. 65436 is -100 and 0xFFFB is -5,
    // and both go back in their two's complement form. Out-of-limit values (101, 65435 = -101,
    // 30000) decode to 0 and are not clamped. A byte 176 of 0xFF sets four flags and is rebuilt as
    // 0x87, so only bits 0, 1, 2 and 7 are known. 0x78 holds none of them. At 178 only bit 1
    // (0x02) is overspeed. Byte 189 keeps 2 instead of limiting it to 0 or 1.
    runDecodeCases({
        {"Kp 150 -> 100", {360, 1, 150}, Var::ParSpeedCtrlKp, 100, 100},
        {"Ki 0 -> 2", {362, 2, 0}, Var::ParSpeedCtrlKi, 2, 2},
        {"Ki 1 -> 2", {362, 2, 1}, Var::ParSpeedCtrlKi, 2, 2},
        {"Ki 300 stays", {362, 2, 300}, Var::ParSpeedCtrlKi, 300, 300},
        {"Ki 1001 -> 1000", {362, 2, 1001}, Var::ParSpeedCtrlKi, 1000, 1000},
        {"Kd 101 -> 100", {364, 1, 101}, Var::ParSpeedCtrlKd, 100, 100},
        {"jerk 255 -> 100", {400, 1, 255}, Var::ParSpeedCtrlJerk, 100, 100},
        {"friction 200 -> 100", {402, 1, 200}, Var::ParSpeedCtrlFriction, 100, 100},
        {"Kt 0 -> 2", {366, 2, 0}, Var::ParSpeedCtrlKt, 2, 2},
        {"i-limit 101 -> 100", {368, 1, 101}, Var::ParSpeedCtrlILimit, 100, 100},
        {"start Kp 101 -> 100", {412, 1, 101}, Var::ParStartKp, 100, 100},
        {"start Ki 40000 -> 1000", {414, 2, 40000}, Var::ParStartKi, 1000, 1000},
        {"up torque 100", {350, 2, 100}, Var::ParStartTorqueUp, 100, 100},
        {"up torque 65436 -> -100", {350, 2, 65436}, Var::ParStartTorqueUp, -100, 65436},
        {"up torque FB FF -> -5", {350, 2, 0xFFFB}, Var::ParStartTorqueUp, -5, 0xFFFB},
        {"up torque copy -5", {350, 2, 0xFFFB}, Var::ParStartTorqueUpSigned, -5, 0xFFFB},
        {"up torque 101 -> 0", {350, 2, 101}, Var::ParStartTorqueUp, 0, 0},
        {"up torque 65435 -> 0", {350, 2, 65435}, Var::ParStartTorqueUp, 0, 0},
        {"up torque 30000 -> 0", {350, 2, 30000}, Var::ParStartTorqueUp, 0, 0},
        {"down torque 200 -> 0", {352, 2, 200}, Var::ParStartTorqueDown, 0, 0},
        {"down torque copy 200 -> 0", {352, 2, 200}, Var::ParStartTorqueDownSigned, 0, 0},
        {"flux boost 150 -> 100", {406, 1, 150}, Var::ParFluxBoostF0, 100, 100},
        {"sensorless Kv 300 -> 100", {452, 2, 300}, Var::ParSensorlessKv, 100, 100},
        {"sensorless Kd 65535 -> 100", {454, 2, 65535}, Var::ParSensorlessKd, 100, 100},
        {"sensorless jerk 101 -> 100", {456, 2, 101}, Var::ParSensorlessJerk, 100, 100},
        {"sensorless flux 256 -> 100", {458, 2, 256}, Var::ParSensorlessFluxBoost, 100, 100},
        {"176 = FF: too slow", {176, 1, 0xFF}, Var::ParStopTooSlow, 1, 0x87},
        {"176 = FF: too fast", {176, 1, 0xFF}, Var::ParStopTooFast, 1, 0x87},
        {"176 = FF: decel control", {176, 1, 0xFF}, Var::ParStopDecelControl, 1, 0x87},
        {"176 = FF: start time", {176, 1, 0xFF}, Var::ParStopStartTimeExceeded, 1, 0x87},
        {"176 = 78: none known", {176, 1, 0x78}, Var::ParStopTooSlow, 0, 0x00},
        {"178 = FF: overspeed", {178, 1, 0xFF}, Var::ParStopOverspeed, 1, 0x02},
        {"178 = FD: overspeed clear", {178, 1, 0xFD}, Var::ParStopOverspeed, 0, 0x00},
        {"189 = 2 kept", {189, 1, 2}, Var::ParStopOnAnyFault, 2, 2},
        {"189 = 1", {189, 1, 1}, Var::ParStopOnAnyFault, 1, 1},
    });
}

TEST(ControllerFaultStopTextFields, EncodeTorquesBitsAndTwoByteFieldsOfByteValues)
{
    // The received image is filled with 0xA5, so every expected byte must come from the variable.
    // -5 and its stored form 65531 both encode as FB FF. Byte-held values go into two-byte fields
    // with a high byte of 0. Overspeed 2 gives 0x00 because only exactly 1 sets the bit.
    runEncodeCases({
        {"up torque -5", Var::ParStartTorqueUp, -5, 350, {0xFB, 0xFF}},
        {"up torque stored form", Var::ParStartTorqueUp, 65531, 350, {0xFB, 0xFF}},
        {"down torque -100", Var::ParStartTorqueDown, -100, 352, {0x9C, 0xFF}},
        {"down torque 100", Var::ParStartTorqueDown, 100, 352, {100, 0}},
        {"sensorless Kv 100, high byte 0", Var::ParSensorlessKv, 100, 452, {100, 0}},
        {"Ki 1000", Var::ParSpeedCtrlKi, 1000, 362, {0xE8, 0x03}},
        {"Kp 100", Var::ParSpeedCtrlKp, 100, 360, {100}},
        {"189 = 7 unchanged", Var::ParStopOnAnyFault, 7, 189, {7}},
        {"overspeed counts only as 1", Var::ParStopOverspeed, 2, 178, {0x00}},
    });
}

TEST(ControllerFaultStopTextFields, BytesReadForNothingGoBackAsReceived)
{
    // 177 and 179 lie between the two fault-stop bytes and belong to no bit. Both get markers that
    // must survive the pack.
    ParameterImage img = imageWith({{177, 1, 0xAB}, {179, 1, 0xCD}, {176, 1, 0xFF},
                                    {178, 1, 0xFF}});
    // These are the high neighbours of the one-byte fields at 360, 364, 368, 400, 402, 406 and
    // 412. Each holds its own offset, so a stray write there would show.
    for (int b : {361, 365, 369, 401, 403, 407, 413})
        img.set(b, std::uint8_t(b));
    ParameterModel m = decoded(img);
    m.setValue(Var::ParStopTooFast, 0);
    const auto out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    // 0x87 less the too-fast bit (0x02) gives 0x85; the other three flags stay set.
    EXPECT_EQ(out->at(176), 0x85);
    EXPECT_EQ(out->at(177), 0xAB);
    // Every unknown bit of the received 0xFF is dropped; only overspeed (0x02) is rebuilt.
    EXPECT_EQ(out->at(178), 0x02);
    EXPECT_EQ(out->at(179), 0xCD);
    for (int b : {361, 365, 369, 401, 403, 407, 413})
        EXPECT_EQ(out->at(b), std::uint8_t(b)) << b;
}

TEST(ControllerFaultStopTextFields, ModemStringsDecodeUntrimmedAndAreNotEncoded)
{
    ParameterImage img;
    // Three 16-byte strings follow one another at 240, 256 and 272.
    const QByteArray init = QByteArray("ATZ") + QByteArray(13, ' ');
    for (int i = 0; i < 16; ++i) {
        img.set(240 + i, std::uint8_t(init[i]));
        img.set(256 + i, std::uint8_t(0xE4));  // "ä" in the ANSI code page
        img.set(272 + i, 0);
    }
    ParameterModel m = decoded(img);
    EXPECT_EQ(m.text(Var::ParModemInitString), QStringLiteral("ATZ             "));
    // Byte 0xE4 maps to the character U+00E4, one for one.
    EXPECT_EQ(m.text(Var::ParModemDialString), QString(16, QChar(0xE4)));
    // Zero bytes stay as 16 NUL characters; the string is not cut at the first zero.
    EXPECT_EQ(m.text(Var::ParModemPhoneNumber), QString(16, QChar(0)));

    // The modem page writes the image itself; the packer leaves these bytes alone even when
    // the variables differ.
    m.setText(Var::ParModemInitString, QStringLiteral("ATDT"));
    const auto out = packed(m, img);
    ASSERT_TRUE(out.has_value());
    // All 48 bytes of the three strings are checked, from 240 up to 287.
    for (int i = 240; i < 288; ++i)
        EXPECT_EQ(out->at(i), img.at(i)) << i;
}

TEST(ControllerFaultStopTextFields, DisplayOfTheStartTorque)
{
    const FieldSpec* up = findField(Var::ParStartTorqueUp);
    ASSERT_NE(up, nullptr);
    // The start torque bar is the value + 100, running from 0 at -100 to 200 at 100; valueFromBar
    // undoes this.
    EXPECT_EQ(barPosition(*up, -5), 95);
    EXPECT_EQ(barPosition(*up, 100), 200);
    EXPECT_EQ(barPosition(*up, -100), 0);
    EXPECT_EQ(barPosition(*up, 0), 100);
    EXPECT_EQ(displayText(*up, -5), QStringLiteral("-5"));
    EXPECT_EQ(valueFromBar(*up, 95), -5);
    const FieldSpec* kt = findField(Var::ParSpeedCtrlKt);
    ASSERT_NE(kt, nullptr);
    // The Kt row carries a form; its name is what ties the field to a page.
    ASSERT_TRUE(kt->form);
    EXPECT_EQ(kt->form->name(), QStringLiteral("Form_KSM_Sonstiges"));
}
