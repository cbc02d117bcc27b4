// Trip files on a real folder: the automatic save by mode and fault, the manual save with the
// parameter file beside it, the load that checks a file before it replaces the shown trip,
// and the watchdog and polling timer started again on every way out.
#include <QFileInfo>

#include "support/full_disk.h"
#include "support/qt_print.h"
#include "trip_files_fixture.h"

namespace {

using TripFiles_ = TripFilesRig;

TEST_F(TripFiles_, AnAutomaticFetchLeavesTheFileItsModeAsksFor)
{
    struct Row {
        std::uint8_t mode;
        int lastPhase;
        const char* file;   // nullptr: none
    };
    const Row rows[] = {
        {1, 80, "FAZ2004-03-09-14-05-07.fa4"},
        {1, 225, "Fehlerfahrt2004-03-09-14-05-07.ff4"},
        {2, 240, "FAZ2004-03-09-14-05-07.ff4"},
        {2, 241, nullptr},
        {0, 225, nullptr},
    };
    int saved = 0;
    for (const Row& r : rows) {
        const QString folder = path(QStringLiteral("mode%1-%2").arg(r.mode).arg(r.lastPhase));
        settings.setFolder(folder);
        st.start.AutoRecordOn = 1;
        st.start.AutoRecordMode = r.mode;
        const QByteArray record = tripOf(6, r.lastPhase);
        // Saved once the pause is over, a second later.
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 6)));
        buildFetched(record);
        // The folder is made whatever the settings say.
        ASSERT_TRUE(QFileInfo(folder).isDir()) << r.mode << r.lastPhase;
        if (!r.file) {
            EXPECT_TRUE(filesIn(folder).isEmpty()) << r.mode << r.lastPhase;
            continue;
        }
        ++saved;
        EXPECT_EQ(filesIn(folder), QStringList{QString::fromLatin1(r.file)});
        EXPECT_EQ(read(QDir(folder).filePath(QString::fromLatin1(r.file))), record);
        EXPECT_EQ(graph.caption(), QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik   ")
                                       + QDir(folder).filePath(QString::fromLatin1(r.file)));
        EXPECT_EQ(graph.label13(), QStringLiteral("Grafik gespeichert !"));
    }
    EXPECT_EQ(settings.counter(), saved);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    expectLinkResumed("automatic");
}

TEST_F(TripFiles_, TripsSavedInTheSameSecondKeepEveryFile)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    const QString folder = path(QStringLiteral("QMT_FAZ"));
    // Each build starts a second before 14:05:07 and is stamped after its one-second pause:
    // every one 2004-03-09-14-05-07.
    const QByteArray trips[] = {tripOf(5), tripOf(6), tripOf(7)};
    for (const QByteArray& record : trips) {
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 6)));
        buildFetched(record);
    }
    const QStringList expected = {"FAZ2004-03-09-14-05-07.fa4", "FAZ2004-03-09-14-05-07_2.fa4",
                                  "FAZ2004-03-09-14-05-07_3.fa4"};
    ASSERT_EQ(filesIn(folder), expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(QDir(folder).filePath(expected[i])), trips[i]) << expected[i].toStdString();
    EXPECT_EQ(settings.counter(), 3);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The automatic recording onto a full disk: the first failed save says so in a box, every
