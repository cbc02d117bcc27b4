/*
 * Exercises Parameter_übernehmen, which packs the loaded parameter set and the model's edits into
 * a 516-byte send frame: 'A', 'p', the sequence number, a mark byte, then the 512 image bytes.
 * ParamFixture supplies ctx, set, reporter, load and sampleImage, and a set must be loaded and
 * accepted first. A successful pack replaces the image with the payload, records the sent sequence
 * number and marks the line busy. A failed pack returns no frame, shows one box and changes none
 * of these.
 */
#include "param_fakes.h"

namespace {
// Adds the payload bytes from index 4 on, past the four header bytes, modulo 256; a frame with a
// correct check byte sums to 0.
int frameSum(const QByteArray& frame)
{
    int s = 0;
    for (int i = 4; i < frame.size(); ++i)
        s += static_cast<unsigned char>(frame[i]);
    return s % 256;
}
// A 37-byte record starting '@Y' with the four pulse bytes at 18 to 21 and zeros elsewhere.
QByteArray statusRecordWithPulses(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    QByteArray r(37, '\0');
    r[0] = '@';
    r[1] = 'Y';
    r[18] = char(a); r[19] = char(b); r[20] = char(c); r[21] = char(d);
    return r;
}
}

TEST_F(ParamFixture, WriteFrameByteByByte)
{
    ParameterImage img = sampleImage();
    img.set(0, 0x5A);    // carried bytes go back as received
    img.set(500, 0x33);
    // The 9s loaded at 187 and 188 come out as 2 and 100, so unlike bytes 0 and 500 these are not
    // carried through unchanged.
    img.set(187, 9);
    img.set(188, 9);
    img.setCheckByte();
    load(img);
    ctx.state.confirm.NextSequenceNumber = 8;
    set.model().setText(Var::SerialNumberBox, "4711");
    set.model().setValue(Var::ParSyncSpeed, 1500);

    const std::optional<QByteArray> frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    const QByteArray f = *frame;
    ASSERT_EQ(f.size(), 516);
    EXPECT_EQ(f[0], 'A');
    EXPECT_EQ(f[1], 'p');
    EXPECT_EQ(static_cast<unsigned char>(f[2]), 8);
    EXPECT_EQ(f[3], ' ');
    EXPECT_EQ(ctx.state.confirm.SentSequenceNumber, 8);
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 0]), 0x5A);
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 500]), 0x33);
    // 1500 is 0x05DC, written low byte first at payload bytes 18 and 19.
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 18]), 0xDC);  // 1500
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 19]), 0x05);
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 187]), 2);
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 188]), 100);
    // Text fields are padded with spaces to their width: 8 bytes for the serial number at 212.
    EXPECT_EQ(f.mid(4 + 212, 8), "4711    ");
    EXPECT_EQ(f.mid(4 + 220, 4), "ABCD");
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 193]), 0);
    EXPECT_EQ(static_cast<unsigned char>(f[8]), set.image().at(4));  // check byte at frame 8
    EXPECT_EQ(frameSum(f), 0);
    EXPECT_EQ(f.mid(4), set.image().toByteArray());
    EXPECT_EQ(set.model().text(Var::SerialNumberRead), "4711");
    EXPECT_TRUE(ctx.state.sw.CommBusy);
}

TEST_F(ParamFixture, SerialNumberMarkGoesOutOnce)
{
    load(sampleImage());
    // A set mark turns byte 3 into '*' for one frame and is cleared by that send.
    ctx.state.confirm.WriteSerialNumber = 1;
    std::optional<QByteArray> frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[3], '*');
    EXPECT_EQ(ctx.state.confirm.WriteSerialNumber, 0);
    frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[3], ' ');
}

TEST_F(ParamFixture, LanguageAndInstallationTextComeFromTheProgram)
{
    ParameterImage img = sampleImage();
    img.set(193, 7);
    img.setCheckByte();
    load(img);
    set.model().setText(Var::InstallationTextBox, "HAUS_3");
    const std::optional<QByteArray> frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    const QByteArray f = *frame;
    EXPECT_EQ(static_cast<unsigned char>(f[4 + 193]), 7);  // an unknown code goes back
    // The installation text fills 16 space-padded bytes at 224 and is copied back into the model's
    // read-back field.
    EXPECT_EQ(f.mid(4 + 224, 16), "HAUS_3          ");
    EXPECT_EQ(set.model().text(Var::ParInstallationText), "HAUS_3");
}

TEST_F(ParamFixture, PulsesOnlyFromAStatusRecordThatPassed)
{
    ParameterImage img = sampleImage();
    img.set(92, 1); img.set(93, 2); img.set(94, 3); img.set(95, 4);
    img.setCheckByte();
    load(img);
    std::optional<QByteArray> frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->mid(4 + 92, 4), QByteArray("\x01\x02\x03\x04"));

    set.takeStatusPulses(statusRecordWithPulses(0x10, 0x27, 0, 0));
    // The short record comes after the good one and must not undo it: the frame carries 0x10 0x27
    // 0 0.
    set.takeStatusPulses(QByteArray(10, 'x'));  // too short: ignored
    frame = set.Parameter_übernehmen();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->mid(4 + 92, 4), QByteArray("\x10\x27\x00\x00", 4));
}

TEST_F(ParamFixture, NoFrameWithoutAnAcceptedSet)
{
    EXPECT_FALSE(set.Parameter_übernehmen());   // no frame: nothing can go out
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, "Kein Parametersatz geladen - nichts gesendet !");
    EXPECT_FALSE(ctx.state.sw.CommBusy);

    ParameterImage bad = sampleImage();
    // Raising byte 4, the check byte, breaks the sum, so load refuses the set.
    bad.set(4, std::uint8_t(bad.at(4) + 1));
    load(bad);  // a refused set is no accepted set either
    EXPECT_FALSE(set.Parameter_übernehmen());
}

TEST_F(ParamFixture, AFieldThatDoesNotFitStopsThePackBeforeAnyByte)
{
    load(sampleImage());
    ctx.state.confirm.NextSequenceNumber = 3;
    ctx.state.confirm.SentSequenceNumber = 2;
    ctx.state.confirm.WriteSerialNumber = 1;
    const ParameterImage before = set.image();
    set.model().setText(Var::InstallationTextBox, "NEU");
    // 70000 exceeds the 65535 that two bytes hold, so packing fails before any byte is written,
    // and the installation text set just above never reaches the image.
    set.model().setValue(Var::ParSyncSpeed, 70000);

    EXPECT_FALSE(set.Parameter_übernehmen());   // no frame: nothing can go out
    EXPECT_EQ(set.image(), before);
    EXPECT_EQ(ctx.state.confirm.SentSequenceNumber, 2);
    EXPECT_EQ(ctx.state.confirm.WriteSerialNumber, 1);
    EXPECT_FALSE(ctx.state.sw.CommBusy);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, "Modul Parameter übernehmen");
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Parameter übernehmen\r\n6\r\n"));
    EXPECT_TRUE(reporter.boxes[0].text.contains("ParSyncSpeed"));
}
