// The one way the program saves a file: the name holds a whole file at every moment, and a
// save that fails (a full disk, a file-size limit) leaves the earlier file and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_replacement.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"

namespace {
QStringList allEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
mode_t permissionsOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

enum class StopAfter { Write, KeepBackup, Commit };
struct ReplaceCase {
    const char* name;
    StopAfter stop;
    QByteArray atName, atBackup;   // what the folder holds once the replacement has gone
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
using Temporary = FileReplacement::Temporary;
const char* temporaryName(Temporary t)
{
    return t == Temporary::Named ? "Named" : "Unnamed";
}
class ReplaceTest : public ::testing::TestWithParam<std::tuple<ReplaceCase, Temporary>> {};
}

// A save given up at any step (the program ended, the machine went down) leaves a whole file at
// the chosen name: the old one until the new one has taken its place; no temporary file stays.
TEST_P(ReplaceTest, TheNameHoldsAWholeFileAfterEveryStep)
{
    const auto& [c, temporary] = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath("set.ap4");
    const QString backup = target + ".bak";
    writeAll(target, "OLD");
    writeAll(backup, "OLDER");
    {
        FileReplacement r(target, temporary);
        ASSERT_TRUE(r.write("NEW"));
        // A named temporary waits beside the name, hidden; an unnamed one is not in the folder.
        EXPECT_EQ(allEntries(dir.path()).size(), temporary == Temporary::Named ? 3 : 2);
        EXPECT_EQ(readAll(target), "OLD");
        EXPECT_EQ(readAll(backup), "OLDER");
        if (c.stop != StopAfter::Write) {
            ASSERT_TRUE(r.keepBackup(backup));
            EXPECT_EQ(readAll(target), "OLD");
            EXPECT_EQ(readAll(backup), "OLD");
        }
        if (c.stop == StopAfter::Commit) {
            ASSERT_TRUE(r.commit());
        }
    }
    EXPECT_EQ(readAll(target), c.atName);
    EXPECT_EQ(readAll(backup), c.atBackup);
    EXPECT_EQ(allEntries(dir.path()), (QStringList{"set.ap4", "set.ap4.bak"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReplaceTest,
    ::testing::Combine(
        ::testing::Values(ReplaceCase{"GivenUpAfterWriting", StopAfter::Write, "OLD", "OLDER"},
                          ReplaceCase{"GivenUpAfterTheBackup", StopAfter::KeepBackup, "OLD", "OLD"},
                          ReplaceCase{"Committed", StopAfter::Commit, "NEW", "OLD"}),
        ::testing::Values(Temporary::UnnamedWherePossible, Temporary::Named)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + temporaryName(std::get<1>(info.param));
    });

TEST(FileReplacementTest, ANewFileNeedsNoBackup)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("new.ap4");
    FileReplacement r(target);
    ASSERT_TRUE(r.write("NEW"));
    ASSERT_TRUE(r.keepBackup(target + ".bak"));
    ASSERT_TRUE(r.commit());
    EXPECT_EQ(readAll(target), "NEW");
    EXPECT_EQ(allEntries(dir.path()), QStringList{"new.ap4"});
}

// A replaced file keeps its permissions; a new one gets those of any new file (the umask's).
TEST(FileReplacementTest, PermissionsOfTheReplacedFileStay)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.txt");
    writeAll(kept, "OLD");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    EXPECT_FALSE(writeFileReplacing(kept, "NEW"));
    EXPECT_EQ(readAll(kept), "NEW");
    EXPECT_EQ(permissionsOf(kept), mode_t(0640));

    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath("fresh.txt");
    EXPECT_FALSE(writeFileReplacing(fresh, "NEW"));
    ::umask(mask);
    EXPECT_EQ(permissionsOf(fresh), mode_t(0644));
    EXPECT_EQ(allEntries(dir.path()), (QStringList{"fresh.txt", "kept.txt"}));
}

// A name that is a link: the file it points to gets the new bytes, the link stays.
TEST(FileReplacementTest, ALinkAtTheNameReplacesTheFileItPointsTo)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    writeAll(real, "OLD");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_FALSE(writeFileReplacing(link, "NEW"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), "NEW");
    EXPECT_EQ(allEntries(dir.path()), (QStringList{"link.txt", "real.txt"}));
}

// A file its user may not write is refused as "Permission denied" (70) and stays.
TEST(FileReplacementTest, AReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.txt");
    writeAll(kept, "OLD");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0444), 0);
    const auto failure = writeFileReplacing(kept, "NEW");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), 70);
    EXPECT_EQ(readAll(kept), "OLD");
    EXPECT_EQ(allEntries(dir.path()), QStringList{"kept.txt"});
}