// further trip that fails for the same reason is counted on the message line instead of
// opening a box of its own, and the next save that works clears the count; a failure after
// that is said again.
TEST_F(TripFiles_, AutomaticSavesThatKeepFailingSayItOnceAndCountTheTrips)
{
    FullDisk disk(FullDisk::Kind::FileSizeLimit);
    ASSERT_TRUE(disk.ready()) << disk.why().toStdString();
    settings.setFolder(disk.folder());
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    ASSERT_TRUE(disk.fill(0));
    const char* const counted[] = {"1 Fahrt nicht gespeichert", "2 Fahrten nicht gespeichert",
                                   "3 Fahrten nicht gespeichert", "4 Fahrten nicht gespeichert",
                                   "5 Fahrten nicht gespeichert"};
    int samples = 5;   // each a trip of its own
    for (const char* line : counted) {
        buildFetched(tripOf(samples++));
        ASSERT_EQ(reporter.boxes.size(), 1) << line;
        EXPECT_TRUE(mainWindow.Text_Option3.startsWith(QString::fromUtf8(line)))
            << mainWindow.Text_Option3.toStdString();
        EXPECT_TRUE(mainWindow.Text_Option3_Visible);
        EXPECT_TRUE(st.sw.PollingActive);
    }
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Fahrtaufzeichnung speichern: ")
                                                  + disk.folder()));
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("\r\n61\r\nDatenträger voll")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(disk.entries().isEmpty()) << disk.entries().join(' ').toStdString();
    EXPECT_EQ(settings.counter(), 0);

    disk.release();
    buildFetched(tripOf(samples++));
    EXPECT_EQ(disk.entries().size(), 1);
    EXPECT_EQ(mainWindow.Text_Option3, QString());
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(settings.counter(), 1);

    ASSERT_TRUE(disk.fill(0));
    buildFetched(tripOf(samples++));
    EXPECT_EQ(reporter.boxes.size(), 2);
    EXPECT_TRUE(mainWindow.Text_Option3.startsWith(QStringLiteral("1 Fahrt nicht gespeichert")));
    disk.release();
}

// A recording folder that cannot be made keeps no trip: the first says so in a box naming the
// folder, the next are counted; a trip kept ends the count.
TEST_F(TripFiles_, AFolderThatCannotBeMadeSavesNothingAndSaysSoOnce)
{
    write(path(QStringLiteral("blocker")), "x");
    const QString folder = path(QStringLiteral("blocker/QMT_FAZ"));   // two levels, under a file
    settings.setFolder(folder);
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    int samples = 5;   // each a trip of its own
    for (const char* line : {"1 Fahrt nicht gespeichert: ", "2 Fahrten nicht gespeichert: "}) {
        buildFetched(tripOf(samples++));
        EXPECT_TRUE(mainWindow.Text_Option3.startsWith(QString::fromUtf8(line)))
            << mainWindow.Text_Option3.toStdString();
        EXPECT_TRUE(mainWindow.Text_Option3.contains(folder));
    }
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n76\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(reporter.boxes[0].text.contains(folder));
    EXPECT_EQ(settings.counter(), 0);
    settings.setFolder(path(QStringLiteral("QMT_FAZ")));
    buildFetched(tripOf(samples));
    EXPECT_EQ(settings.counter(), 1);
    EXPECT_EQ(mainWindow.Text_Option3, QString());
    EXPECT_EQ(reporter.boxes.size(), 1);
}

TEST_F(TripFiles_, ManualSaveRoundTripsTheBytesAndPutsTheParameterSetBesideIt)
{
    const QByteArray record = tripOf(100);
    build(record);
    ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));   // the names' time
    st.sw.ParamsLoaded = true;
    dialogs.answer = path(QStringLiteral("Fahrt-2004-03-09--14-05-07.fa4"));
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
    outputs.save();

    EXPECT_EQ(dialogs.asked, QStringLiteral("trip save"));
    EXPECT_EQ(dialogs.filter, QStringLiteral("(*.fa4) |*.fa4|"));
    EXPECT_EQ(dialogs.proposal, QStringLiteral("Fahrt-2004-03-09--14-05-07"));
    EXPECT_FALSE(timers.watchdogWhileAsked);
    EXPECT_FALSE(timers.pollingWhileAsked);
    const QByteArray file = read(*dialogs.answer);
    EXPECT_EQ(file.size(), 5802);
    EXPECT_EQ(file, record);
    // Beside the trip, named by the serial number kept to safe characters.
    EXPECT_EQ(parameterFiles, QStringList{path(QStringLiteral("123456-2004-03-09--14-05-07.ap4"))});
    EXPECT_EQ(data.caption(), QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Daten   ") + *dialogs.answer);
    EXPECT_EQ(graph.label13(), QStringLiteral("Grafik gespeichert !"));
    ctx.scheduler.advance(graph.timer1().interval());
    EXPECT_EQ(graph.label13(), QString());
    expectLinkResumed("manual save");
    EXPECT_TRUE(st.req.ReadStateRequest);

    // A record of three samples over that file leaves 176 bytes; with no set loaded no
    // parameter file is written.
    build(tripOf(3));
    st.sw.ParamsLoaded = false;
    outputs.save();
    EXPECT_EQ(read(*dialogs.answer).size(), 176);
    EXPECT_EQ(parameterFiles.size(), 1);

    // The file loads back into the same table, byte for byte.
    data.clear();
    files.Grafik_Lesen(*dialogs.answer);
    passPause();
    EXPECT_EQ(data.record(), tripOf(3));
    EXPECT_EQ(data.sampleCount(), 3);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << reporter.boxes.size();
}

