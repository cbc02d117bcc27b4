// The parameter print-out on a recording page: the whole layout of both pages in German and
// English, normal and service mode, against reviewed goldens; the values' patterns and the
// slip; the header; the commands with their notice and the watchdog; a failing printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <string_view>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "eventlog_print/parameter_printout_layout.h"
#include "parameters/field_table.h"
#include "printout_fixture.h"
#include "support/qt_print.h"

namespace {

QString goldenPath(const QString& name)
{
    // Goldens sit in a goldens folder beside this source file, found through __FILE__.
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("goldens/") + name);
}

// Compares with the golden; a difference is written beside the build for review.
void expectGolden(const QString& actual, const QString& name)
{
    QFile f(goldenPath(name));
    // A missing golden reads as empty. A new layout therefore fails once and is written out for
    // review.
    const QString expected = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (actual == expected)
        return;
    const QString dir = QStringLiteral(LORVEX_BINARY_DIR "/goldens-actual");
    QDir().mkpath(dir);
    QFile out(dir + QLatin1Char('/') + name);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual.toUtf8());
    ADD_FAILURE() << name.toStdString() << " differs; the printed layout is in " << out.fileName().toStdString();
}

TEST_F(PrintoutTest, BothPagesMatchTheirLayoutInEachLanguageAndMode)
{
    struct Case {
        std::uint8_t language;
        std::uint8_t service;
        const char* golden;
    };
    const Case cases[] = {
        {0, 0, "parameter_sheet_german.txt"},
        {0, 1, "parameter_sheet_german_service.txt"},
        {1, 0, "parameter_sheet_english.txt"},
        {1, 1, "parameter_sheet_english_service.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // A fresh surface for each case means the render holds only that case's print.
        jobs.page = RecordingPrintSurface();
        ctx.state.sw.LanguageCode = c.language;
        ctx.state.sw.ServiceMode = c.service;
        printout.print();
        EXPECT_TRUE(reporter.boxes.isEmpty());
        expectGolden(jobs.page.render(), QString::fromLatin1(c.golden));
    }
}

TEST_F(PrintoutTest, OnlyLanguageCodeOneGivesEnglish)
{
    // Any code other than 1, including 2 and 255, prints German.
    for (const std::uint8_t code : {0, 1, 2, 255}) {
        SCOPED_TRACE(int(code));
        jobs.page = RecordingPrintSurface();
        ctx.state.sw.LanguageCode = code;
        printout.print();
        const QStringList page1 = jobs.page.textsOn(1);
        EXPECT_EQ(page1.contains(QStringLiteral("General Settings")), code == 1);
        EXPECT_EQ(page1.contains(QStringLiteral("Anlagenparameter")), code != 1);
        EXPECT_EQ(jobs.page.textsOn(2).contains(QStringLiteral("Seite 2")), code != 1);
    }
}

TEST_F(PrintoutTest, ValuesAreDividedAndWrittenByTheirPatterns)
{
    struct Case {
        Var var;
        std::int64_t value;
        const char* label;   // German label of the row
        const char* c;       // C locale
        const char* german;  // German regional settings
    };
    const Case cases[] = {
        {Var::ParEncoderPulsesPerRev, 60, "Drehzahlgeber ", "0060", "0060"},
        {Var::ParEncoderPulsesPerRev, 12345, "Drehzahlgeber ", "12345", "12345"},
        {Var::ParStoppingDistanceV0, 1234, "Halteweg v0 ", "123.40", "123,40"},
        {Var::ParDriveInertia, 250, "J-Motor/Antrieb  ", "0.250", "0,250"},
        {Var::ParCalibrationPulses, 123456789, "Impulse", "123456789", "123456789"},
        {Var::ParCalibrationPulses, 42, "Impulse", "00000042", "00000042"},
        {Var::ParGearRatio, 425, "Getriebeübersetzung", "42.50", "42,50"},
        {Var::ParRatedPowerFactor, 5, "cos(phi)-Nenn", "0.05", "0,05"},
        {Var::ParStartTorqueUpSigned, -30, "Startmoment Auf", "-30", "-30"},
        {Var::ParBrakeReleaseOffsetSigned, -500, "Bremse lösen", "-500", "-500"},
        {Var::ParBitmaskSigned, -32768, "Bitmask Display", "-32768", "-32768"},
        // Halves away from zero on the decimal value.
        {Var::ParBrakingDistanceV2, 905, "Bremsweg v2 ", "091", "091"},
        {Var::ParDecelerationV3, 1235, "Verzögerung v3", "124", "124"},
        {Var::ParDecelerationV3, 1234, "Verzögerung v3", "123", "123"},
        {Var::ParDecelerationV2, 1234, "Verzögerung v2", "123", "123"},
        {Var::ParStartSpeed, 15, "Geschwindigkeit vStart", "1.5", "1,5"},
        {Var::ParStatorInductance, 95, "Statorinduktivität", "09.5", "09,5"},
        {Var::ParDecelControlSpeed, 85, "Verzögerungskontrolle", "09", "09"},
    };
    // Service mode also prints the service-only sections, so every row in the cases is on the
    // sheet.
    ctx.state.sw.ServiceMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(varName(c.var)) + " " + std::to_string(c.value));
        model.setValue(c.var, c.value);
        for (const bool german : {false, true}) {
            // The German locale writes a decimal comma, as in "123,40" for 1234 stored in tenths.
            QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
            jobs.page = RecordingPrintSurface();
            printout.print();
            // Both pages are searched, and the value is the text printed right after the row's
            // label.
            const QStringList texts = jobs.page.textsOn(1) + jobs.page.textsOn(2);
            const qsizetype at = texts.indexOf(QString::fromUtf8(c.label));
            ASSERT_GE(at, 0);
            // For example, 905 becomes 90.5 and is printed as 091, three digits. 1235 gives 124,
            // while 1234 gives 123.
            EXPECT_EQ(texts.value(at + 1), QString::fromLatin1(german ? c.german : c.c));
        }
    }
}

