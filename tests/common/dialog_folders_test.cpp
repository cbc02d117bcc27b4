// Where the file dialogs open: trip files in the trip folder, parameter sets and event logs in
// the folder last chosen for their kind, at first the root folder; a folder that is not there
// opens its nearest existing parent.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/dialog_folders.h"

namespace {

// A temporary root with three existing subfolders, and a DialogFolders whose trip folder is read
// through a lambda from the fixture's trips member, so a test can change that member after SetUp.
struct Folders : ::testing::Test {
    QTemporaryDir dir;
    QString root, trips, sets, logs;
    // Built with an empty root only so the member exists before SetUp knows the temporary path;
    // SetUp then assigns a new DialogFolders on the real root.
    DialogFolders folders{QString()};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The root is taken in canonical form, with links resolved, so every path built from it
        // can be compared exactly against startFolder and startPath results.
        root = QDir(dir.path()).canonicalPath();
        trips = root + QStringLiteral("/QMT_FAZ");
        sets = root + QStringLiteral("/Sätze");
        logs = root + QStringLiteral("/Logs");
        // All three folders must exist; a missing one would open its nearest existing parent (see
        // AFolderThatIsNotThereOpensItsNearestExistingParent) and the expected values below would
        // not hold.
        for (const QString& f : {trips, sets, logs})
            ASSERT_TRUE(QDir().mkpath(f));
        folders = DialogFolders(root);
        // The lambda returns trips when it is called, not a copy taken here;
        // TheTripFolderIsReadWhenTheDialogOpens relies on that.
        folders.tripFolder = [this] { return trips; };
    }
};

TEST_F(Folders, EachKindStartsInItsFolderAndParameterSetsAndLogsFollowTheLastChoice)
{
    struct Step {
        const char* name;
        FileKind chosenKind;
        QString chosenPath;
        QString trip, set, log, other;
    };
    // The rows run in order on one shared DialogFolders, so each row's expectations include every
    // earlier choice. For example, choosing a trip or another file inside Logs moves no folder,
    // and a parameter set chosen in the root sends the set folder back to root while the log
    // folder stays at Logs.
    const Step steps[] = {
        {"at first", FileKind::Other, QString(), trips, root, root, root},
        {"a parameter set in Sätze", FileKind::ParameterSet, sets + "/A.ap4", trips, sets, root, root},
        {"an event log in Logs", FileKind::EventLog, logs + "/Errorlog-1", trips, sets, logs, root},
        {"a trip elsewhere", FileKind::TripRecord, logs + "/Fahrt-1.fa4", trips, sets, logs, root},
        {"another file", FileKind::Other, logs + "/Kurve-1", trips, sets, logs, root},
        {"a parameter set in the root", FileKind::ParameterSet, root + "/B.ap4", trips, root, logs, root},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The first row chooses nothing and so checks the starting state.
        if (!s.chosenPath.isEmpty())
            folders.chosen(s.chosenKind, s.chosenPath);
        EXPECT_EQ(folders.startFolder(FileKind::TripRecord), s.trip);
        EXPECT_EQ(folders.startFolder(FileKind::ParameterSet), s.set);
        EXPECT_EQ(folders.startFolder(FileKind::EventLog), s.log);
        EXPECT_EQ(folders.startFolder(FileKind::Other), s.other);
    }
}

TEST_F(Folders, TheTripFolderIsReadWhenTheDialogOpens)
{
    EXPECT_EQ(folders.startFolder(FileKind::TripRecord), trips);
    // Changing the member changes what the tripFolder lambda returns, so the next call sees the
    // new folder without any call to chosen.
    trips = logs;   // the recording settings name another folder
    EXPECT_EQ(folders.startFolder(FileKind::TripRecord), logs);
}

TEST_F(Folders, AFolderThatIsNotThereOpensItsNearestExistingParent)
{
    // Neither fehlt nor its child exists, so the nearest existing parent is the root, two levels
    // up.
    trips = root + QStringLiteral("/fehlt/QMT_FAZ");
    EXPECT_EQ(folders.startFolder(FileKind::TripRecord), root);
    folders.tripFolder = {};
    EXPECT_EQ(folders.startFolder(FileKind::TripRecord), root);
    // A DialogFolders built on a missing root falls back to that root's existing parent, here the
    // temporary root.
    EXPECT_EQ(DialogFolders(root + QStringLiteral("/fehlt")).startFolder(FileKind::EventLog), root);
}

TEST_F(Folders, ABareNameIsProposedInTheStartFolderAPathStaysAsItIs)
{
    struct Case {
        FileKind kind;
        QString fileName, path;
    };
    // A bare trip name goes into the trips folder; a bare log name goes into the root because no
    // log was chosen yet; an empty name yields the start folder itself; a name with a folder comes
    // back unchanged even though it is outside the set's start folder.
    const Case cases[] = {
        {FileKind::TripRecord, "Fahrt-2026-03-02--10-00-00", trips + "/Fahrt-2026-03-02--10-00-00"},
        {FileKind::EventLog, "Errorlog-04711234-26-03-02-10-00-00", root + "/Errorlog-04711234-26-03-02-10-00-00"},
        {FileKind::ParameterSet, QString(), root},
        {FileKind::ParameterSet, logs + "/C.ap4", logs + "/C.ap4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folders.startPath(c.kind, c.fileName), c.path) << c.fileName.toStdString();
}

TEST(DialogFoldersRoot, TheRootIsTheProgramsFolderElseHome)
{
    // The variable is saved and restored afterwards. isNull tells an unset variable apart from one
    // set to an empty value, so only a variable that was set is put back.
    const QByteArray saved = qgetenv("LORVEX4_ROOT");
    qputenv("LORVEX4_ROOT", "/srv/lorvex");
    EXPECT_EQ(programRootFolder(), QStringLiteral("/srv/lorvex"));
    qunsetenv("LORVEX4_ROOT");
    // With the variable unset, programRootFolder falls back to the home path.
    EXPECT_EQ(programRootFolder(), QDir::homePath());
    if (!saved.isNull())
        qputenv("LORVEX4_ROOT", saved);
}

}  // namespace