TEST_F(TripFiles_, CancelWritesNothingSaysNothingAndTheLinkGoesOn)
{
    build(tripOf(5));
    st.sw.ParamsLoaded = true;
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
    dialogs.answer.reset();
    outputs.save();
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    EXPECT_TRUE(parameterFiles.isEmpty());
    expectLinkResumed("save cancelled");

    timers = {};
    outputs.load();
    EXPECT_EQ(dialogs.asked, QStringLiteral("trip open"));
    EXPECT_EQ(dialogs.filter, QStringLiteral("(*.fa4) |*.fa4| (*.ff4) |*.ff4|"));
    EXPECT_EQ(data.record(), tripOf(5));
    expectLinkResumed("load cancelled");
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The menu's load entry acts only from the home view; in the trip view it is greyed, and the
// trip bar's load button loads in its place.
TEST_F(TripFiles_, TheMenuLoadEntryIsGreyedWhileItCannotAct)
{
    EXPECT_TRUE(enabled(Ctl::Menü_Grafik_Grafik_laden));
    build(tripOf(5));
    letGraphAppear();
    ASSERT_FALSE(shown(FormName::Statusanzeige));
    EXPECT_FALSE(enabled(Ctl::Menü_Grafik_Grafik_laden));
    EXPECT_FALSE(commands.run(Ctl::Menü_Grafik_Grafik_laden));

    write(path(QStringLiteral("other.fa4")), tripOf(7));
    dialogs.answer = path(QStringLiteral("other.fa4"));
    EXPECT_TRUE(commands.run(Ctl::Command14));
    passPause();
    EXPECT_EQ(data.record(), tripOf(7));

    EXPECT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    ASSERT_TRUE(shown(FormName::Statusanzeige));
    EXPECT_TRUE(enabled(Ctl::Menü_Grafik_Grafik_laden));
}

TEST_F(TripFiles_, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    build(tripOf(5));
    st.sw.ParamsLoaded = true;
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
    write(path(QStringLiteral("blocker")), "x");
    dialogs.answer = path(QStringLiteral("blocker/Fahrt.fa4"));   // its folder is a file
    outputs.save();
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul COM"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Fahrtaufzeichnung speichern: ")
                                                  + *dialogs.answer + QStringLiteral("\r\n")));
    EXPECT_TRUE(parameterFiles.isEmpty());   // no set beside a trip that was not saved
    EXPECT_NE(graph.label13(), QStringLiteral("Grafik gespeichert !"));
    expectLinkResumed("failed save");
}

