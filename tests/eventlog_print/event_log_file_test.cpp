// Event-log text files: the proposed name, Windows-1252 with CR LF on the way out, UTF-8 or
// Windows-1252 on the way in, the path in the status line, and the save and open commands
// through the dialog holder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "eventlog_print/event_log_file.h"
#include "eventlog_print/event_log_file_commands.h"
#include "support/fake_dialogs.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

namespace {

// Each case checks the name offered in the save dialog. The name is "Errorlog-", then the serial
// with some characters dropped, then the time stamp joined by hyphens. "../a b*" keeps only "ab".
// "AB_12-x/" keeps its letters, digits, underscore and hyphen but loses the slash. An empty serial
// leaves two hyphens in a row.
TEST(EventLogFileName, SerialNumberSanitisedAndTimeStamp)
{
    const QDateTime t(QDate(2024, 1, 2), QTime(3, 4, 5));
    struct Case {
        const char* serial;
        const char* name;
    };
    const Case cases[] = {
        {"04711234", "Errorlog-04711234-2024-01-02-03-04-05"},
        {"../a b*", "Errorlog-ab-2024-01-02-03-04-05"},
        {"AB_12-x/", "Errorlog-AB_12-x-2024-01-02-03-04-05"},
        {"", "Errorlog--2024-01-02-03-04-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eventLogFileProposal(QString::fromUtf8(c.serial), t), QString::fromUtf8(c.name));
}

TEST(EventLogFileBytes, WindowsCodePageWithCrLf)
{
    // All three kinds of line end come out as CR LF: the lone "\n" after "strom" and the trailing
    // lone "\r" each become "\r\n", and an existing "\r\n" is not doubled. Ü, € and ä each become
    // one byte. The euro sign's 0x80 shows the Windows-1252 table is used, since Latin-1 has no
    // euro sign.
    EXPECT_EQ(eventLogFileBytes(QStringLiteral("Über\r\nstrom\n€ ä\r")),
              QByteArray("\xDC" "ber\r\nstrom\r\n\x80 \xE4\r\n"));
    // An empty string gives no bytes at all, not even a line end.
    EXPECT_EQ(eventLogFileBytes(QString()), QByteArray());
}

TEST(EventLogFileText, Utf8WhenValidElseWindowsCodePage)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // UTF-8 is kept only when the whole input is valid UTF-8; otherwise every byte is read through
    // Windows-1252. The first two cases reach the same text from the two encodings. Plain ASCII
    // reads the same either way. A lone 0xC3 falls back to the Windows-1252 reading.
    const Case cases[] = {
        {QByteArray("\xC3\x9C" "berstrom \xE2\x82\xAC\r\n"), QStringLiteral("Überstrom €\r\n")},
        {QByteArray("\xDC" "berstrom \x80\r\n"), QStringLiteral("Überstrom €\r\n")},
        {QByteArray("plain\r\n"), QStringLiteral("plain\r\n")},
        {QByteArray("\xC3"), QStringLiteral("Ã")},   // a cut UTF-8 sequence is not UTF-8
        {QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eventLogFileText(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

// Paths up to 42 characters stand whole. A longer path keeps its first 11 characters, then "...",
// then its last 42. The 60-character path becomes "/home/techn", "..." and its last 42 characters.
// One character past the limit already gives 11 + 3 + 42 = 56 characters, so a 43-character path
// comes out longer than it went in.
TEST(EventLogPathLabel, LongPathsKeepTheirEnds)
{
    const QString p42 = QStringLiteral("/home/tech/logs/") + QString(26, QLatin1Char('a'));
    ASSERT_EQ(p42.size(), 42);
    EXPECT_EQ(eventLogPathForLabel(p42), p42);
    EXPECT_EQ(eventLogPathForLabel(QStringLiteral("/tmp/x.txt")), QStringLiteral("/tmp/x.txt"));
    const QString p60 = QStringLiteral("/home/technician/") + QString(39, QLatin1Char('b'))
                        + QStringLiteral(".txt");
    ASSERT_EQ(p60.size(), 60);
    EXPECT_EQ(eventLogPathForLabel(p60),
              QStringLiteral("/home/techn...") + p60.right(42));
    EXPECT_EQ(eventLogPathForLabel(p42 + QLatin1Char('c')).size(), 11 + 3 + 42);
}

// The commands share the context, model, timers and reception views with the test. The lambda
// supplies the serial "0471/1234"; its slash is dropped from the proposed name, which therefore
// reads "04711234".
struct EventLogFileCommandsTest : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    EventLogModel log;
    RecordingLinkTimers timers;
    FakeDialogs dialogs;
    EventLogClients clients;
    RecordingReceptionViews receptions;
    EventLogFileCommands files{ctx, clients, log, timers, receptions,
                               [] { return QStringLiteral("0471/1234"); }};
    QTemporaryDir dir;

    // A decoded log as the decoder leaves it.
    const QString copy = QStringLiteral(
        "\r\n\r\n\r\nEreignislog\r\n\r\nSN: 04711234     2024/01/02 - 03:04:05\r\n\r\n"
        " 01/01 2004/03/09 14:05:07 Überstrom extern               \r\n"
        "       RESETs: 00012   BSZ00005:30\r\n\r\n");

    // The clock is set by hand, so the proposed name's time stamp is fixed. The watchdog starts
    // enabled, and the fake dialogs get the timers so they can record whether it stayed on while
    // shown. printCopy is what save writes. richText holds "list" so a cancelled open can be seen
    // to leave the list alone.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctx.clock.setManual(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        timers.enabled[int(LinkTimer::Timer_Watchdog)] = true;
        dialogs.timers = &timers;
        clients.fileDialogs = &dialogs;
        log.printCopy = copy;
        log.richText = QStringLiteral("list");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // These are the settings the fake recorded for the first common dialog, which save and open
    // both use.
    const DialogSettings& asked() { return dialogs.dialogs[DialogId::CommonDialog1]; }
};

TEST_F(EventLogFileCommandsTest, SaveWritesTheCopyInTheOldProgramsFormat)
{
    // The chosen name has no extension, so the test can check that none is added.
    dialogs.answer = path("log");
    files.save();
    // Save writes printCopy, not the list's rich text. The only non-ASCII character, Ü, becomes
    // one byte, and the CR LF line ends pass through unchanged.
    EXPECT_EQ(read(path("log")),
              QByteArray("\r\n\r\n\r\nEreignislog\r\n\r\nSN: 04711234     2024/01/02 - 03:04:05\r\n\r\n"
                         " 01/01 2004/03/09 14:05:07 \xDC" "berstrom extern               \r\n"
                         "       RESETs: 00012   BSZ00005:30\r\n\r\n"));
    EXPECT_FALSE(QFile::exists(path("log.txt")));   // no extension added
    // The proposal is built from the serial, with its slash dropped, and the manual clock.
    EXPECT_EQ(asked().fileName, QStringLiteral("Errorlog-04711234-2024-01-02-03-04-05"));
    EXPECT_EQ(asked().filter, QStringLiteral("(*.txt) |*.txt|"));
    EXPECT_TRUE(asked().cancelError);
    EXPECT_TRUE(asked().defaultExt.isEmpty());
    // Without OverwritePrompt the dialog would not ask before an existing file is replaced. With
    // no default extension, the name is used as typed.
    EXPECT_EQ(asked().flags, DialogFlags::HideReadOnly | DialogFlags::OverwritePrompt);
    EXPECT_EQ(dialogs.lastId, DialogId::CommonDialog1);
    // False means the watchdog was off for the whole time the dialog was shown; the next check
    // shows it is on again afterwards.
    EXPECT_FALSE(dialogs.watchdogWhileShown);
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The old file is far longer than the new content. So whole-file equality shows the file was
// truncated, not overwritten from the start, which would leave trailing 'x's.
TEST_F(EventLogFileCommandsTest, SaveReplacesAnExistingFileWhole)
{
    QFile old(path("log.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    dialogs.answer = path("log.txt");
    files.save();
    EXPECT_EQ(read(path("log.txt")), eventLogFileBytes(copy));
}

TEST_F(EventLogFileCommandsTest, SaveCancelledWritesAndSaysNothing)
{
    // A reset answer makes the fake dialog report Cancel.
    dialogs.answer.reset();
    files.save();
    EXPECT_EQ(dialogs.shown, 1);
    // No file at all appears in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
}

TEST_F(EventLogFileCommandsTest, FailedSaveIsReportedAndLeavesNoFile)
{
    // The folder "missing" does not exist, so the write fails.
    dialogs.answer = path("missing/log.txt");
    files.save();
    ASSERT_EQ(reporter.boxes.size(), 1);
    // The box text is the action with the path, then the error number 76, then its description,
    // each on its own CR LF line. startsWith leaves the rest after the opening parenthesis
    // unchecked.
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Ereignislog speichern: ") + path("missing/log.txt")
                                                  + QStringLiteral("\r\n76\r\nPfad nicht gefunden (")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Ereignislog"));
    EXPECT_FALSE(QFile::exists(path("missing/log.txt")));
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
}

TEST_F(EventLogFileCommandsTest, SavedLogOpensUnchangedIntoTheList)
{
    dialogs.answer = path("log.txt");
    files.save();
    // The copy changes after saving, so the test can show that open reads the file and not the
    // copy.
    log.printCopy = QStringLiteral("decoded later");
    log.textBoxVisible = true;
    log.richTextVisible = false;
    log.textBox = QStringLiteral("working");
    ctx.state.req.raise(Request::ReadEventLogAll);
    ctx.state.req.raise(Request::ReadEventLogRest);

    files.open();
    // Read back through eventLogFileText, the saved Windows-1252 bytes give exactly the text that
    // was saved.
    EXPECT_EQ(log.richText, copy);
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_FALSE(log.textBoxVisible);
    EXPECT_TRUE(log.textBox.isEmpty());
    EXPECT_EQ(log.printCopy, QStringLiteral("decoded later"));
    // Open lowers both read requests even though they were raised just before.
    EXPECT_FALSE(ctx.state.req.ReadEventLogAllRequest);
    EXPECT_FALSE(ctx.state.req.ReadEventLogRestRequest);
    // Open proposes no name and, unlike save, asks nothing about overwriting.
    EXPECT_EQ(asked().fileName, QString());
    EXPECT_EQ(asked().flags, DialogFlags::HideReadOnly);
    EXPECT_FALSE(dialogs.watchdogWhileShown);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogFileCommandsTest, OpenShowsThePathInTheStatusLine)
{
    // The template folder makes the path longer than 42 characters, so the label is shortened. The
    // temporary folder's own length depends on the system, which is why both lengths are asserted.
    QTemporaryDir deep(dir.filePath(QStringLiteral("a-rather-long-folder-name-XXXXXX")));
    ASSERT_TRUE(deep.isValid());
    struct Case {
        QString path;
        QString label;
    };
    const QString longPath = deep.filePath(QStringLiteral("Errorlog-04711234.txt"));
    ASSERT_GT(longPath.size(), 42);
    const QString shortPath = dir.filePath(QStringLiteral("e.txt"));
    ASSERT_LE(shortPath.size(), 42);
    for (const Case& c : {Case{longPath, longPath.left(11) + QStringLiteral("...") + longPath.right(42)},
                          Case{shortPath, shortPath}}) {
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The Ä is a single Windows-1252 byte, so open must fall back from UTF-8.
        f.write("\xC4nderung\r\n");   // a file of the old program
        f.close();
        // label1 is set to a waiting text before each open, so the check sees open replace it.
        log.label1 = QStringLiteral("Einen Moment bitte ...");
        dialogs.answer = c.path;
        files.open();
        EXPECT_EQ(log.label1, c.label);
        EXPECT_EQ(log.richText, QStringLiteral("Änderung\r\n"));
        QFile::remove(c.path);
    }
}

// A file that cannot be opened is named and described in the language shown.
TEST_F(EventLogFileCommandsTest, AFileThatCannotBeOpenedIsNamedAndDescribed)
{
    // Only the description changes with the language. The prefix, the path, the error number 53
    // and the title stay the same in both.
    for (const std::uint8_t language : {0, 1}) {
        ctx.state.sw.LanguageCode = language;
        // The boxes are cleared on each pass, so the size check counts only this open.
        reporter.boxes.clear();
        dialogs.answer = path("gone.txt");
        files.open();
        ASSERT_EQ(reporter.boxes.size(), 1);
        EXPECT_TRUE(reporter.boxes[0].text.startsWith(
            QStringLiteral("Ereignislog öffnen: ") + path("gone.txt") + QStringLiteral("\r\n53\r\n")
            + (language == 1 ? QStringLiteral("File not found (") : QStringLiteral("Datei nicht gefunden ("))))
            << reporter.boxes[0].text.toStdString();
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Ereignislog"));
    }
}

TEST_F(EventLogFileCommandsTest, OpenCancelledChangesOnlyTheRequests)
{
    log.label1 = QStringLiteral("status");
    log.textBox = QStringLiteral("working");
    ctx.state.req.raise(Request::ReadEventLogRest);
    dialogs.answer.reset();
    files.open();
    EXPECT_EQ(log.label1, QStringLiteral("status"));
    EXPECT_EQ(log.richText, QStringLiteral("list"));
    EXPECT_EQ(log.textBox, QStringLiteral("working"));
    // A cancelled open still lowers the read request, although the label, list and text box stay
    // as they were.
    EXPECT_FALSE(ctx.state.req.ReadEventLogRestRequest);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
}

// A file chosen while the converter's log comes in takes its place in the list: the log is
// dropped once in. Cancelled, the log is still wanted.
TEST_F(EventLogFileCommandsTest, AChosenFileTakesThePlaceOfTheLogComingIn)
{
    receptions.comingIn = ReceptionKind::EventLogAll;
    dialogs.answer.reset();
    files.open();
    EXPECT_TRUE(receptions.wanted);
    // The file is written after the cancelled open, so only the second open can find it.
    const QString file = dir.filePath(QStringLiteral("Errorlog-alt.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt\r\n");
    f.close();
    dialogs.answer = file;
    files.open();
    EXPECT_FALSE(receptions.wanted);
    EXPECT_EQ(log.richText, QStringLiteral("alt\r\n"));
}

}  // namespace
