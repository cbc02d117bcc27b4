/*
 * Tests the saving and opening of parameter files, and the overview's cell numbering, by driving
 * ParameterFiles through fake dialogs, timers and a result label on top of ParamFixture's context,
 * set, reporter and status. The fake dialogs answer from queues, where an empty queue means the
 * user cancelled, and the fakes record what the code under test did to them. The save tests check
 * the bytes written, the backup made when overwriting, the message boxes, the result text and that
 * watchdog and polling end up enabled. The open tests check that only a readable 512-byte file
 * with a valid sum replaces the set, and what is asked while online.
 */
#include <QDir>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "param_fakes.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_overview.h"
#include "support/file_bytes.h"

namespace {
// Each call returns the next queued path and removes it; once the queue is empty it returns an
// empty string, which the save treats as a cancelled dialog. The save dialog also records every
// name it was offered.
struct FakeDialogs : ParameterFileDialogs {
    std::deque<QString> openAnswers, saveAnswers;
    QStringList proposals;
    QString openParameterFile(const QString&) override
    {
        QString r = openAnswers.empty() ? QString() : openAnswers.front();
        if (!openAnswers.empty())
            openAnswers.pop_front();
        return r;
    }
    QString saveParameterFile(const QString&, const QString& name) override
    {
        proposals << name;
        QString r = saveAnswers.empty() ? QString() : saveAnswers.front();
        if (!saveAnswers.empty())
            saveAnswers.pop_front();
        return r;
    }
};
// Both flags start as true, and the tests expect them true again after each command.
struct FakeTimers : FileCommandTimers {
    bool watchdog = true, polling = true;
    int resets = 0;
    void WatchdogReset() override { ++resets; }
    void setWatchdogEnabled(bool on) override { watchdog = on; }
    void setPollingTimerEnabled(bool on) override { polling = on; }
};
// The text starts as "untouched" so that a test can tell a command that never set the label from
// one that did.
struct FakeLabel : SaveResultView {
    QString text = QStringLiteral("untouched");
    void setSaveResultText(const QString& t) override { text = t; }
};


// dir, dialogs, timers and label are declared before files, so they are constructed when the
// initializer of files calls withFileClients. Declaring files above them would hand it pointers to
// members not yet constructed.
struct FilesFixture : ParamFixture {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeTimers timers;
    FakeLabel label;
    const ParameterClients& withFileClients()
    {
        clients.dialogs = &dialogs;
        clients.timers = &timers;
        clients.saveResult = &label;
        return clients;
    }
    ParameterFiles files{ctx, set, withFileClients()};
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};
// The label text expected after any save that writes nothing.
const QString NotSaved = QStringLiteral("Der Parametersatz wurde nicht gespeichert !");
}

// The four spaces after 1234 vanish, and so does every character other than ASCII letters, digits,
// '_' and '-', such as ä, '/', '\\', ':', '.', '*' and '?'. The time follows " - " as
// yyyy-MM-dd--hh-mm-ss.
TEST(ParameterFileNameTest, DefaultNameIsSanitisedSerialAndTimestamp)
{
    const QDateTime t(QDate(2026, 7, 4), QTime(9, 5, 30));
    EXPECT_EQ(defaultParameterFileName("1234    ", t), "1234 - 2026-07-04--09-05-30");
    EXPECT_EQ(defaultParameterFileName("../a/b*?", t), "ab - 2026-07-04--09-05-30");
    EXPECT_EQ(sanitiseFileNamePart(QStringLiteral("Ab_9-\u00e4/\\:.")), "Ab_9-");
}