TEST_F(TripFiles_, AFileThatHoldsNoTripIsRefusedAndTheShownTripStays)
{
    const QByteArray shown = tripOf(7);
    build(shown);
    QByteArray wrongHeader = tripOf(5);
    wrongHeader[1] = 'X';
    struct Row {
        const char* name;
        QByteArray bytes;
        int number;
    };
    const Row rows[] = {
        {"empty", QByteArray(), 62},
        {"too long", QByteArray("@I") + QByteArray(32766, '\0'), 6},
        {"wrong header", wrongHeader, 321},
        {"two samples", tripOf(2), 321},
        {"cut short", tripOf(5).left(tripRecordLength(5) - 20), 321},
    };
    for (const Row& r : rows) {
        reporter.boxes.clear();
        timers = {};
        const QString file = path(QString::fromLatin1(r.name));
        write(file, r.bytes);
        dialogs.answer = file;
        outputs.load();
        ASSERT_EQ(reporter.boxes.size(), 1) << r.name;
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul COM"));
        EXPECT_TRUE(reporter.boxes[0].text.startsWith(
            QStringLiteral("Grafik Lesen: %1\r\n%2\r\n").arg(file).arg(r.number)))
            << r.name << ": " << reporter.boxes[0].text.toStdString();
        EXPECT_EQ(data.record(), shown) << r.name;
        EXPECT_FALSE(mainWindow.ProgressBar1_Visible) << r.name;
        expectLinkResumed(r.name);
    }
    // A file that is not there.
    reporter.boxes.clear();
    files.Grafik_Lesen(path(QStringLiteral("missing.fa4")));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Grafik Lesen: ") + path(QStringLiteral("missing.fa4"))
                                                  + QStringLiteral("\r\n53\r\nDatei nicht gefunden (")));
}

// A trip file is its header and whole samples; one that ends inside a sample was cut short and
// is refused naming the file, whether the cut lies nearer the sample's start or its end. Cut
// from a file of 200 samples (11602 bytes).
TEST_F(TripFiles_, AFileEndingInsideASampleIsRefusedNamingTheFile)
{
    const QByteArray shown = tripOf(7);
    build(shown);
    const QByteArray whole = tripOf(200);
    ASSERT_EQ(whole.size(), 11602);
    const int cuts[] = {
        6000,    // 103 samples and 24 bytes
        5801,    // half the file: 99 samples and 57 bytes
        11601,   // one byte short
        11573,   // 199 samples and half a sample
        11572,   // 199 samples and 28 bytes
        5812,    // 100 samples and 10 bytes
    };
    for (const int cut : cuts) {
        reporter.boxes.clear();
        timers = {};
        const QString file = path(QStringLiteral("cut%1.fa4").arg(cut));
        write(file, whole.left(cut));
        dialogs.answer = file;
        outputs.load();
        passPause();
        if (reporter.boxes.size() != 1) {
            ADD_FAILURE() << cut << ": " << reporter.boxes.size() << " boxes, "
                          << data.sampleCount() << " samples shown";
            continue;
        }
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul COM"));
        EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Grafik Lesen: ") + file
                                                      + QStringLiteral("\r\n321\r\n")))
            << cut << ": " << reporter.boxes[0].text.toStdString();
        EXPECT_EQ(data.record(), shown) << cut;
        EXPECT_FALSE(mainWindow.ProgressBar1_Visible) << cut;
        expectLinkResumed("cut");
    }
}

TEST_F(TripFiles_, ALoadedFaultTripIsShownAndNotSavedAgain)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    const QString file = path(QStringLiteral("FAZ.ff4"));
    const QByteArray record = tripOf(9, 230);
    write(file, record);
    dialogs.answer = file;
    frame.setShown(FormName::Statusanzeige, true);
    ASSERT_TRUE(commands.run(Ctl::Command9));
    passPause();
    letGraphAppear();
    EXPECT_EQ(data.record(), record);
    EXPECT_EQ(flags.FaultTripFlag, 1);
    EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_EQ(graph.caption(), QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik   ") + file);
    EXPECT_TRUE(filesIn(settings.folder()).isEmpty());
    expectLinkResumed("load");
}

// A trip file the technician loads takes the place of a trip record coming in for the view:
// that one is no longer shown; a file refused changes nothing.
TEST_F(TripFiles_, ALoadedFileTakesThePlaceOfARecordComingInForTheView)
{
    receptions.comingIn = ReceptionKind::TripRecord;
    receptions.shown = true;
    const QString refused = path(QStringLiteral("kurz.fa4"));
    write(refused, tripOf(5).left(100));
    dialogs.answer = refused;
    outputs.load();
    EXPECT_TRUE(receptions.shown);
    const QString file = path(QStringLiteral("Alt.fa4"));
    write(file, tripOf(9));
    dialogs.answer = file;
    outputs.load();
    EXPECT_FALSE(receptions.shown);
}

}  // namespace
