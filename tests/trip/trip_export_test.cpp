// The export of the sample table: the text of a five-sample record in the C and the German
// number format, the export command with its windows and buttons, and the save as a
// Windows-1252 file with CR LF under the proposed name.
#include "support/qt_print.h"
#include "trip_files_fixture.h"

namespace {

// Five samples whose cells show every kind of cell: signals on and off (v1 and v2 together show
// neither), "ZS" for a clear IGBT bit, decimals, signed values, the fixed "0.00" of P.
QByteArray fiveSamples()
{
    // Examples traced from the golden rows: timeMs 1500 shows 1.5 s, distanceMm 1234 shows 1.234
    // m, aSoll 805 shows 80.5 cm/s², and vIst 65536 − 250 reads as −250 and shows −0.25. P is
    // derived: 350 V, 20 A and cos φ 0.80 give 9.70 kW.
    return tripRecord({
        Sample().s0(0x42).s2(0x05).phase(16).UZK(565).fClk(8000),
        Sample().s0(0x42).s1(0x10).s2(0x0F).timeMs(1500).distanceMm(1234).byte(24, 7).vIst(1500)
            .vSoll(1600).phase(112).nMot(960).aSoll(805).U(350).I(20).fD(33).fs(15).UZK(560)
            .fClk(8000).cosPhi(80),
        Sample().s0(0x27).s1(0x02).s2(0x10).timeMs(2000).distanceMm(2500).byte(24, 255).byte(26, 3)
            .vIst(65536 - 250).vSoll(250).phase(128).nMot(375).aSoll(65536 - 1234).U(120).I(9).fD(10)
            .fs(65536 - 12).UZK(600).fClk(4000).cosPhi(30),
        Sample().s0(0x9C).s2(0x01).timeMs(2750).distanceMm(2600).vIst(100).vSoll(100).phase(144)
            .nMot(96).U(40).I(12).fD(4).fs(8).UZK(570).fClk(8000).cosPhi(60),
        Sample().timeMs(3000).distanceMm(2650).phase(241),
    });
}

// There are thirty-three headings, each closed by a semicolon, so every line ends in ';' before CR
// LF.
const QString Headings = QStringLiteral(
    "lfd. Nr.;v3;v2;v1;v0;vN;vR;UP;DN;ZP;VZK;IGBT;BK;SC;BR;TU;Time;Dist.;KommB;Fehler;vIst;vSoll;"
    "i Ph.;nMot;a_Soll;U;I;f-D;f-s;P;UZK;f-Clk;cosphi;\r\n");
// Built from UTF-8 because of "²". Fields without a unit hold a single space.
const QString Units = QString::fromUtf8(
    " ; ; ; ; ; ; ; ; ; ; ; ; ; ; ; ;sec.;m; ; ;m/s;m/s; ;1/min.;cm/s²;V;A;Hz;Hz;kW;V;Hz; ;\r\n");

// The rows are numbered from 0. The all-zero last sample still shows "ZS" for IGBT and "0.00" for
// P, and its phase 241 passes through unchanged.
const QString GoldenC = Headings + Units + QStringLiteral(
    "0;;v2;;;;;UP;;;;IGBT;;SC;;;0;0;0;0;0;0;16;0;0;0;0;0;0;0.00;565;8000;0;\r\n"
    "1;v3;v2;;;;;UP;;;;IGBT;BK;SC;BR;;1.5;1.234;7;0;1.5;1.6;112;960;80.5;350;20;33;1.5;9.70;560;8000;0.8;\r\n"
    "2;;;;;;vR;;DN;;VZK;ZS;;;;TU;2;2.5;255;3;-0.25;0.25;128;375;-123.4;120;9;10;-1.2;0.56;600;4000;0.3;\r\n"
    "3;;;v1;v0;vN;;;;ZP;;IGBT;;;;;2.75;2.6;0;0;0.1;0.1;144;96;0;40;12;4;0.8;0.50;570;8000;0.6;\r\n"
    "4;;;;;;;;;;;ZS;;;;;3;2.65;0;0;0;0;241;0;0;0;0;0;0;0.00;0;0;0;\r\n");

// The same text with a comma as the decimal separator; the field separator stays ';'.
const QString GoldenGerman = Headings + Units + QStringLiteral(
    "0;;v2;;;;;UP;;;;IGBT;;SC;;;0;0;0;0;0;0;16;0;0;0;0;0;0;0,00;565;8000;0;\r\n"
    "1;v3;v2;;;;;UP;;;;IGBT;BK;SC;BR;;1,5;1,234;7;0;1,5;1,6;112;960;80,5;350;20;33;1,5;9,70;560;8000;0,8;\r\n"
    "2;;;;;;vR;;DN;;VZK;ZS;;;;TU;2;2,5;255;3;-0,25;0,25;128;375;-123,4;120;9;10;-1,2;0,56;600;4000;0,3;\r\n"
    "3;;;v1;v0;vN;;;;ZP;;IGBT;;;;;2,75;2,6;0;0;0,1;0,1;144;96;0;40;12;4;0,8;0,50;570;8000;0,6;\r\n"
    "4;;;;;;;;;;;ZS;;;;;3;2,65;0;0;0;0;241;0;0;0;0;0;0;0,00;0;0;0;\r\n");

using TripExport_ = TripFilesRig;

TEST_F(TripExport_, FiveSamplesGiveTheGoldenTextInEachNumberFormat)
{
    for (const auto& [locale, golden] : {std::pair{QLocale::c(), GoldenC}, std::pair{germanLocale(), GoldenGerman}}) {
        LocaleGuard guard(locale);
        build(fiveSamples());
        // Cleared before each build so the second locale's text does not follow the first.
        exporter.clear();
        exporter.BuildExportText();
        EXPECT_EQ(exporter.text(), golden) << locale.name().toStdString();
        // Seven lines of 33 fields each.
        const QStringList lines = exporter.text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 7);
        for (const QString& line : lines)
            EXPECT_EQ(line.count(QLatin1Char(';')), 33);
    }
}