// Byte 300 is changed after loading, so the check byte no longer matches. The saved file must
// still have a valid sum and keep 0x42, which shows that the save recomputes the check byte rather
// than undoing the change.
TEST_F(FilesFixture, SaveWritesTheImageWithAFreshCheckByte)
{
    load(sampleImage());
    set.image().set(300, 0x42);  // the modem page writes the image directly: sum now off
    dialogs.saveAnswers.push_back(path("a.ap4"));
    files.SaveParameterFile();
    const QByteArray saved = readAll(path("a.ap4"));
    ASSERT_EQ(saved.size(), 512);
    EXPECT_TRUE(ParameterImage::fromBytes(saved).sumValid());
    EXPECT_EQ(static_cast<unsigned char>(saved[300]), 0x42);
    EXPECT_EQ(dialogs.proposals.value(0), "1234 - 2026-07-04--09-05-30");
    EXPECT_EQ(files.ParamFileName(), path("a.ap4"));
    EXPECT_EQ(label.text, "Der Parametersatz wurde unter \r\n' " + path("a.ap4") + " ' gespeichert");
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, "Parametersatz gespeichert !");
    EXPECT_EQ(reporter.boxes[0].title, "Parameter speichern.....");
    EXPECT_TRUE(timers.watchdog);
    EXPECT_TRUE(timers.polling);
    EXPECT_TRUE(ctx.state.sw.PollingActive);
}

// For Yes, the old target becomes the .bak, replacing any earlier backup, and the set is written.
// Cancel changes no file and leaves the label untouched. No asks for a name again, and the empty
// second answer cancels, so two names are proposed and the label reports NotSaved.
TEST_F(FilesFixture, OverwriteAnswers)
{
    load(sampleImage());
    const QString target = path("set.ap4");
    const QString backup = target + ".bak";
    struct Case { MsgResult answer; bool hadBackup; };
    for (const Case c : {Case{MsgResult::Yes, true}, Case{MsgResult::Yes, false},
                         Case{MsgResult::Cancel, true}, Case{MsgResult::No, false}}) {
        SCOPED_TRACE(int(c.answer));
        // Each pass starts from a known state: the backup exists only when hadBackup is set, the
        // target holds OLD, and the boxes, proposals and label are reset.
        QFile::remove(backup);
        writeAll(target, "OLD");
        if (c.hadBackup)
            writeAll(backup, "OLDER");
        reporter.boxes.clear();
        dialogs.proposals.clear();
        label.text = "untouched";
        reporter.answerNext(c.answer);
        dialogs.saveAnswers = {target};
        if (c.answer == MsgResult::No)
            dialogs.saveAnswers.push_back(QString());  // asked again, then cancelled
        files.SaveParameterFile();
        EXPECT_EQ(reporter.boxes.value(0).text, "Die Datei ist bereits vorhanden!  Überschreiben?");
        switch (c.answer) {
        case MsgResult::Yes:
            EXPECT_EQ(readAll(target), set.image().toByteArray());
            EXPECT_EQ(readAll(backup), "OLD");
            break;
        case MsgResult::Cancel:
            EXPECT_EQ(readAll(target), "OLD");
            EXPECT_EQ(readAll(backup), "OLDER");
            EXPECT_EQ(label.text, "untouched");
            break;
        default:
            EXPECT_EQ(dialogs.proposals.size(), 2);
            EXPECT_EQ(readAll(target), "OLD");
            EXPECT_EQ(label.text, NotSaved);
            break;
        }
        EXPECT_TRUE(timers.watchdog);
        EXPECT_TRUE(timers.polling);
    }
}

