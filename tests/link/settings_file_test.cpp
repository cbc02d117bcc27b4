// The settings file: reading, writing, defaults and the bytes it does not own.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/app_context.h"
#include "link/settings_file.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

namespace {

// Members are built in order, so the temporary folder exists before its file path is taken, and
// the context before the settings file that uses it; `bytes` is the in-memory copy every read
// fills and every write stores.
struct SettingsFixture : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    QTemporaryDir dir;
    QString path = dir.filePath("korqmt4.ini");
    SettingsFile file{ctx, path};
    SettingsBytes& bytes = ctx.state.SettingsBytes;

    void put(const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QByteArray onDisk()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Pads `head` so that each added byte holds its own offset, cut to `size`: with head
    // "41QMT4001", offset 9 holds 9 and offset 200 holds 200. Any byte a write leaves alone
    // therefore shows up on disk as its offset.
    static QByteArray settings(const QByteArray& head, int size = 255)
    {
        QByteArray b = head;
        for (int i = b.size(); i < size; ++i)
            b.append(char(i & 0xFF));
        return b.left(size);
    }
};

// Reading a missing file writes the defaults before it reports: 255 bytes, the signature at 0..8,
// zero at 9, the trip options at 10 and 11 kept from memory, and zeros after them.
TEST_F(SettingsFixture, MissingFileWritesTheDefaultsThenReports)
{
    bytes[10] = 2;   // the trip options survive a reset to the defaults
    bytes[11] = 1;
    file.Initialisierungsdatei_lesen();

    const QByteArray disk = onDisk();
    ASSERT_EQ(disk.size(), 255);
    EXPECT_EQ(disk.left(9), "41QMT4001");
    EXPECT_EQ(disk[9], 0);
    EXPECT_EQ(disk[10], 2);
    EXPECT_EQ(disk[11], 1);
    EXPECT_EQ(disk.mid(12), QByteArray(243, '\0'));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, "Modul Start");
    // The box names the file and says why in the language shown.
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Initialisierungsdatei lesen: " + path
                                                  + "\r\n53\r\nDatei nicht gefunden ("))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(file.hasSignature());
    EXPECT_TRUE(file.hasValidPortDigit());

    // The next read finds the file.
    reporter.boxes.clear();
    file.Initialisierungsdatei_lesen();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(bytes[8], '1');
}

TEST_F(SettingsFixture, ReadsEveryByteAsStored)
{
    // Offsets 9, 10 and 11 hold 1, 2 and 1, and from 12 on each byte holds its offset, so any byte
    // moved or dropped on the way in fails the comparison.
    const QByteArray content = settings(QByteArray("41QMT4002") + char(1) + char(2) + char(1));
    put(content);
    file.Initialisierungsdatei_lesen();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 255), content);
    EXPECT_TRUE(file.hasSignature());
    EXPECT_EQ(bytes[SettingsFile::LanguageByte], 1);
}

// The head "41QMT500" plus '2' fails the signature check but still puts a valid port digit at
// offset 8.
TEST_F(SettingsFixture, ForeignSignatureIsDetectedAndTheDefaultsKeepTheTripOptions)
{
    put(settings(QByteArray("41QMT500") + '2' + char(1) + char(1) + char(1)));
    file.Initialisierungsdatei_lesen();
    EXPECT_FALSE(file.hasSignature());
    EXPECT_TRUE(file.hasValidPortDigit());
    // The defaults rewrite bytes 0..9 only; offsets 10 and 11 keep the 1s just read, and from 12
    // on the disk still holds the padding read from the file.
    file.Write_korqmt_Init();
    const QByteArray disk = onDisk();
    EXPECT_EQ(disk.left(10), QByteArray("41QMT4001") + char(0));
    EXPECT_EQ(disk[10], 1);
    EXPECT_EQ(disk[11], 1);
    EXPECT_EQ(disk.mid(12), settings("").mid(12));
}

// Memory starts as 0x55 everywhere, so the zeros expected at 6 and 254 show that a six-byte file
// clears the offsets it lacks rather than leaving them as they were.
TEST_F(SettingsFixture, ShortFileLeavesTheMissingOffsetsZero)
{
    bytes.fill(0x55);
    put("41QMT4");
    file.Initialisierungsdatei_lesen();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_FALSE(file.hasSignature());   // the start-up then writes the defaults
    EXPECT_EQ(bytes[5], '4');
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[254], 0);
}