TEST(FileReplacementTest, AMissingFolderIsPathNotFound)
{
    QTemporaryDir dir;
    const auto failure = writeFileReplacing(dir.filePath("no/such/file.txt"), "NEW");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), 76);
    EXPECT_TRUE(failure->description(false).startsWith("Pfad nicht gefunden ("));
    EXPECT_TRUE(failure->description(true).startsWith("Path not found ("));
}

namespace {
struct FullCase {
    FullDisk::Kind disk;
    int bytes;          // the new file's size
    int room;           // what still fits
    bool earlierFile;   // a file is at the name already
    Temporary temporary;
};
std::string caseName(const FullCase& c)
{
    return std::string(FullDisk::kindName(c.disk)) + "_" + std::to_string(c.bytes) + "_Room"
           + std::to_string(c.room) + (c.earlierFile ? "_OverAnEarlierFile_" : "_NewName_") + temporaryName(c.temporary);
}
void PrintTo(const FullCase& c, std::ostream* os) { *os << caseName(c); }
std::string fullCaseName(const ::testing::TestParamInfo<FullCase>& info) { return caseName(info.param); }
class FullDiskReplaceTest : public ::testing::TestWithParam<FullCase> {};
}

// The disk fills while the new bytes are written (at once, or part-way past the limit): the
// write is refused as "Disk full" (61), the earlier file stays byte for byte, nothing else is
// left in the folder, and nothing more happens to it through keepBackup or commit.
TEST_P(FullDiskReplaceTest, AFullDiskLeavesTheEarlierFileAndNoTemporary)
{
    const FullCase& c = GetParam();
    QString why;
    if (c.disk == FullDisk::Kind::Tmpfs && !FullDisk::tmpfsPossible(&why))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << why.toStdString();
    FullDisk disk(c.disk);
    ASSERT_TRUE(disk.ready()) << disk.why().toStdString();
    QByteArray earlier;
    for (int i = 0; i < 700; ++i)
        earlier.append(char(i * 7));
    const QString target = disk.filePath("earlier.fa4");
    if (c.earlierFile) {
        ASSERT_TRUE(disk.place("earlier.fa4", earlier));
    }
    const QStringList before = disk.entries();
    ASSERT_TRUE(disk.fill(c.room));

    FileReplacement r(target, c.temporary);
    EXPECT_FALSE(r.write(QByteArray(c.bytes, 'N')) && r.commit());
    EXPECT_FALSE(r.keepBackup(target + ".bak"));
    EXPECT_FALSE(r.commit());
    disk.release();

    EXPECT_EQ(r.error().number(), 61) << r.error().description(false).toStdString();
    EXPECT_TRUE(r.error().description(false).startsWith("Datenträger voll (")) << r.error().description(false).toStdString();
    EXPECT_TRUE(r.error().description(true).startsWith("Disk full (")) << r.error().description(true).toStdString();
    EXPECT_EQ(disk.entries(), before);
    if (c.earlierFile) {
        EXPECT_EQ(readAll(target), earlier);
    }
    // With room again the same name takes a new file.
    const auto failure = writeFileReplacing(target, QByteArray(c.bytes, 'N'));
    EXPECT_FALSE(failure) << failure->description(false).toStdString();
    EXPECT_EQ(readAll(target), QByteArray(c.bytes, 'N'));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FullDiskReplaceTest,
    ::testing::Values(FullCase{FullDisk::Kind::Tmpfs, 512, 0, true, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::Tmpfs, 40000, 8192, true, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::Tmpfs, 512, 0, false, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::Tmpfs, 40000, 8192, true, Temporary::Named},
                      FullCase{FullDisk::Kind::FileSizeLimit, 512, 100, true, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::FileSizeLimit, 40000, 8192, true, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::FileSizeLimit, 512, 100, false, Temporary::UnnamedWherePossible},
                      FullCase{FullDisk::Kind::FileSizeLimit, 512, 100, true, Temporary::Named}),
    fullCaseName);
