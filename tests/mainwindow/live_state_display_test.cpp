// The plain functions behind the live-state decoder: the status display of one record, the
// recording field, and the trip tracking with its automatic trip-record request.
#include <gtest/gtest.h>

#include <QSet>
#include <optional>
#include <vector>

#include "mainwindow/live_state_display.h"
#include "mainwindow/live_trip_tracking.h"
#include "status_test_support.h"
#include "support/qt_print.h"

namespace {
// The boxes of a record as they were written.
struct StatusRow {
    // tip stays empty when the box was written by setText, so a test can tell "no tooltip written"
    // apart from an empty tooltip.
    QString box, text;
    std::optional<QString> tip;
};

// Stands in for the status rows and keeps every write in call order, duplicates included, so tests
// can check both what was written and how often.
struct WrittenRows : StatusRows {
    std::vector<StatusRow> rows;
    void setText(const QString& box, const QString& text) override
    {
        rows.push_back({box, text, std::nullopt});
    }
    void setTextAndToolTip(const QString& box, const QString& text, const QString& tip) override
    {
        rows.push_back({box, text, tip});
    }
};

struct Display {
    LiveStateShown shown;
    WrittenRows written;

    // Returns the first write to the box, or null if the record never wrote it.
    const StatusRow* row(const QString& box) const
    {
        for (const StatusRow& r : written.rows)
            if (r.box == box)
                return &r;
        return nullptr;
    }
    QString text(const QString& box) const
    {
        const StatusRow* r = row(box);
        // A sentinel text, so a skipped box fails any comparison instead of matching an empty
        // string.
        return r ? r->text : QStringLiteral("<not written>");
    }
};

// numbers holds the caller's remembered number texts across calls, so a run of records can share
// them.
Display shown(const StateRecord& r, LiveStateNumbers& numbers, const LiveStateContext& c = {})
{
    Display d;
    d.shown = showLiveState(r, c, numbers, d.written);
    return d;
}

// A new LiveStateNumbers per call gives the texts worked out from nothing, which is the reference
// the remembered ones are checked against.
Display shownFresh(const StateRecord& r, const LiveStateContext& c = {})
{
    LiveStateNumbers numbers;
    return shown(r, numbers, c);
}
}

TEST(LiveStateDisplay, ARecordWritesEveryBoxOfTheRecordOnceAndNoOther)
{
    const Display d = shownFresh(StateRecord{});
    QSet<QString> written;
    // A box written twice fails here; the set comparison below then checks that exactly the
    // expected boxes were written.
    for (const StatusRow& row : d.written.rows) {
        EXPECT_FALSE(written.contains(row.box)) << row.box.toStdString() << " twice";
        written.insert(row.box);
    }
    QSet<QString> expected(StatusBox::all().begin(), StatusBox::all().end());
    // The clock, the two braking-distance boxes of the controller status and the message line
    // are not the live state's.
    for (const QString& other :
         {StatusBox::Zeit, StatusBox::Bremsweg, StatusBox::Korrektur, StatusBox::Option3})
        expected.remove(other);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(d.written.rows.size(), std::size_t(expected.size()));
}