TEST_F(PrintoutTest, SlipComesFromRatedAndSynchronousSpeedAndIsEmptyWithoutTheLatter)
{
    struct Case {
        std::int64_t rated;
        std::int64_t sync;
        const char* slip;
    };
    // Slip is (sync − rated) / sync × 100 to two decimals: (1500 − 1440) / 1500 gives 4.00, and a
    // rated speed of 1600 gives −6.67. A synchronous speed of 0 gives no value.
    const Case cases[] = {{1440, 1500, "4.00"}, {1455, 1500, "3.00"}, {950, 1000, "5.00"},
                          {1000, 1500, "33.33"}, {1600, 1500, "-6.67"}, {1440, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        model.setValue(Var::ParRatedSpeed, c.rated);
        model.setValue(Var::ParSyncSpeed, c.sync);
        jobs.page = RecordingPrintSurface();
        printout.print();
        const QStringList texts = jobs.page.textsOn(1);
        const qsizetype at = texts.indexOf(QStringLiteral("Schlupf"));
        ASSERT_GE(at, 0);
        // A non-empty expectation means a value text is printed between the label and the unit.
        if (*c.slip) {
            EXPECT_EQ(texts.value(at + 1), QString::fromLatin1(c.slip));
            EXPECT_EQ(texts.value(at + 2), QStringLiteral("[%]"));
        } else {
            // The empty value is no text: the unit follows the label.
            EXPECT_EQ(texts.value(at + 1), QStringLiteral("[%]"));
        }
        // The print-out goes on to its end.
        EXPECT_EQ(jobs.page.events, (QStringList{"begin", "new page", "end"}));
        // A missing slip does not stop the print-out; page 2 is still completed.
        EXPECT_TRUE(jobs.page.textsOn(2).contains(QStringLiteral("Seite 2")));
    }
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(PrintoutTest, StartKiIsPrintedInMilliseconds)
{
    for (const std::uint8_t language : {0, 1}) {
        ctx.state.sw.LanguageCode = language;
        jobs.page = RecordingPrintSurface();
        printout.print();
        const QStringList texts = jobs.page.textsOn(2);
        const qsizetype at = texts.indexOf(language ? QStringLiteral("start speed - Ki") : QStringLiteral("Anfahr_Ki"));
        ASSERT_GE(at, 0);
        // The value 200 is followed by the unit [ms] in both languages.
        EXPECT_EQ(texts.value(at + 1), QStringLiteral("200"));
        EXPECT_EQ(texts.value(at + 2), QStringLiteral("[ms]"));
    }
}

TEST_F(PrintoutTest, HeaderCarriesSerialNumberDateAndInstallationText)
{
    jobs.page = RecordingPrintSurface();
    printout.print();
    // Each rendered line shows the font size, then each item's column and quoted text. The
    // installation text keeps its trailing blanks.
    EXPECT_EQ(linesWith(QStringLiteral("SN : ")),
              QStringList{QStringLiteral("  8.0 | @10 \"SN : \" @17 \"12345678\" @45 \"Datum : \" @55 "
                                         "\"07.03.2026\" @90 \"Anlage-Text: \" @105 \"Aufzug Haus 3   \"")});

    // Empty texts leave the labels alone.
    model.setText(Var::SerialNumberRead, QString());
    model.setText(Var::ParInstallationText, QString());
    // A new clock time shows the date is read when the print starts.
    ctx.clock.setManual(QDateTime(QDate(2027, 12, 31), QTime(23, 59)));
    jobs.page = RecordingPrintSurface();
    printout.print();
    // The empty serial number and installation text produce no items, but their labels remain.
    EXPECT_EQ(linesWith(QStringLiteral("SN : ")),
              QStringList{QStringLiteral("  8.0 | @10 \"SN : \" @45 \"Datum : \" @55 \"31.12.2027\" @90 "
                                         "\"Anlage-Text: \"")});
}

TEST_F(PrintoutTest, ThePrintOutShowsTheModelAsItIsNow)
{
    // A stored 1600 prints as 160. Both changes made just before the print must appear in it.
    model.setValue(Var::ParSpeedV3, 1600);
    model.setText(Var::ParModemPhoneNumber, QStringLiteral("112             "));
    printout.print();
    const QStringList texts = jobs.page.textsOn(1) + jobs.page.textsOn(2);
    EXPECT_EQ(texts.value(texts.indexOf(QStringLiteral("Geschwindigkeit v3")) + 1), QStringLiteral("160"));
    // Trailing blanks of the phone number are printed as stored.
    EXPECT_EQ(texts.value(texts.indexOf(QStringLiteral("Telefonnummer")) + 1), QStringLiteral("112             "));
    EXPECT_EQ(jobs.titles, QStringList{QStringLiteral("Lorvex4 - Parameter")});
}

// Every value a parameter page edits is on the sheet, as itself or as the copy its row loads
// (the signed brake offsets and start torques). Not printed: the converter password; the display
// mask's sixteen boxes, printed together as "Bitmask Display".
TEST(PrintoutLayout, EveryValueOfAParameterPageIsPrinted)
{
    std::set<Var> printed;
    // Collect every variable the sheet script prints, from both value columns of each line and
    // from its text rows.
    for (const SheetStepRow& step : parameterSheetScript()) {
        for (const PrintedLine& line : step.lines)
            for (const PrintedValue* value : {line.left, line.right})
                if (value && value->var)
                    printed.insert(*value->var);
        for (const PrintedText& text : step.texts)
            printed.insert(text.var);
    }
    // The display mask must be printed as a single row, since its boxes are skipped below.
    ASSERT_TRUE(printed.count(Var::ParBitmaskSigned));
    int fields = 0;
    for (const FieldTable* table : allFieldTables()) {
        for (const FieldSpec& f : table->fields) {
            // Fields on no form, the converter password and the mask boxes are not expected on the
            // sheet.
            if (!f.form || f.var == Var::ConverterPassword
                || std::string_view(varName(f.var)).starts_with("BitmaskBox_"))
                continue;
            ++fields;
            // A field also counts as printed when the copy its row loads is printed.
            EXPECT_TRUE(printed.count(f.var) || (f.loadedCopy && printed.count(*f.loadedCopy)))
                << varName(f.var) << " of " << f.form->name().toStdString();
        }
    }
    // This guards against the loop passing when no field was checked at all.
    EXPECT_GT(fields, 0);
}

// ---- commands, watchdog and failures ----------------------------------------------------------

struct PrintCommands : PrintoutTest {
    FrameModel frame;
    CommandTable commands{frame};
    void SetUp() override
    {
        PrintoutTest::SetUp();
        printout.addCommands(commands);
        // Normal mode, with the status display shown, is the home view that the menu entry needs.
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
    }
};

TEST_F(PrintCommands, PrintButtonAsksFirstAndPrintsOnlyAfterOk)
{
    // Cancel on the notice means nothing is printed and the watchdog is left alone.
    reporter.answerNext(MsgResult::Cancel);
    ASSERT_TRUE(commands.run(Ctl::Command12));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(jobs.page.events.isEmpty());
    EXPECT_TRUE(watchdog.calls.isEmpty());

    // The notice is German in English too.
    ctx.state.sw.LanguageCode = 1;
    reporter.answerNext(MsgResult::Ok);
    ASSERT_TRUE(commands.run(Ctl::Command12));
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_EQ(reporter.boxes[1].text, reporter.boxes[0].text);
    EXPECT_EQ(jobs.page.events, (QStringList{"begin", "new page", "end"}));
    // The watchdog is switched off for the job and reset after it.
    EXPECT_EQ(watchdog.calls, (QStringList{"off", "reset"}));
}

TEST_F(PrintCommands, MenuEntryPrintsWithoutNoticeFromTheHomeViewOnly)
{
    // The menu entry prints straight away, with no notice.
    ASSERT_TRUE(commands.run(Ctl::Menü_Datei_Drucken));
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(jobs.page.events, (QStringList{"begin", "new page", "end"}));
    EXPECT_EQ(watchdog.calls, (QStringList{"off", "reset"}));

    // With a page open in place of the status display the entry does nothing; the button
    // still asks.
    frame.setShown(FormName::Statusanzeige, false);
    frame.setShown(FormName::Anlagenparameter, true);
    jobs.page = RecordingPrintSurface();
    commands.run(Ctl::Menü_Datei_Drucken);
    EXPECT_TRUE(jobs.page.events.isEmpty());
    reporter.answerNext(MsgResult::Ok);
    ASSERT_TRUE(commands.run(Ctl::Command12));
    EXPECT_EQ(jobs.page.events, (QStringList{"begin", "new page", "end"}));
}

TEST_F(PrintCommands, AFailingPrinterAbortsTheJobReArmsTheWatchdogAndSaysSo)
{
    using F = RecordingPrintSurface::Fail;
    struct Case {
        const char* name;
        F fail;
        int failAtText;
        bool noPrinter;
        QStringList events;
        const char* message;
    };
    const Case cases[] = {
        {"no default printer", F::Nothing, 0, true, {}, "484\r\nEs ist kein Standard-Drucker eingerichtet"},
        {"printer does not start", F::Begin, 0, false, {}, "482\r\nDrucker antwortet nicht"},
        {"fails in the middle of page 1", F::DrawText, 40, false, {"begin", "abort"}, "482\r\nPapierstau"},
        {"second page refused", F::NewPage, 0, false, {"begin", "abort"}, "482\r\nDrucker antwortet nicht"},
        {"document not taken at its end", F::End, 0, false, {"begin", "new page", "abort"},
         "482\r\nDrucker antwortet nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jobs.page = RecordingPrintSurface();
        jobs.page.fail = c.fail;
        // With failAtText 40, drawing fails at the 40th text, so 40 texts are recorded on page 1.
        jobs.page.failAtText = c.failAtText;
        jobs.noPrinter = c.noPrinter;
        watchdog.calls.clear();
        // The watchdog records how many boxes the reporter has at each reset. A value of 0 means
        // it was re-armed before the error box.
        watchdog.reporter = &reporter;
        watchdog.boxesAtReset.clear();
        reporter.boxes.clear();
        ASSERT_TRUE(commands.run(Ctl::Menü_Datei_Drucken));
        // Re-armed before the box is shown.
        EXPECT_EQ(watchdog.boxesAtReset, QList<qsizetype>{0});
        EXPECT_EQ(jobs.page.events, c.events);
        if (c.fail == F::DrawText) {
            EXPECT_EQ(jobs.page.texts.size(), 40u);
        }
        // In every case, including a missing printer, the watchdog goes off and is reset once.
        EXPECT_EQ(watchdog.calls, (QStringList{"off", "reset"}));
        EXPECT_TRUE(watchdog.enabled);
        ASSERT_EQ(reporter.boxes.size(), 1);
        // The box text is the "Parameter drucken" heading, then the code and the reason, separated
        // by CRLF.
        EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Parameter drucken\r\n") + QString::fromUtf8(c.message));
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Parameter drucken"));
        EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::Ok);
    }
}

}  // namespace