TEST_F(TripExport_, TheExportCommandShowsTheTextAndEachRunMovesTheBarFromStartToEnd)
{
    st.sw.ServiceMode = 1;
    frame.arrangeByServiceMode(1);
    build(fiveSamples());
    letGraphAppear();
    // Before each run the graph is shown again, the export is hidden and the recorded progress is
    // cleared, so both runs start alike.
    for (int run = 0; run < 2; ++run) {
        frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
        frame.setShown(FormName::Fahrtaufzeichnung_Export, false);
        mainWindow.tripBar.clear();
        ASSERT_TRUE(commands.invoke(Ctl::Command_Export));
        // Emptied first: a second export holds the text once.
        EXPECT_EQ(exporter.text().count(QStringLiteral("lfd. Nr.")), 1);
        // Progress is recorded as (value, maximum) pairs: eight updates from 0 of 7 to 7 of 7,
        // after which the progress bar is hidden.
        ASSERT_EQ(mainWindow.tripBar.size(), 8);
        EXPECT_EQ(mainWindow.tripBar.first(), qMakePair(0, 7));
        EXPECT_EQ(mainWindow.tripBar.last(), qMakePair(7, 7));
        EXPECT_FALSE(visible(Ctl::ProgressBar1));
        EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Export));
        EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Grafik));
        // While the export is shown, each of the eight trip bar buttons is hidden.
        for (Ctl hidden : {Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command_average,
                                   Ctl::Command_Export, Ctl::Command_eta, Ctl::Command1, Ctl::Command2, Ctl::Command14})
            EXPECT_FALSE(visible(hidden)) << hidden;
        // The close command goes back to the graph with its buttons.
        trip.back();
        EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Grafik));
        EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Export));
        EXPECT_TRUE(visible(Ctl::Command_Export));
    }
}

TEST_F(TripExport_, TheSaveWritesWindows1252WithCrLfUnderTheProposedName)
{
    LocaleGuard guard(QLocale::c());
    build(fiveSamples());
    // A fixed clock makes the proposed name predictable. The serial "12/34 5:6" enters the name as
    // 123456 once the characters no name may hold are dropped.
    ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));   // the name's time
    exporter.BuildExportText();
    frame.setShown(FormName::Fahrtaufzeichnung_Export, true);
    dialogs.answer = path(QStringLiteral("Kurve.txt"));
    ASSERT_TRUE(commands.invoke(Ctl::Command_Grafik_speichern));
    EXPECT_EQ(dialogs.asked, QStringLiteral("export save"));
    EXPECT_EQ(dialogs.filter, QStringLiteral("(*.txt) |*.txt|"));
    EXPECT_EQ(dialogs.proposal, QStringLiteral("Kurve-123456-2004-03-09-14-05-07"));
    // The watchdog was off while the dialog waited for an answer.
    EXPECT_FALSE(timers.watchdogWhileAsked);
    const QByteArray bytes = read(*dialogs.answer);
    EXPECT_EQ(bytes, GoldenC.toLatin1());   // "²" is 0xB2 in both
    EXPECT_TRUE(bytes.contains("cm/s\xB2;"));
    // Seven CR LF pairs and seven line feeds mean no line ends in a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), 7);
    EXPECT_EQ(bytes.count('\n'), 7);
    expectLinkResumed("export save");
    EXPECT_TRUE(reporter.boxes.isEmpty());

    // Cancel: no file, no word.
    dialogs.answer.reset();
    QFile::remove(path(QStringLiteral("Kurve.txt")));
    commands.invoke(Ctl::Command_Grafik_speichern);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    EXPECT_TRUE(reporter.boxes.isEmpty());

    // A failed write says so and leaves nothing behind.
    write(path(QStringLiteral("blocker")), "x");
    dialogs.answer = path(QStringLiteral("blocker/Kurve.txt"));
    // Fresh timers make the check below see only what the failed save did.
    timers = {};
    commands.invoke(Ctl::Command_Grafik_speichern);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Kurve speichern: ") + *dialogs.answer));
    // Only the blocker is left in the folder.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("blocker")});
    expectLinkResumed("failed export save");
}

TEST_F(TripExport_, SaveActsOnTheGraphFirstThenTheExportElseNothing)
{
    build(fiveSamples());
    exporter.BuildExportText();
    dialogs.answer = path(QStringLiteral("x"));
    // With neither window shown the command asks nothing. With both shown, the graph is chosen and
    // the trip file dialog is asked.
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, false);
    frame.setShown(FormName::Fahrtaufzeichnung_Export, false);
    commands.invoke(Ctl::Command_Grafik_speichern);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    frame.setShown(FormName::Fahrtaufzeichnung_Export, true);
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
    commands.invoke(Ctl::Command_Grafik_speichern);
    EXPECT_EQ(dialogs.asked, QStringLiteral("trip save"));
}

}  // namespace