// In a folder without write permission the existing target and backup cannot be replaced. After
// the Yes answer the save must fail with error 70, change neither file and clear the file name.
TEST_F(FilesFixture, FailedSaveInAReadOnlyFolderChangesNoFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    load(sampleImage());
    QDir(dir.path()).mkdir("ro");
    const QString target = dir.filePath("ro/set.ap4");
    writeAll(target, "OLD");
    writeAll(target + ".bak", "OLDER");
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    reporter.answerNext(MsgResult::Yes);
    dialogs.saveAnswers = {target};
    files.SaveParameterFile();
    // Write permission is given back before any ASSERT, because an ASSERT returns at once and the
    // temporary directory could then not remove the folder's files.
    QFile::setPermissions(dir.filePath("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(target), "OLD");
    EXPECT_EQ(readAll(target + ".bak"), "OLDER");
    EXPECT_EQ(label.text, NotSaved);
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_TRUE(reporter.boxes[1].text.startsWith("Parameter Schreiben: " + target + "\r\n70\r\n"));
    EXPECT_EQ(reporter.boxes[1].title, "Modul COM");
    EXPECT_TRUE(files.ParamFileName().isEmpty());
    EXPECT_TRUE(timers.watchdog);
}

// A non-empty directory named set.ap4.bak cannot be removed like a file, so the backup step fails.
// The old file must stay, no other file may appear in the folder, and the failure is reported in a
// second box.
TEST_F(FilesFixture, BackupThatCannotBeReplacedLeavesTheOldFileAndReports)
{
    // Works for root too: a folder in the backup's place cannot be removed like a file.
    load(sampleImage());
    const QString target = dir.filePath("set.ap4");
    writeAll(target, "OLD");
    QDir(dir.path()).mkpath("set.ap4.bak/inside");
    reporter.answerNext(MsgResult::Yes);
    dialogs.saveAnswers = {target};
    files.SaveParameterFile();
    EXPECT_EQ(readAll(target), "OLD");
    EXPECT_TRUE(QFileInfo(target + ".bak").isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.ap4"});  // no temporary left
    EXPECT_EQ(label.text, NotSaved);
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_TRUE(reporter.boxes[1].text.startsWith("Parameter Schreiben: " + target + "\r\n"));
    EXPECT_TRUE(files.ParamFileName().isEmpty());
}

// The folder does not exist, so no overwrite question comes first. The only box carries error 76
// and its German text, followed by the system's words in brackets.
TEST_F(FilesFixture, FailedSaveIntoAMissingFolderIsReported)
{
    load(sampleImage());
    dialogs.saveAnswers = {dir.filePath("no/such/folder/set.ap4")};
    files.SaveParameterFile();
    EXPECT_EQ(label.text, NotSaved);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Parameter Schreiben: " + dir.filePath("no/such/folder/set.ap4")
                                                  + "\r\n76\r\nPfad nicht gefunden ("))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(files.ParamFileName().isEmpty());
    EXPECT_TRUE(timers.watchdog);
    EXPECT_TRUE(timers.polling);
}

// With no queued answer the save dialog returns an empty path, so nothing is written, no box is
// shown and the label says NotSaved.
TEST_F(FilesFixture, CancelledSaveWritesNothing)
{
    files.SaveParameterFile();
    EXPECT_EQ(label.text, NotSaved);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The file's byte 0 differs from the sample and its check byte is made valid again, so the file
// loads. Online, the user is asked whether to send: Ok requests a write to the converter and
// Cancel a read-back. Either way the image is loaded, and polling, switched off before each pass,
// is active again.
TEST_F(FilesFixture, OpenOnlineAsksToSend)
{
    ParameterImage img = sampleImage();
    img.set(0, 0x77);
    img.setCheckByte();
    writeAll(path("f.ap4"), img.toByteArray());
    ctx.state.sw.Online = true;
    for (MsgResult a : {MsgResult::Ok, MsgResult::Cancel}) {
        ctx.state.req = {};
        ctx.state.sw.setPollingActive(false);
        reporter.boxes.clear();
        reporter.answerNext(a);
        dialogs.openAnswers = {path("f.ap4")};
        files.OpenParameterFile();
        EXPECT_EQ(set.image(), img);
        ASSERT_EQ(reporter.boxes.size(), 1);
        EXPECT_EQ(reporter.boxes[0].text, "Parameter zum Frequenzumformer senden ?");
        EXPECT_TRUE(ctx.state.sw.PollingActive);
        EXPECT_TRUE(timers.watchdog);
        EXPECT_EQ(ctx.state.req.WriteParamsRequest, a == MsgResult::Ok);
        EXPECT_EQ(ctx.state.req.ReadParamsRequest, a == MsgResult::Cancel);
        EXPECT_TRUE(ctx.state.sw.ParamSetChanged);  // Cancel: restored, the read-back settles it
        if (a == MsgResult::Cancel) {
            EXPECT_EQ(status.back, ParameterColour::Loaded);
        }
    }
}

// Offline, no question is asked, and polling, switched off beforehand, stays off.
TEST_F(FilesFixture, OpenOfflineLoadsWithoutAQuestion)
{
    writeAll(path("f.ap4"), sampleImage().toByteArray());
    ctx.state.sw.setPollingActive(false);
    dialogs.openAnswers = {path("f.ap4")};
    files.OpenParameterFile();
    EXPECT_EQ(set.image(), sampleImage());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_FALSE(ctx.state.sw.PollingActive);
}

// Three bad files are opened: one of 511 bytes (321), one whose sum no longer matches because byte
// 10 was raised by one, and a missing one (53). Each leaves image and model as they were and shows
// a single Modul COM box. The sum error's box names the file without its folder.
TEST_F(FilesFixture, BadFilesLoadNothingAndAskNothing)
{
    ParameterImage badSum = sampleImage();
    badSum.set(10, std::uint8_t(badSum.at(10) + 1));
    writeAll(path("short.ap4"), sampleImage().toByteArray().left(511));
    writeAll(path("sum.ap4"), badSum.toByteArray());
    struct Case { const char* name; QString boxStart; };
    const Case cases[] = {
        {"short.ap4", "Parameter Lesen: " + path("short.ap4") + "\r\n321\r\n"},
        {"sum.ap4", "Parameter Lesen\r\nsum.ap4"},
        {"missing.ap4", "Parameter Lesen: " + path("missing.ap4") + "\r\n53\r\n"},
    };
    ctx.state.sw.Online = true;
    load(sampleImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParameterModel before = set.model();
        reporter.boxes.clear();
        dialogs.openAnswers = {path(c.name)};
        files.OpenParameterFile();
        EXPECT_EQ(set.image(), sampleImage());
        EXPECT_EQ(set.model(), before);
        ASSERT_EQ(reporter.boxes.size(), 1);  // the report, no "send?" question
        EXPECT_TRUE(reporter.boxes[0].text.startsWith(c.boxStart)) << reporter.boxes[0].text.toStdString();
        EXPECT_EQ(reporter.boxes[0].title, "Modul COM");
        EXPECT_TRUE(timers.watchdog);
        EXPECT_TRUE(ctx.state.sw.PollingActive);
    }
    EXPECT_EQ(status.back, ParameterColour::Failed);  // the bad sum turned the field red
}

// A file is a parameter set only when it holds the image's 512 bytes exactly: a shorter,
// longer or empty one is refused before anything is loaded, with a box that names it, and no
// set is offered to the converter. The large one is sparse: its size is what counts.
TEST_F(FilesFixture, FilesOfAnotherSizeThanASetsAreRefusedNamingTheFile)
{
    const QByteArray image = sampleImage().toByteArray();
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 sparseSize;   // > 0: a file of zeros of this size, made by truncation
    };
    const Case cases[] = {
        {"empty.ap4", QByteArray(), 0},
        {"short.ap4", image.left(511), 0},
        {"one-more.ap4", image + 'x', 0},
        {"double.ap4", image + image, 0},
        {"zeros.ap4", QByteArray(), qint64(200) * 1024 * 1024},
    };
    // Online, so that a file accepted by mistake would bring up the send question, which the
    // single-box check would catch.
    ctx.state.sw.Online = true;
    load(sampleImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        writeAll(file, c.bytes);
        // If truncate fails, the case cannot reach its size, so ASSERT stops it.
        if (c.sparseSize > 0) {
            ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), c.sparseSize), 0);
        }
        const ParameterModel before = set.model();
        ctx.state.req = {};
        reporter.boxes.clear();
        // The colour is reset to Loaded on each pass so that the check below shows the refusal
        // leaves it alone.
        status.back = ParameterColour::Loaded;
        dialogs.openAnswers = {file};
        files.OpenParameterFile();
        EXPECT_EQ(set.image(), sampleImage());
        EXPECT_EQ(set.model(), before);
        ASSERT_EQ(reporter.boxes.size(), 1) << reporter.boxes.value(0).text.toStdString();   // the refusal, no "send?" question
        const QString text = reporter.boxes[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Parameter Lesen: ") + file + QStringLiteral("\r\n321\r\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kein Parametersatz"))) << text.toStdString();
        EXPECT_EQ(reporter.boxes[0].title, "Modul COM");
        EXPECT_EQ(status.back, ParameterColour::Loaded);   // nothing changed, not even the colour
        EXPECT_FALSE(ctx.state.req.WriteParamsRequest);
        EXPECT_FALSE(ctx.state.req.ReadParamsRequest);
        EXPECT_TRUE(timers.watchdog);
        EXPECT_TRUE(ctx.state.sw.PollingActive);
    }
    // In English the same refusal.
    ctx.state.sw.LanguageCode = 1;
    reporter.boxes.clear();
    dialogs.openAnswers = {path("short.ap4")};
    files.OpenParameterFile();
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.endsWith(
        QStringLiteral("\r\n321\r\nThe file is not a parameter set (511 bytes instead of 512)")))
        << reporter.boxes[0].text.toStdString();
}

