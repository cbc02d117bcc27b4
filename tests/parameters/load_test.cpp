/*
 * Tests feed ParameterSet "@P" replies through the fixture's load and check what an accepted, a
 * corrupted or a truncated image does to the stored image, the model, the program flags, the
 * status view, the pages and the language. Further cases cover the language code in byte 193, how
 * the serial number reaches its three text variables, restoring the model from the stored image, a
 * 32-bit pulse count read without sign, and the mapping from tracks and kv to encoder inputs.
 */
#include "param_fakes.h"

TEST_F(ParamFixture, AcceptedSetReplacesImageAndSettlesTheFlags)
{
    // An edit marked before the load must be cleared by an accepted set.
    set.changes().markChanged(Var::ParSpeedV0);
    const ParameterImage img = sampleImage();
    load(img);
    EXPECT_FALSE(set.changes().anyPending());
    EXPECT_TRUE(set.lastLoadAccepted());
    EXPECT_EQ(set.image(), img);
    EXPECT_TRUE(ctx.state.sw.ParamsLoaded);
    EXPECT_FALSE(ctx.state.sw.ParamSetChanged);
    EXPECT_FALSE(ctx.state.req.ReadParamsRequest);
    EXPECT_EQ(status.text, "Parameter");
    EXPECT_EQ(status.back, ParameterColour::Loaded);
    EXPECT_EQ(status.fore, ParameterColour::Text);
    EXPECT_GE(blink.stopCalls, 1);
    // One accepted load refreshes the pages and sends the encoder inputs exactly once.
    EXPECT_EQ(pages.refreshes, 1);
    EXPECT_EQ(pages.inputCalls, 1);
    EXPECT_EQ(set.model().text(Var::ConverterPassword), "ABCD");
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(ParamFixture, BadSumChangesNothingButTheRedStatusAndTheRequest)
{
    load(sampleImage());
    set.model().setValue(Var::ParImageByte187, 55);
    set.changes().markChanged(Var::ParSpeedV0);  // edits pending
    const ParameterModel before = set.model();
    const ParameterImage imageBefore = set.image();
    const int refreshes = pages.refreshes;
    language.applied.clear();

    // The three edits change the byte sum by +1, +1 (byte 193 from 0 to 1) and -1, leaving it off
    // by one. Byte 193 is the language code, so the checks below also show that a refused set
    // changes no language.
    ParameterImage bad = sampleImage();
    bad.set(300, std::uint8_t(bad.at(300) + 1));  // sums to 1 modulo 256
    bad.set(193, 1);
    bad.set(192, std::uint8_t(bad.at(192) - 1));
    load(bad);

    EXPECT_FALSE(set.lastLoadAccepted());
    EXPECT_EQ(set.image(), imageBefore);
    EXPECT_EQ(set.model(), before);
    EXPECT_EQ(pages.refreshes, refreshes);
    EXPECT_TRUE(language.applied.isEmpty());
    EXPECT_EQ(ctx.state.sw.LanguageCode, 0);
    EXPECT_EQ(status.back, ParameterColour::Failed);
    EXPECT_TRUE(ctx.state.req.ReadParamsRequest);
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(ParamFixture, ShortReplyIsRefused)
{
    // left(300) keeps the two prefix bytes and only 298 image bytes, fewer than the image holds,
    // since its layout reaches byte 511.
    set.Parameter_einlesen(replyFor(sampleImage()).left(300));
    EXPECT_FALSE(set.lastLoadAccepted());
    EXPECT_FALSE(ctx.state.sw.ParamsLoaded);
    EXPECT_EQ(status.back, ParameterColour::Failed);
}

TEST_F(ParamFixture, LanguageFollowsTheSet)
{
    struct Case { int code; const char* applied; std::optional<QString> nextText; };
    const Case cases[] = {
        {1, "en", QStringLiteral("parameter")},
        {0, "de", QStringLiteral("Parameter")},
        {7, "de", QStringLiteral("Parameter")},  // German everywhere, the code kept
    };
    // Each image is loaded twice because a load's status text uses the language in force before
    // it. Only the second load therefore shows the language the first one set, and presetting the
    // text shows that the second load wrote it.
    for (const Case& c : cases) {
        ParameterImage img = sampleImage();
        img.set(193, std::uint8_t(c.code));
        // Without a fresh check byte the changed image would be refused, as in the bad-sum test.
        img.setCheckByte();
        load(img);
        EXPECT_EQ(ctx.state.sw.LanguageCode, c.code);
        EXPECT_EQ(language.applied, c.applied) << c.code;
        status.text = QStringLiteral("unchanged");
        load(img);  // the status text uses the language in force before the set
        EXPECT_EQ(status.text, c.nextText ? *c.nextText : QStringLiteral("unchanged"))
            << c.code;
    }
}

TEST_F(ParamFixture, SerialNumberRules)
{
    load(sampleImage());
    const ParameterModel& m = set.model();
    // The read and edit texts keep all eight bytes with their trailing spaces, while the box text
    // drops them.
    EXPECT_EQ(m.text(Var::SerialNumberRead), "1234    ");
    EXPECT_EQ(m.text(Var::SerialNumberBox), "1234");
    EXPECT_EQ(m.text(Var::SerialNumberEdit), "1234    ");
    EXPECT_EQ(status.statusSerial, "1234    ");

    ParameterImage other = sampleImage();
    for (int i = 0; i < 8; ++i)
        other.set(212 + i, std::uint8_t("98765432"[i]));
    other.setCheckByte();
    load(other);
    EXPECT_EQ(m.text(Var::SerialNumberRead), "98765432");
    EXPECT_EQ(m.text(Var::SerialNumberEdit), "1234    ");  // an edit already there stays
    EXPECT_EQ(status.statusSerial, "98765432");
}

TEST_F(ParamFixture, RestoreDecodesTheImageAndMarksEditsPending)
{
    load(sampleImage());
    set.model().setText(Var::ConverterPassword, "ZZZZ");
    set.model().setValue(Var::ParImageByte187, 9);
    status.statusSerial = "kept";
    set.Parameter_wiederherstellen();
    EXPECT_EQ(set.model().text(Var::ConverterPassword), "ABCD");
    EXPECT_EQ(set.model().value(Var::ParImageByte187), 9);  // only a set from outside sets it
    EXPECT_EQ(status.statusSerial, "kept");
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
    // Two refreshes: one from the load and one from the restore.
    EXPECT_EQ(pages.refreshes, 2);
}

TEST_F(ParamFixture, LoadsPulsesAsUnsigned32Bit)
{
    ParameterImage img = sampleImage();
    // Bytes 92 to 95 are read low byte first, so 0x80 in byte 95 gives 0x80000000. It must come
    // out as 2147483648, not as a negative number.
    img.set(92, 0); img.set(93, 0); img.set(94, 0); img.set(95, 0x80);
    img.setCheckByte();
    load(img);
    EXPECT_EQ(set.model().value(Var::ParCalibrationPulses), 0x80000000LL);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST(DrehgeberAnzeigeTest, InputsFollowTracksAndKv)
{
    struct Case { int tracks, kv; EncoderInputs expected; };
    // Tracks 1 or 2 give only the first input; tracks 3, or tracks 0 with kv 5, give the second
    // and third; tracks 0 with kv 0 gives the first two.
    const Case cases[] = {
        {1, 0, {true, false, false}}, {2, 50, {true, false, false}},
        {0, 5, {false, true, true}},  {3, 0, {false, true, true}},
        {0, 0, {true, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drehgeber_Anzeige(c.tracks, c.kv), c.expected) << c.tracks << "/" << c.kv;
}
