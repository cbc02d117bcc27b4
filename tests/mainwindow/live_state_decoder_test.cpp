/*
 * Drives LiveStatus, the decoder of the controller's live-state records, with raw byte records and
 * checks what it leaves in the status display, in the program state and in the fake main window.
 * Each test builds a StateBytes record and writes fields at fixed byte offsets. feed hands the
 * record to Statusanzeige_aktualisieren, and the test reads the boxes, tooltips, colours and flags
 * back. The fixture shares one ProgramState between the decoder and the test, so language, online
 * state, trip flag and colours set on st act on the next record. FakePorts stands in for the main
 * window and the recording settings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/live_status.h"
#include "status_test_support.h"

namespace {
// Members are built in declaration order, so st and fakes exist before ls takes them in its
// constructor; ls must stay declared after both.
struct LiveStateFixture : ::testing::Test {
    ProgramState st;
    FakePorts fakes;
    LiveStatus ls{st, fakes.ports()};

    // Loads the standard palette so the recording field's expected colours can be compared against
    // st.colours.
    LiveStateFixture() { st.colours.setStandard(); }

    void feed(const StateBytes& s)
    {
        // Only the raw bytes reach the decoder, as they would from a received record.
        ls.Statusanzeige_aktualisieren(s.b);
    }
    QString box(const QString& name) const
    {
        // box is const, but display() is reached through a non-const LiveStatus, hence the cast;
        // the text is what the box holds after the last record.
        return const_cast<LiveStatus&>(ls).display().text(name);
    }
    QString tip(const QString& name)
    {
        // toolTipsSetNow lists only the tooltips the last record wrote, so a missing key means
        // that box's tooltip was left as it was.
        return ls.display().toolTipsSetNow().value(name);
    }
};

// One number field: what labels the SCOPED_TRACE, set writes the raw field into the record, and
// english and german are the texts expected under the two locales.
struct NumberRow {
    const char* what;
    std::function<void(StateBytes&)> set;
    QString box;
    const char* english;
    const char* german;
};

// Worked values: an unsigned 65535 at v-Ist shows -0.001, so the field is read as signed (-1) and
// divided by 1000, while v-Soll's 60000 shows 60, read unsigned with trailing zeros dropped. cos
// phi 65486 is -50, shown as -0.5, and f-Takt 16001 is capped at 16000. For P, 400 V, 10 A and cos
// phi 0.85 give √3·400·10·0.85 ≈ 5889 W, shown as 5.9, and a zero voltage still shows one decimal.
const NumberRow numberRows[] = {
    {"v-Ist", [](StateBytes& s) { s.u16(30, 1500); }, StatusBox::vIst, "1.5", "1,5"},
    {"v-Ist signed", [](StateBytes& s) { s.u16(30, 65535); }, StatusBox::vIst, "-0.001", "-0,001"},
    {"v-Ist 32767", [](StateBytes& s) { s.u16(30, 32767); }, StatusBox::vIst, "32.767", "32,767"},
    {"v-Soll", [](StateBytes& s) { s.u16(38, 1234); }, StatusBox::vSoll, "1.234", "1,234"},
    {"v-Soll whole", [](StateBytes& s) { s.u16(38, 60000); }, StatusBox::vSoll, "60", "60"},
    {"n", [](StateBytes& s) { s.u16(36, 1450); }, StatusBox::Drehzahl, "1450", "1450"},
    {"distance", [](StateBytes& s) { s.u16(10, 12345); }, StatusBox::Strecke, "12.345", "12,345"},
    {"U", [](StateBytes& s) { s.u16(42, 400); }, StatusBox::UNenn, "400", "400"},
    {"I", [](StateBytes& s) { s.u16(44, 65535); }, StatusBox::INenn, "65535", "65535"},
    {"f-D", [](StateBytes& s) { s.u16(46, 50); }, StatusBox::fDrehfeld, "50", "50"},
    {"f-s", [](StateBytes& s) { s.u16(48, 25); }, StatusBox::fSchlupf, "2.5", "2,5"},
    {"f-s negative", [](StateBytes& s) { s.u16(48, 65535); }, StatusBox::fSchlupf, "-0.1", "-0,1"},
    {"f-Takt", [](StateBytes& s) { s.u16(54, 15999); }, StatusBox::fTakt, "15999", "15999"},
    {"f-Takt limit", [](StateBytes& s) { s.u16(54, 16001); }, StatusBox::fTakt, "16000", "16000"},
    {"cos phi", [](StateBytes& s) { s.u16(56, 85); }, StatusBox::cosphi, "0.85", "0,85"},
    {"cos phi negative", [](StateBytes& s) { s.u16(56, 65486); }, StatusBox::cosphi, "-0.5", "-0,5"},
    {"P from U, I, cos phi",
     [](StateBytes& s) { s.u16(42, 400).u16(44, 10).u16(56, 85); }, StatusBox::PMotor, "5.9", "5,9"},
    {"P whole", [](StateBytes& s) { s.u16(42, 0); }, StatusBox::PMotor, "0.0", "0,0"},
    {"fault code", [](StateBytes& s) { s.byte(26, 37); }, StatusBox::Zustand, "37", "37"},
};
}

TEST_F(LiveStateFixture, NumberFieldsInEnglishAndGermanLocale)
{
    // Every row is fed under both locales, so only the decimal separator may change, with no
    // thousands grouping either way (1450, 15999, 65535).
    for (const auto& row : numberRows) {
        SCOPED_TRACE(row.what);
        StateBytes s;
        // A fresh record per row, so no earlier row's bytes carry over.
        row.set(s);
        {
            // The record is fed again inside each guard's block, so its texts are formatted under
            // that locale.
            LocaleGuard g(QLocale::English, QLocale::UnitedStates);
            feed(s);
            EXPECT_EQ(box(row.box), QString::fromUtf8(row.english));
        }
        {
            LocaleGuard g(QLocale::German, QLocale::Germany);
            feed(s);
            EXPECT_EQ(box(row.box), QString::fromUtf8(row.german));
        }
    }
}

TEST_F(LiveStateFixture, ShortOrLongRecordIsIgnored)
{
    // Phase 48 starts a trip, giving a known state that the rejected records must leave alone.
    StateBytes s;
    s.byte(32, 48);
    feed(s);
    ASSERT_TRUE(st.sw.TripActive);
    // Records of 57 and 59 bytes are dropped whole: neither the trip flag nor the phase text
    // changes, although an accepted all-zero record would end the trip with phase 0.
    ls.Statusanzeige_aktualisieren(QByteArray(57, '\0'));
    ls.Statusanzeige_aktualisieren(QByteArray(59, '\0'));
    EXPECT_TRUE(st.sw.TripActive);
    EXPECT_EQ(fakes.main.phaseText, QStringLiteral("Fahrt"));
}

TEST_F(LiveStateFixture, PhaseTextAndRunningTrip)
{
    StateBytes s;
    s.byte(32, 48);
    // Phase 48 gives "Fahrt" in German and marks the trip; the parameter label follows the same
    // language.
    feed(s);
    EXPECT_EQ(fakes.main.phaseText, QStringLiteral("Fahrt"));
    EXPECT_TRUE(st.sw.TripActive);
    EXPECT_EQ(fakes.main.parameterText, QStringLiteral("Parameter"));

    s.byte(32, 227);  // running, but no text: the field keeps its text
    feed(s);
    EXPECT_TRUE(st.sw.TripActive);
    EXPECT_EQ(fakes.main.phaseText, QStringLiteral("Fahrt"));

    // Changing LanguageCode on the shared state changes the very next record's texts: phase 240
    // gives "end of drive" and the label becomes "parameter".
    st.sw.LanguageCode = 1;
    s.byte(32, 240);
    feed(s);
    EXPECT_EQ(fakes.main.phaseText, QStringLiteral("end of drive"));
    EXPECT_EQ(fakes.main.parameterText, QStringLiteral("parameter"));

    // Phase 0 both ends the trip and writes the idle text, unlike phase 227, which keeps the old
    // text.
    s.byte(32, 0);
    feed(s);
    EXPECT_FALSE(st.sw.TripActive);
    EXPECT_EQ(fakes.main.phaseText, QStringLiteral("KORBELMATIK"));
}

// A running trip and its end are marked for the link; the decoder itself asks for nothing (the
// trip recording, told of every record by the link, asks for the trip's record), recording on or
// off.
TEST_F(LiveStateFixture, ATripIsMarkedAndNothingIsAskedFor)
{
    // autoOn 1, 0 and 2 (neither on nor off in the recording-field table) all give the same
    // outcome, so trip marking does not depend on the recording switch.
    for (std::uint8_t on : {1, 0, 2}) {
        fakes.sources.autoOn = on;
        StateBytes s;
        // The same record is reused, each phase overwriting byte 32; 80 ("Halt" in the phase
        // table) still counts as a running trip.
        for (int phase : {16, 48, 144, 80}) {
            s.byte(32, phase);
            feed(s);
            EXPECT_TRUE(st.sw.TripActive) << phase;
        }
        s.byte(32, 0);
        feed(s);
        EXPECT_FALSE(st.sw.TripActive);
        EXPECT_FALSE(st.req.AutoTripRecordRequest) << int(on);
        EXPECT_FALSE(st.req.ReadTripRecordsRequest) << int(on);
    }
}

TEST_F(LiveStateFixture, FaultTextAndColours)
{
    // An all-zero record carries fault code 0, so the ok text comes with the ok colours.
    StateBytes s;
    feed(s);
    EXPECT_EQ(box(StatusBox::Störung), QStringLiteral("  System ok. !"));
    EXPECT_EQ(ls.display().faultBackground, 0xC0FFC0u);
    EXPECT_EQ(ls.display().faultForeground, 0x000000u);

    // Code 8 has a table text and switches both the background and the text colour.
    s.byte(26, 8);
    feed(s);
    EXPECT_EQ(box(StatusBox::Störung), QStringLiteral("  Startzeit überschritten !"));
    EXPECT_EQ(ls.display().faultBackground, 0x0000FFu);
    EXPECT_EQ(ls.display().faultForeground, 0xFFFFFFu);

    // The language switch applies to fault texts too: code 11 comes out in English.
    st.sw.LanguageCode = 1;
    s.byte(26, 11);
    feed(s);
    EXPECT_EQ(box(StatusBox::Störung), QStringLiteral("  speed <> 0 at programm start !"));
}

TEST_F(LiveStateFixture, UnknownFaultCodeShowsItsNumberNotThePreviousText)
{
    // A known text is shown first, so the test fails if an unknown code left the previous text
    // standing.
    StateBytes s;
    feed(s);
    s.byte(26, 5);
    feed(s);
    EXPECT_EQ(box(StatusBox::Zustand), QStringLiteral("5"));
    // Code 5 has no table entry, so the text is built from the number, and the fault background
    // still applies.
    EXPECT_EQ(box(StatusBox::Störung), QStringLiteral("  Störungscode 5 !"));
    EXPECT_EQ(ls.display().faultBackground, 0x0000FFu);
}

TEST_F(LiveStateFixture, SignalBoxesTextsAndTooltips)
{
    // s0, s1 and s2 are written at offsets 2, 3 and 4; a null tooltip means the record must not
    // write that box's tooltip at all.
    struct Row {
        int s0, s1, s2;
        QString box;
        const char* text;
        const char* tipDe;
        const char* tipEn;
    };
    // Worked cases: bits 0x02 and 0x04 each name a speed signal in box 2, but together (0x06) they
    // leave it empty. Adding 0x10 to both (0x16) gives vN. With 0x10, s1 0x02 gives vR and s1 0x12
    // gives v3. 0x20 alone is DN, while 0x60 is UP. Contactor 1 shows IGBT or ZS by bit 0 of s2.
    const Row rows[] = {
        {0x01, 0, 0, StatusBox::signal(8), "VZK", " Verzögerungskontrolle ", " signal: brake-control "},
        {0x02, 0, 0, StatusBox::signal(2), "v2", " Signal: v2 ", " signal: v2 "},
        {0x04, 0, 0, StatusBox::signal(2), "v1", " Signal: v1 ", " signal: v1 "},
        {0x06, 0, 0, StatusBox::signal(2), "", nullptr, nullptr},  // both: neither
        {0x16, 0, 0, StatusBox::signal(2), "vN", " Signal: vN ", " signal: vN "},
        {0x10, 0x02, 0, StatusBox::signal(2), "vR", " Signal vR ", " signal vR "},
        {0x10, 0x12, 0, StatusBox::signal(2), "v3", " Signal: v3 ", " signal: v3 "},
        {0x08, 0, 0, StatusBox::signal(1), "v0", " Signal: v0 ", " signal: v0 "},
        {0x20, 0, 0, StatusBox::signal(3), "DN", " Signal: DOWN ", " signal: DOWN "},
        {0x60, 0, 0, StatusBox::signal(3), "UP", " Signal: UP ", " signal: UP "},
        {0x80, 0, 0, StatusBox::signal(7), "ZP", " Signal: ZP ", " Signal: ZP "},
        {0, 0, 0x01, StatusBox::contactor(1), "IGBT", " IGBT Freigabe ", " powerstage aktiv "},
        {0, 0, 0x00, StatusBox::contactor(1), "ZS", " Zündsperre aktiv ", " powerstage inhibit "},
        {0, 0, 0x02, StatusBox::contactor(2), "", nullptr, nullptr},  // BK: trip sample only
        {0, 0, 0x04, StatusBox::contactor(3), "SC", " Fahrtfreigabe / Schütze aktiv ", " main-contactors aktiv "},
        {0, 0, 0x08, StatusBox::contactor(4), "BR", " Bremse geöffnet ", " brake is released "},
        {0, 0, 0x10, StatusBox::contactor(5), "TU", " Türzone ", " door-zone "},
        {0, 0, 0x40, StatusBox::contactor(6), "P1", nullptr, nullptr},
        {0, 0, 0x80, StatusBox::contactor(7), "P2", nullptr, nullptr},
        {0, 0, 0xFF, StatusBox::contactor(8), "", nullptr, nullptr},
    };
    // Each row runs in both languages on a fresh record: a box's text must stay the same while its
    // tooltip follows LanguageCode.
    for (const auto& r : rows) {
        for (std::uint8_t lang : {0, 1}) {
            SCOPED_TRACE(r.box.toStdString() + " " + r.text + " lang " + std::to_string(lang));
            st.sw.LanguageCode = lang;
            StateBytes s;
            s.byte(2, r.s0).byte(3, r.s1).byte(4, r.s2);
            feed(s);
            EXPECT_EQ(box(r.box), QString::fromUtf8(r.text));
            if (r.tipDe)
                EXPECT_EQ(tip(r.box), QString::fromUtf8(lang == 1 ? r.tipEn : r.tipDe));
            else
                EXPECT_FALSE(ls.display().toolTipsSetNow().contains(r.box));
        }
    }
}

TEST_F(LiveStateFixture, SignalBoxesAreEmptiedByEveryRecord)
{
    // All bits of the three bytes are set, then an all-zero record follows: every signal box and
    // contactors 2 to 8 must be cleared, not left from the previous record.
    StateBytes s;
    s.byte(2, 0xFF).byte(3, 0xFF).byte(4, 0xFF);
    feed(s);
    EXPECT_EQ(box(StatusBox::signal(3)), QStringLiteral("UP"));
    feed(StateBytes());
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(box(StatusBox::signal(i)).isEmpty()) << i;
    // Contactor 1 is not cleared: with bit 0 of s2 clear it shows ZS.
    EXPECT_EQ(box(StatusBox::contactor(1)), QStringLiteral("ZS"));
    for (int i = 2; i <= 8; ++i)
        EXPECT_TRUE(box(StatusBox::contactor(i)).isEmpty()) << i;
}

TEST_F(LiveStateFixture, VoltageViews)
{
    struct Row {
        int uzk;
        const char* dcLink;
        const char* mains;
    };
    // Readings from 2 to 999 show as they are, and the mains view divides by 1.4142 and rounds:
    // 565 gives 399.5, shown as 400; 999 gives 706.4, shown as 706; 2 gives 1. Readings of 0, 1
    // and 1000 or more show 0, and "--" in the mains view.
    const Row rows[] = {{0, "0", "--"}, {1, "0", "--"}, {2, "2", "1"}, {565, "565", "400"},
                        {999, "999", "706"}, {1000, "0", "--"}, {65535, "0", "--"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.uzk);
        StateBytes s;
        s.u16(52, r.uzk);  // power stage inhibited: the view stays as chosen
        feed(s);
        EXPECT_EQ(box(StatusBox::UZK), QString::fromUtf8(r.dcLink));
        // toggleMainsView flips the view and its caption together; the second feed then shows the
        // mains value.
        ls.toggleMainsView();
        EXPECT_EQ(ls.display().voltageFrameCaption, QStringLiteral("Netz [V]"));
        feed(s);
        EXPECT_EQ(box(StatusBox::UZK), QString::fromUtf8(r.mains));
        // Toggling back returns the view to where it started before the next row.
        ls.toggleMainsView();
        EXPECT_EQ(ls.display().voltageFrameCaption, QStringLiteral("UZK [V]"));
    }
}

TEST_F(LiveStateFixture, PowerStageEnabledReturnsToTheDcLinkView)
{
    // Starts in the mains view so the power stage can be seen forcing it back.
    ls.toggleMainsView();
    StateBytes s;
    // Bit 0 of byte 4 is the IGBT enable from the signal table; with it set, the record resets
    // ShowMainsVoltage and the caption although mains was chosen.
    s.u16(52, 565).byte(4, 0x01);
    feed(s);
    EXPECT_EQ(ls.display().ShowMainsVoltage, 0);
    EXPECT_EQ(ls.display().voltageFrameCaption, QStringLiteral("UZK [V]"));
    EXPECT_EQ(box(StatusBox::UZK), QStringLiteral("565"));
}

TEST_F(LiveStateFixture, RecordingFieldOfTheMainWindow)
{
    // With autoOn 0 and mode 1, no text is written, so recText stays empty while the colours are
    // set.
    fakes.sources.autoOn = 0;
    fakes.sources.autoMode = 1;
    feed(StateBytes());
    EXPECT_EQ(fakes.main.recBg, st.colours.green);
    EXPECT_EQ(fakes.main.recFg, 0xC0FFC0u);
    EXPECT_FALSE(fakes.main.recText);

    // Recording on in mode 2 writes the label in white on the palette's red; the label follows
    // LanguageCode, giving "Auto-Rec." in English.
    fakes.sources.autoOn = 1;
    fakes.sources.autoMode = 2;
    feed(StateBytes());
    EXPECT_EQ(fakes.main.recText, QStringLiteral("Auto-FAZ"));
    EXPECT_EQ(fakes.main.recFg, st.colours.white);
    EXPECT_EQ(fakes.main.recBg, st.colours.red);

    st.sw.LanguageCode = 1;
    feed(StateBytes());
    EXPECT_EQ(fakes.main.recText, QStringLiteral("Auto-Rec."));
}

TEST_F(LiveStateFixture, VersionAndSerialNumber)
{
    // The version box joins the two link version texts with one space; the serial comes from the
    // recording sources and gets the "SN: " prefix.
    st.link.VersionText1 = QStringLiteral("V4.12");
    st.link.VersionText2 = QStringLiteral("ADSP 2.0");
    fakes.sources.serial = QStringLiteral("AB123456");
    feed(StateBytes());
    EXPECT_EQ(box(StatusBox::Version), QStringLiteral("V4.12 ADSP 2.0"));
    EXPECT_EQ(box(StatusBox::Seriennummer), QStringLiteral("SN: AB123456"));
}

TEST_F(LiveStateFixture, StatusDisplayLoadShowsTheOnlineState)
{
    // statusDisplayLoaded reads Online from the shared state on each call, and also resets an
    // earlier mains view back to the DC link.
    st.sw.Online = true;
    ls.toggleMainsView();
    ls.statusDisplayLoaded();
    EXPECT_EQ(fakes.main.onlineText, QStringLiteral("Online"));
    EXPECT_EQ(ls.display().ShowMainsVoltage, 0);
    st.sw.Online = false;
    ls.statusDisplayLoaded();
    EXPECT_EQ(fakes.main.onlineText, QStringLiteral("Offline"));
}