// The file is 300 bytes long, but only the first 255 are the program's; the write must change byte
// 9 and leave 255..299 exactly as they were.
TEST_F(SettingsFixture, WriteKeepsTheBytesBeyondItsOwn)
{
    const QByteArray content = settings("41QMT4001", 300);
    put(content);
    file.Initialisierungsdatei_lesen();
    bytes[9] = 1;
    ASSERT_TRUE(file.Initialisierungsdatei_schreiben());
    const QByteArray disk = onDisk();
    ASSERT_EQ(disk.size(), 300);
    EXPECT_EQ(disk[9], 1);
    EXPECT_EQ(disk.mid(255), content.mid(255));
    EXPECT_EQ(disk.left(9), content.left(9));
}

TEST_F(SettingsFixture, UnwritableFileIsReportedAndMemoryStays)
{
    put(settings("41QMT4001"));
    file.Initialisierungsdatei_lesen();
    bytes[9] = 1;
    // Read-only for an ordinary user; root is stopped by a folder in the file's place.
    const bool root = ::geteuid() == 0;
    SettingsFile blocked(ctx, root ? dir.filePath("blocked.ini") : path);
    if (root)
        ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.ini"));
    else
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    EXPECT_FALSE(blocked.Initialisierungsdatei_schreiben());
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, "Modul Start");
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Initialisierungsdatei schreiben: " + blocked.path()
                                                  + "\r\n"));
    EXPECT_EQ(bytes[9], 1);
    // The first file keeps the padded value 9 at offset 9, so the failed write changed nothing on
    // disk while memory still holds 1.
    EXPECT_EQ(onDisk()[9], 9);
}

TEST_F(SettingsFixture, MissingFolderIsReportedOnWrite)
{
    SettingsFile elsewhere(ctx, dir.filePath("no/such/korqmt4.ini"));
    // Language code 1 picks the wording expected below: code 76 with "Path not found", where the
    // German default gave "Datei nicht gefunden".
    ctx.state.sw.LanguageCode = 1;
    EXPECT_FALSE(elsewhere.Initialisierungsdatei_schreiben());
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Initialisierungsdatei schreiben: " + elsewhere.path()
                                                  + "\r\n76\r\nPath not found ("))
        << reporter.boxes[0].text.toStdString();
}

TEST_F(SettingsFixture, FailedDefaultsWriteIsReportedAsTheDefaults)
{
    // A reset to the defaults that cannot be written: one box, the defaults' own phrase and
    // title; the defaults stand in memory all the same.
    SettingsFile elsewhere(ctx, dir.filePath("no/such/korqmt4.ini"));
    // Bytes 9 and 10 are set first so the check can show the reset clears byte 9 and keeps the
    // trip option at 10, even though nothing reaches the disk.
    bytes[9] = 1;
    bytes[10] = 2;
    EXPECT_FALSE(elsewhere.Write_korqmt_Init());
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, "Programmstart");
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Write korqmt Init: " + elsewhere.path() + "\r\n"));
    EXPECT_TRUE(elsewhere.hasSignature());
    EXPECT_EQ(bytes[8], '1');
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[10], 2);
}

TEST_F(SettingsFixture, UnreadableAndUnwritableFileReportsTheDefaultsThenTheRead)
{
    SettingsFile elsewhere(ctx, dir.filePath("no/such/korqmt4.ini"));
    // A read of a missing file in a missing folder makes two reports, in this order: first the
    // failed defaults write under its own title, then the read's own failure with code 76.
    elsewhere.Initialisierungsdatei_lesen();
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_EQ(reporter.boxes[0].title, "Programmstart");
    EXPECT_TRUE(reporter.boxes[0].text.startsWith("Write korqmt Init: " + elsewhere.path() + "\r\n"));
    EXPECT_EQ(reporter.boxes[1].title, "Modul Start");
    EXPECT_TRUE(reporter.boxes[1].text.startsWith("Initialisierungsdatei lesen: " + elsewhere.path()
                                                  + "\r\n76\r\n"));
    EXPECT_TRUE(elsewhere.hasSignature());
}

TEST(SettingsPath, LivesUnderTheRootFolder)
{
    // The variable is saved and put back afterwards so later tests still see the root folder they
    // started with; unset, the path falls back to the home folder.
    const QByteArray old = qgetenv("LORVEX4_ROOT");
    qputenv("LORVEX4_ROOT", "/tmp/lorvex-root");
    EXPECT_EQ(SettingsFile::defaultPath(), "/tmp/lorvex-root/korqmt4.ini");
    qunsetenv("LORVEX4_ROOT");
    EXPECT_EQ(SettingsFile::defaultPath(), QDir::homePath() + "/korqmt4.ini");
    if (!old.isEmpty())
        qputenv("LORVEX4_ROOT", old);
}

}