TEST(LiveStateDisplay, TextsFromTheRecordAndTheContext)
{
    LocaleGuard locale(QLocale::German, QLocale::Germany);
    StateRecord r;
    r.actualSpeedMmS = -1;
    r.setSpeedMmS = 1600;
    r.distanceMm = 12345;
    r.motorVoltage = 400;
    r.motorCurrent = 10;
    r.cosPhi = 85;
    r.switchingFrequency = 16001;
    r.faultCode = 8;
    // Fields in order: language code, mains view, version text and serial text, as the later
    // brace-initialised contexts confirm.
    const LiveStateContext context{0, false, QStringLiteral("V4.12 ADSP 2.0"),
                                   QStringLiteral("AB123456")};
    // Worked values: -1 mm/s shows -0,001, 1600 shows 1,6 with trailing zeros dropped, 16001 is
    // capped at 16000, and 400 V, 10 A and cos phi 85 give 5,9.
    const Display d = shownFresh(r, context);
    const struct {
        const QString& box;
        const char* text;
    } rows[] = {
        {StatusBox::vIst, "-0,001"},
        {StatusBox::vSoll, "1,6"},
        {StatusBox::Strecke, "12,345"},
        {StatusBox::fTakt, "16000"},
        {StatusBox::cosphi, "0,85"},
        {StatusBox::PMotor, "5,9"},
        {StatusBox::Zustand, "8"},
        {StatusBox::Störung, "  Startzeit überschritten !"},
        {StatusBox::Version, "V4.12 ADSP 2.0"},
        {StatusBox::Seriennummer, "SN: AB123456"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(d.text(row.box), QString::fromUtf8(row.text)) << row.box.toStdString();
    EXPECT_EQ(d.shown.faultBackground, StatusRed);
    EXPECT_EQ(d.shown.faultForeground, StatusWhite);
    // The power the efficiency samples take is the one shown, from the cos phi as shown.
    EXPECT_DOUBLE_EQ(d.shown.powerKwShown, 5.9);

    // The same record with fault 0 checks that the ok colours replace the fault colours.
    r.faultCode = 0;
    const Display ok = shownFresh(r, context);
    EXPECT_EQ(ok.text(StatusBox::Störung), QStringLiteral("  System ok. !"));
    EXPECT_EQ(ok.shown.faultBackground, StatusPaleGreen);
    EXPECT_EQ(ok.shown.faultForeground, StatusBlack);
}

TEST(LiveStateDisplay, SignalBoxesCarryTheirTooltipsInTheLanguageAndTheDirection)
{
    StateRecord r;
    // Bit 5 of S0 alone gives DN in signal box 3 and marks the record as travelling down.
    r.S0 = 1 << 5;   // DN
    for (std::uint8_t language : {0, 1}) {
        const Display d = shownFresh(r, LiveStateContext{language, false, {}, {}});
        const StatusRow* dn = d.row(StatusBox::signal(3));
        ASSERT_NE(dn, nullptr);
        EXPECT_EQ(dn->text, QStringLiteral("DN"));
        EXPECT_EQ(dn->tip, language ? QStringLiteral(" signal: DOWN ")
                                    : QStringLiteral(" Signal: DOWN "));
        EXPECT_TRUE(d.shown.travellingDown);
        // A box no bit writes is empty and leaves its tooltip alone.
        const StatusRow* v0 = d.row(StatusBox::signal(1));
        ASSERT_NE(v0, nullptr);
        EXPECT_EQ(v0->text, QString());
        EXPECT_FALSE(v0->tip);
        // The power stage always shows in contactor 1, with its tooltip.
        const StatusRow* stage = d.row(StatusBox::contactor(1));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->text, QStringLiteral("ZS"));
        EXPECT_EQ(stage->tip, language ? QStringLiteral(" powerstage inhibit ")
                                       : QStringLiteral(" Zündsperre aktiv "));
    }
    r.S0 = 1 << 6;   // UP
    // Bit 6 alone is not DN, so travellingDown is false.
    EXPECT_FALSE(shownFresh(r).shown.travellingDown);
}

TEST(LiveStateDisplay, TheVoltageBoxFollowsTheViewUnlessThePowerStageIsEnabled)
{
    LocaleGuard locale(QLocale::German, QLocale::Germany);
    const struct {
        int uzk;
        bool mainsView;
        bool powerStage;
        const char* text;
        bool dcLinkView;
    } cases[] = {
        {565, false, false, "565", false},
        {565, true, false, "400", false},   // 565 / 1.4142
        {565, true, true, "565", true},     // the enabled power stage goes back to the DC link
        {0, false, false, "0", false},
        {1000, true, false, "--", false},
    };
    // A fresh record per case, with S2 either 0 or 1, so only bit 0 of S2 decides whether the
    // power stage is enabled.
    for (const auto& c : cases) {
        StateRecord r;
        r.dcLinkVoltage = std::uint16_t(c.uzk);
        r.S2 = c.powerStage ? 1 : 0;
        const Display d = shownFresh(r, LiveStateContext{0, c.mainsView, {}, {}});
        EXPECT_EQ(d.text(StatusBox::UZK), QString::fromUtf8(c.text))
            << c.uzk << " " << c.mainsView;
        // In these cases dcLinkView is true only where an enabled power stage overrides a chosen
        // mains view, not for a plain DC-link view.
        EXPECT_EQ(d.shown.dcLinkView, c.dcLinkView) << c.uzk << " " << c.mainsView;
    }
}

TEST(LiveStateDisplay, RememberedNumberTextsGiveWhatFreshOnesGive)
{
    // A trip's records one after the other through one set of remembered texts, each against
    // the same record worked out from nothing.
    LocaleGuard locale(QLocale::English, QLocale::UnitedStates);
    LiveStateNumbers remembered;
    // Forty records with fields cycling over short periods, so the remembered texts meet both
    // repeated and changed values, negative slip included.
    for (int k = 0; k < 40; ++k) {
        StateRecord r;
        r.actualSpeedMmS = std::int16_t(k % 7 * 250);
        r.setSpeedMmS = std::uint16_t(k % 5 * 300);
        r.distanceMm = std::uint16_t(k * 97);
        r.slipFrequency = std::int16_t(k % 3 - 1);
        r.motorVoltage = std::uint16_t(380 + k % 2);
        r.motorCurrent = std::uint16_t(k % 4 * 3);
        r.cosPhi = std::int16_t(k % 6 * 17);
        const Display warm = shown(r, remembered);
        const Display cold = shownFresh(r);
        // Both runs must write the same boxes in the same order, because the texts are compared by
        // position.
        ASSERT_EQ(warm.written.rows.size(), cold.written.rows.size());
        for (std::size_t i = 0; i < warm.written.rows.size(); ++i)
            EXPECT_EQ(warm.written.rows[i].text, cold.written.rows[i].text)
                << k << " " << warm.written.rows[i].box.toStdString();
        EXPECT_DOUBLE_EQ(warm.shown.powerKwShown, cold.shown.powerKwShown) << k;
    }
}

TEST(RecordingField, FromTheAutomaticRecordingsSwitchAndMode)
{
    ColourPalette colours;
    colours.setStandard();
    // On 1 writes the label in white, on green for mode 1 and on red for mode 2. On 0 writes no
    // label, with the background taken from the mode. On 2 leaves text and text colour alone, but
    // mode 2 still sets red.
    const struct {
        std::uint8_t on, mode;
        std::optional<QString> text;
        std::optional<BgrColour> textColour, background;
    } cases[] = {
        {1, 1, QStringLiteral("Auto-FAZ"), colours.white, colours.green},
        {1, 2, QStringLiteral("Auto-FAZ"), colours.white, colours.red},
        {0, 1, std::nullopt, StatusPaleGreen, colours.green},
        {0, 0, std::nullopt, StatusPaleGreen, StatusPaleGreen},
        {2, 0, std::nullopt, std::nullopt, std::nullopt},   // neither: the field stays as it is
        {2, 2, std::nullopt, std::nullopt, colours.red},
    };
    for (const auto& c : cases) {
        // The third argument is the language code; an empty optional in the result means that part
        // of the field keeps what it shows.
        const RecordingField f = recordingField(c.on, c.mode, 0, colours);
        EXPECT_EQ(f.text, c.text) << int(c.on) << " " << int(c.mode);
        EXPECT_EQ(f.textColour, c.textColour) << int(c.on) << " " << int(c.mode);
        EXPECT_EQ(f.background, c.background) << int(c.on) << " " << int(c.mode);
    }
    EXPECT_EQ(recordingField(1, 1, 1, colours).text, QStringLiteral("Auto-Rec."));
}

TEST(LiveTripTracking, ARunningPhaseMarksTheTripAndAStandstillEndsIt)
{
    Switches sw;
    // Each non-zero phase here, 1 and 255 included, keeps the trip marked; 0 ends it.
    for (const auto& [phase, active] : {std::pair{48, true}, {1, true}, {255, true}, {0, false}}) {
        trackTrip(sw, phase);
        EXPECT_EQ(sw.TripActive, active) << phase;
    }
}