// A file that cannot be read is described in the program's language from the error table, the
// system's own words in brackets after it; the box names the file.
TEST_F(FilesFixture, AFileThatCannotBeReadIsDescribedInTheProgramsLanguage)
{
    // A directory named folder.ap4 exists but cannot be read as a file, which gives error 75,
    // while missing.ap4 gives 53. LanguageCode 0 gives the German text and 1 the English text.
    QDir(dir.path()).mkdir(QStringLiteral("folder.ap4"));
    struct Case {
        const char* name;
        std::uint8_t language;
        const char* numberAndText;
    };
    const Case cases[] = {
        {"missing.ap4", 0, "53\r\nDatei nicht gefunden ("},
        {"missing.ap4", 1, "53\r\nFile not found ("},
        {"folder.ap4", 0, "75\r\nPfad/Datei-Zugriffsfehler ("},
        {"folder.ap4", 1, "75\r\nPath/File access error ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language));
        ctx.state.sw.LanguageCode = c.language;
        reporter.boxes.clear();
        dialogs.openAnswers = {path(c.name)};
        files.OpenParameterFile();
        ASSERT_EQ(reporter.boxes.size(), 1);
        EXPECT_EQ(reporter.boxes[0].text.section(QStringLiteral("\r\n"), 0, 0),
                  QStringLiteral("Parameter Lesen: ") + path(c.name));
        EXPECT_TRUE(reporter.boxes[0].text.contains(QString::fromUtf8(c.numberAndText)))
            << reporter.boxes[0].text.toStdString();
        EXPECT_TRUE(reporter.boxes[0].text.endsWith(QLatin1Char(')')));
        EXPECT_EQ(reporter.boxes[0].title, "Modul COM");
    }
}

// A cell's number is its first argument plus 20 times its second, so (13, 25) is 13 + 500 = 513.
// Cell n shows byte n of the reply, whose first two bytes are the "@P" prefix (64 and 80). So cell
// 2 is image byte 0, and cell 513 is image byte 511, which is 511 & 0xFF = 255. Cell 514 lies past
// the reply and shows nothing.
TEST(ParameterOverviewTest, CellsCountColumnByColumn)
{
    QByteArray reply("@P");
    for (int i = 0; i < 512; ++i)
        reply.append(char(i & 0xFF));
    EXPECT_EQ(overviewCellNumber(0, 0), 0);
    EXPECT_EQ(overviewCellNumber(1, 0), 1);
    EXPECT_EQ(overviewCellNumber(0, 1), 20);
    EXPECT_EQ(overviewCellNumber(13, 25), 513);
    EXPECT_EQ(overviewCellNumber(19, 26), 539);
    EXPECT_EQ(overviewCellText(0, reply), "0: 64");
    EXPECT_EQ(overviewCellText(1, reply), "1: 80");
    EXPECT_EQ(overviewCellText(2, reply), "2: 0");  // image byte 0
    EXPECT_EQ(overviewCellText(513, reply), "513: 255");
    EXPECT_EQ(overviewCellText(overviewCellNumber(14, 25), reply), "");
    EXPECT_EQ(overviewCellText(5, QByteArray()), "");  // nothing received yet
}
