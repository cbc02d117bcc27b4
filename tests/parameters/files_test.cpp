#include <QDir>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "param_fakes.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_overview.h"
#include "support/file_bytes.h"

namespace {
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
struct FakeTimers : FileCommandTimers {
    bool watchdog = true, polling = true;
    int resets = 0;
    void WatchdogReset() override { ++resets; }
    void setWatchdogEnabled(bool on) override { watchdog = on; }
    void setPollingTimerEnabled(bool on) override { polling = on; }
};
struct FakeLabel : SaveResultView {
    QString text = QStringLiteral("untouched");
    void setSaveResultText(const QString& t) override { text = t; }
};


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
const QString NotSaved = QStringLiteral("Der Parametersatz wurde nicht gespeichert !");
}

TEST(ParameterFileNameTest, DefaultNameIsSanitisedSerialAndTimestamp)
{
    const QDateTime t(QDate(2026, 7, 4), QTime(9, 5, 30));
    EXPECT_EQ(defaultParameterFileName("1234    ", t), "1234 - 2026-07-04--09-05-30");
    EXPECT_EQ(defaultParameterFileName("../a/b*?", t), "ab - 2026-07-04--09-05-30");
    EXPECT_EQ(sanitiseFileNamePart(QStringLiteral("Ab_9-\u00e4/\\:.")), "Ab_9-");
}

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

TEST_F(FilesFixture, OverwriteAnswers)
{
    load(sampleImage());
    const QString target = path("set.ap4");
    const QString backup = target + ".bak";
    struct Case { MsgResult answer; bool hadBackup; };
    for (const Case c : {Case{MsgResult::Yes, true}, Case{MsgResult::Yes, false},
                         Case{MsgResult::Cancel, true}, Case{MsgResult::No, false}}) {
        SCOPED_TRACE(int(c.answer));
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
    QFile::setPermissions(dir.filePath("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(target), "OLD");
    EXPECT_EQ(readAll(target + ".bak"), "OLDER");
    EXPECT_EQ(label.text, NotSaved);
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_TRUE(reporter.boxes[1].text.startsWith("Parameter Schreiben\r\n"));
    EXPECT_EQ(reporter.boxes[1].title, "Modul COM");
    EXPECT_TRUE(files.ParamFileName().isEmpty());
    EXPECT_TRUE(timers.watchdog);
}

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
    EXPECT_TRUE(reporter.boxes[1].text.startsWith("Parameter Schreiben\r\n"));
    EXPECT_TRUE(files.ParamFileName().isEmpty());
}

TEST_F(FilesFixture, FailedSaveIntoAMissingFolderIsReported)
{
    load(sampleImage());
    dialogs.saveAnswers = {dir.filePath("no/such/folder/set.ap4")};
    files.SaveParameterFile();
    EXPECT_EQ(label.text, NotSaved);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Parameter Schreiben\r\n76\r\n"));
    EXPECT_TRUE(files.ParamFileName().isEmpty());
    EXPECT_TRUE(timers.watchdog);
    EXPECT_TRUE(timers.polling);
}

TEST_F(FilesFixture, CancelledSaveWritesNothing)
{
    files.SaveParameterFile();
    EXPECT_EQ(label.text, NotSaved);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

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

TEST_F(FilesFixture, OpenOfflineLoadsWithoutAQuestion)
{
    writeAll(path("f.ap4"), sampleImage().toByteArray() + "trailing bytes are ignored");
    ctx.state.sw.setPollingActive(false);
    dialogs.openAnswers = {path("f.ap4")};
    files.OpenParameterFile();
    EXPECT_EQ(set.image(), sampleImage());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_FALSE(ctx.state.sw.PollingActive);
}

TEST_F(FilesFixture, BadFilesLoadNothingAndAskNothing)
{
    ParameterImage badSum = sampleImage();
    badSum.set(10, std::uint8_t(badSum.at(10) + 1));
    writeAll(path("short.ap4"), sampleImage().toByteArray().left(511));
    writeAll(path("sum.ap4"), badSum.toByteArray());
    struct Case { const char* name; const char* boxStart; };
    const Case cases[] = {
        {"short.ap4", "Parameter Lesen\r\n62\r\n"},
        {"sum.ap4", "Parameter Lesen\r\nsum.ap4"},
        {"missing.ap4", "Parameter Lesen\r\n53\r\n"},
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
