// The trip build: checks, the table of every sample, the fault phase, the automatic save by
// origin and settings, the graph or resumed polling, and every way a build can fail.
#include <QCoreApplication>
#include <QTimer>

#include "link/link_timers.h"
#include "support/link_fakes.h"
#include "trip_fixture.h"

namespace {

std::vector<Sample> travel(int count, int phase = 48)
{
    std::vector<Sample> out;
    for (int k = 0; k < count; ++k)
        out.push_back(Sample::constant(500 + 10 * k).phase(phase).timeMs(quint32(100 * k)));
    return out;
}

using TripBuild = TripRig;

TEST_F(TripBuild, EverySampleBecomesARowAndTheGraphIsDrawn)
{
    LocaleGuard c(QLocale::c());
    build(tripRecord(travel(5)));
    ASSERT_EQ(data.sampleCount(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(data.cellText(2 + k, TripColumn::Number), QString::number(k));
        EXPECT_EQ(data.cellText(2 + k, TripColumn::vIst), formatDecimal((500 + 10 * k) / 1000.0, 3));
    }
    EXPECT_EQ(st.link.TripSampleCount, 5);
    EXPECT_EQ(data.record(), tripRecord(travel(5)));
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(sleeps, QList<int>{1000});
    // The evaluation saw all five: the largest speed is the last sample's.
    EXPECT_EQ(boxes.box(17), "0.54");
    // The graph: status display and home bar give way to the trip bar; polling stays paused.
    EXPECT_FALSE(shown(FormName::Statusanzeige));
    EXPECT_FALSE(visible(Ctl::ButtonBar1));
    EXPECT_TRUE(visible(Ctl::ButtonBar3));
    EXPECT_EQ(frame.view(), MainView::Trip);
    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_FALSE(mainWindow.ProgressBar1_Visible);
    EXPECT_TRUE(mainWindow.Text_Option3_Visible);
    EXPECT_EQ(mainWindow.Text_Option3, QString());
    EXPECT_TRUE(mainWindow.messages.contains("Tabelle wird erstellt ....."));
    EXPECT_TRUE(mainWindow.messages.contains("Grafik wird erstellt ........"));
    EXPECT_FALSE(graph.progressVisible());
    EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Grafik));
    letGraphAppear();
    EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_FALSE(visible(Ctl::Command_eta));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(TripBuild, ThreeSamplesAreTheFewestAndAllOfThemCount)
{
    build(tripRecord(travel(3)));
    EXPECT_EQ(data.sampleCount(), 3);
    EXPECT_EQ(st.link.TripSampleCount, 3);
    EXPECT_EQ(evaluation.averageCount(), 3);
}

TEST_F(TripBuild, RecordsThatAreNoTripChangeNothingButSaySo)
{
    QByteArray wrongFirst = tripRecord(travel(5));
    wrongFirst[0] = 'X';
    QByteArray wrongSecond = tripRecord(travel(5));
    wrongSecond[1] = 'Y';
    struct Row { const char* what; QByteArray record; };
    const Row rows[] = {
        {"two samples", tripRecord(travel(2))},
        {"first header byte", wrongFirst},
        {"second header byte", wrongSecond},
        {"empty", QByteArray()},
    };
    for (const Row& r : rows) {
        build(tripRecord(travel(4)));
        const QByteArray shownBefore = data.record();
        frame.setVisible(Ctl::ButtonBar3, false);
        frame.setVisible(Ctl::ButtonBar1, true);
        frame.setShown(FormName::Statusanzeige, true);
        reporter.boxes.clear();
        yellow = 0;

        build(r.record, TripOrigin::ManualFetch);
        EXPECT_EQ(data.record(), shownBefore) << r.what;
        EXPECT_EQ(yellow, 0) << r.what;
        EXPECT_EQ(mainWindow.Text_Option3, "keine Fahrkurve geladen !") << r.what;
        EXPECT_TRUE(mainWindow.Text_Option3_Visible) << r.what;
        EXPECT_FALSE(mainWindow.ProgressBar1_Visible) << r.what;
        ASSERT_EQ(reporter.boxes.size(), 1) << r.what;
        EXPECT_EQ(reporter.boxes[0].text, "Fahrdaten auswerten 2\r\n0\r\n") << r.what;
        EXPECT_EQ(reporter.boxes[0].title, "Modul Fahrtaufzeichnung") << r.what;
        // Polling stays paused, the view stays home.
        EXPECT_FALSE(st.sw.PollingActive) << r.what;
        EXPECT_EQ(frame.view(), MainView::Home) << r.what;
    }
}

TEST_F(TripBuild, TheTableIsMadeAfterAPauseOfOneSecondInWhichTheWindowRuns)
{
    LocaleGuard c(QLocale::c());
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    for (const TripOrigin origin : {TripOrigin::AutomaticFetch, TripOrigin::ManualFetch}) {
        SCOPED_TRACE(int(origin));
        const QByteArray first = tripRecord(travel(4));
        build(first);
        letGraphAppear();
        trip.back();
        saver.names.clear();
        yellow = 0;
        const QByteArray record = tripRecord(travel(6, 230));
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 6)));
        builder.Fahrdaten_auswerten_2(record, record.size(), origin);

        // The steps before the pause are done; then the link is held and the window runs. A
        // build by hand pauses the polling (its graph will show); an automatic one leaves it.
        EXPECT_EQ(bool(st.sw.PollingActive), origin == TripOrigin::AutomaticFetch);
        EXPECT_TRUE(mainWindow.ProgressBar1_Visible);
        EXPECT_EQ(mainWindow.ProgressBar1, 1);
        EXPECT_TRUE(st.sw.LinkPaused);
        EXPECT_TRUE(st.sw.CommBusy);
        bool posted = false;
        QTimer::singleShot(0, [&posted] { posted = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(posted);
        ctx.scheduler.advance(999);
        EXPECT_EQ(data.record(), first);   // the table is still the last one
        EXPECT_EQ(yellow, 0);
        EXPECT_EQ(flags.FaultTripFlag, 0);
        EXPECT_TRUE(saver.names.isEmpty());
        EXPECT_EQ(frame.view(), MainView::Home);

        // Then the rest of the build, exactly as before.
        ctx.scheduler.advance(1);
        EXPECT_FALSE(st.sw.LinkPaused);
        EXPECT_FALSE(st.sw.CommBusy);
        EXPECT_EQ(data.record(), record);
        EXPECT_EQ(data.sampleCount(), 6);
        EXPECT_EQ(yellow, 1);
        EXPECT_EQ(flags.FaultTripFlag, 1);
        const bool automatic = origin == TripOrigin::AutomaticFetch;
        EXPECT_EQ(saver.names,
                  automatic ? QStringList{"Fehlerfahrt2004-03-09-14-05-07.ff4"} : QStringList{});
        EXPECT_EQ(bool(st.sw.PollingActive), automatic);
        EXPECT_EQ(frame.view(), automatic ? MainView::Home : MainView::Trip);
        letGraphAppear();
        if (!automatic)
            trip.back();
    }
}

// A trip fetched by hand whose build ends while a dialog or box waits for the technician is
// drawn once the answer is given: its table is made meanwhile, the view stays as it is, and an
// automatic fetch that ends in between is only saved.
TEST_F(TripBuild, AGraphBuiltUnderADialogIsDrawnOnceItIsAnswered)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    auto dialog = std::make_unique<ModalWaits::Open>(ctx.modalWaits);
    build(tripRecord(travel(4, 230)));
    EXPECT_EQ(data.sampleCount(), 4);
    EXPECT_EQ(frame.view(), MainView::Home);
    build(tripRecord(travel(6)), TripOrigin::AutomaticFetch);
    EXPECT_EQ(saver.names.size(), 1);
    EXPECT_EQ(data.sampleCount(), 4);   // the technician's trip is kept for its graph
    ctx.scheduler.advance(500);
    EXPECT_EQ(frame.view(), MainView::Home);
    dialog.reset();
    ctx.scheduler.advance(TripBuilder::DrawLookMs);
    EXPECT_EQ(frame.view(), MainView::Trip);
    EXPECT_EQ(data.sampleCount(), 4);
}

TEST_F(TripBuild, ARecordShorterThanItsSamplesIsReportedAndEmptiesTheTable)
{
    build(tripRecord(travel(4)));
    const QByteArray shortRecord = tripRecord(travel(5)).chopped(1);
    frame.setVisible(Ctl::ButtonBar3, false);
    frame.setShown(FormName::Statusanzeige, true);
    builder.Fahrdaten_auswerten_2(shortRecord, tripRecordLength(5), TripOrigin::ManualFetch);
    ctx.scheduler.advance(1000);   // the pause is over
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(reporter.boxes.isEmpty());   // not while the build is under way
    ctx.scheduler.advance(1);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text,
              "Fahrdaten auswerten 2\r\n9\r\nIndex außerhalb des gültigen Bereichs");
    EXPECT_FALSE(visible(Ctl::ButtonBar3));
    EXPECT_TRUE(saver.names.isEmpty());
}

TEST_F(TripBuild, FaultPhasesAreTwoHundredTwentyFiveToTwoHundredForty)
{
    struct Row { int phase; std::uint8_t fault; };
    const Row rows[] = {{0, 0}, {224, 0}, {225, 1}, {226, 1}, {240, 1}, {241, 0}, {255, 0}};
    for (const Row& r : rows) {
        for (int at : {0, 2, 4}) {   // the last sample counts too
            std::vector<Sample> samples = travel(5);
            samples[std::size_t(at)].phase(r.phase);
            build(tripRecord(samples));
            EXPECT_EQ(flags.FaultTripFlag, r.fault) << r.phase << " at " << at;
        }
    }
}

TEST_F(TripBuild, AnAutomaticFetchIsSavedAsTheSettingsSayAndPollingStaysAsItStood)
{
    struct Row { std::uint8_t on, mode; int phase; const char* name; };
    const Row rows[] = {
        {1, 1, 48, "FAZ2004-03-09-14-05-07.fa4"},
        {1, 1, 230, "Fehlerfahrt2004-03-09-14-05-07.ff4"},
        {1, 2, 48, nullptr},
        {1, 2, 240, "FAZ2004-03-09-14-05-07.ff4"},
        {1, 0, 230, nullptr},
        {0, 1, 230, nullptr},
    };
    bool polling = false;
    for (const Row& r : rows) {
        saver.names.clear();
        saver.records.clear();
        saver.withoutFile = 0;
        st.start.AutoRecordOn = r.on;
        st.start.AutoRecordMode = r.mode;
        polling = !polling;   // the home view polls; a view that paused it keeps it paused
        st.sw.setPollingActive(polling);
        // The record is saved once the pause is over, a second later.
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 6)));
        const QByteArray record = tripRecord(travel(4, r.phase));
        build(record, TripOrigin::AutomaticFetch);
        if (r.name) {
            EXPECT_EQ(saver.names, QStringList{r.name});
            EXPECT_EQ(saver.records, QList<QByteArray>{record});
        } else {
            EXPECT_TRUE(saver.names.isEmpty()) << r.on << r.mode << r.phase;
        }
        // A trip taken that gets no file is still the recording's, told as such.
        EXPECT_EQ(saver.withoutFile, r.name ? 0 : 1);
        // No graph after an automatic fetch: the status display stays, polling as it stood.
        EXPECT_EQ(frame.view(), MainView::Home);
        EXPECT_EQ(bool(st.sw.PollingActive), polling);
        EXPECT_FALSE(mainWindow.ProgressBar1_Visible);
        EXPECT_TRUE(mainWindow.Text_Option3_Visible);
        EXPECT_EQ(data.sampleCount(), 4);
    }
    EXPECT_EQ(saver.folderPrepared, int(std::size(rows)));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(TripBuild, OnlyAnAutomaticFetchSavesAndEveryOtherOriginShowsTheGraph)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    for (TripOrigin origin : {TripOrigin::ManualFetch, TripOrigin::FileLoad, TripOrigin::Redisplay}) {
        frame.setVisible(Ctl::ButtonBar3, false);
        frame.setVisible(Ctl::ButtonBar1, true);
        frame.setShown(FormName::Statusanzeige, true);
        st.sw.setPollingActive(true);
        build(tripRecord(travel(4, 230)), origin);
        EXPECT_TRUE(saver.names.isEmpty()) << int(origin);
        EXPECT_EQ(frame.view(), MainView::Trip) << int(origin);
        EXPECT_FALSE(st.sw.PollingActive) << int(origin);
    }
    // The folder is made ready whatever the origin.
    EXPECT_EQ(saver.folderPrepared, 3);
}

// A record that is no trip: said on the status line, and the recording is told the fetch brought
// no trip (it asks once more, then says it); a folder that cannot be made: the trip is not kept,
// and the table is still made.
TEST_F(TripBuild, AFailedAutomaticBuildIsSaidAndToldToTheRecording)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool polling = attempt != 1;   // polling as it stood before, paused or not
        st.sw.setPollingActive(polling);
        build(tripRecord(travel(2)), TripOrigin::AutomaticFetch);
        EXPECT_EQ(mainWindow.Text_Option3, "keine Fahrkurve geladen !");
        EXPECT_EQ(bool(st.sw.PollingActive), polling);
        EXPECT_FALSE(mainWindow.ProgressBar1_Visible);
        EXPECT_TRUE(mainWindow.Text_Option3_Visible);
        ASSERT_EQ(saver.fetchFailures.size(), attempt + 1);
        EXPECT_EQ(saver.fetchFailures.last().error->number(), ErrorNumber::TripRecordDamaged);
    }
    EXPECT_TRUE(saver.taken.isEmpty());
    saver.folderFails = true;
    build(tripRecord(travel(4)), TripOrigin::AutomaticFetch);
    ASSERT_EQ(saver.losses.size(), 1);
    EXPECT_EQ(saver.losses[0].phrase, "Fahrdaten auswerten 2");
    EXPECT_EQ(saver.losses[0].error->description(false), "Pfad nicht gefunden");
    EXPECT_EQ(saver.taken.size(), 1);
    EXPECT_EQ(data.sampleCount(), 4);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_TRUE(saver.names.isEmpty());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(frame.view(), MainView::Home);
}

TEST_F(TripBuild, AFolderThatCannotBeMadeIsReportedAndNothingIsSaved)
{
    saver.folderFails = true;
    build(tripRecord(travel(4)), TripOrigin::ManualFetch);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, "Fahrdaten auswerten 2\r\n76\r\nPfad nicht gefunden");
    EXPECT_EQ(frame.view(), MainView::Home);   // no graph
    EXPECT_FALSE(st.sw.PollingActive);
}

TEST_F(TripBuild, ShowingTheSameRecordAgainGivesTheSameTableAndEvaluation)
{
    std::vector<Sample> samples = travel(6);
    samples[3].aSoll(300).UZK(610);
    samples[4].aSoll(65536 - 300).UZK(660);
    build(tripRecord(samples));
    std::vector<QStringList> table;
    for (int row = 0; row < data.sampleCount() + 2; ++row) {
        QStringList cells;
        for (int c = 0; c < TripColumn::Count; ++c)
            cells << data.cellText(row, c);
        table.push_back(cells);
    }
    QStringList evaluated;
    for (int n = 1; n <= EvaluationBoxCount; ++n)
        evaluated << boxes.box(n);
    ASSERT_LT(evaluated.count(QString()), EvaluationBoxCount);

    letGraphAppear();
    trip.back();   // leave the graph; the repeat comes from the home view
    ASSERT_TRUE(commands.run(Ctl::Command6));
    passPause();
    for (int row = 0; row < data.sampleCount() + 2; ++row)
        for (int c = 0; c < TripColumn::Count; ++c)
            EXPECT_EQ(data.cellText(row, c), table[std::size_t(row)][c]) << row << "," << c;
    for (int n = 1; n <= EvaluationBoxCount; ++n)
        EXPECT_EQ(boxes.box(n), evaluated[n - 1]) << n;
    EXPECT_EQ(frame.view(), MainView::Trip);
}

TEST_F(TripBuild, RepeatBeforeAnyRecordEndsInTheBox)
{
    ASSERT_TRUE(commands.run(Ctl::Command6));
    ASSERT_TRUE(commands.run(Ctl::Command6));   // again before the box came: still one box
    ctx.scheduler.advance(1000);   // both pauses are over
    EXPECT_EQ(mainWindow.Text_Option3, "keine Fahrkurve geladen !");
    ctx.scheduler.advance(1);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(frame.view(), MainView::Home);
}

TEST_F(TripBuild, ALoadedFileBecomesTheShownRecordAndCanBeShownAgain)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    st.sw.TripSamplesAvailable = 400;   // what the converter holds does not matter here
    const QByteArray file = tripRecord(travel(7, 230));
    builder.UseLoadedTripRecord(file);
    passPause();
    EXPECT_EQ(st.buf.TripRecordBuffer, file);
    EXPECT_EQ(st.link.TripRecordLength, file.size());
    EXPECT_EQ(st.sw.TripSamplesAvailable, 7);
    EXPECT_EQ(data.sampleCount(), 7);
    EXPECT_EQ(flags.FaultTripFlag, 1);
    EXPECT_TRUE(saver.names.isEmpty());   // a file is not saved again
    EXPECT_EQ(frame.view(), MainView::Trip);
    // The repeat builds the loaded record again.
    letGraphAppear();
    trip.back();
    data.clear();
    ASSERT_TRUE(commands.run(Ctl::Command6));
    passPause();
    EXPECT_EQ(data.sampleCount(), 7);
    EXPECT_EQ(data.record(), file);
}

TEST_F(TripBuild, AFetchByHandOfTheTripTheRecordingWaitsForIsSavedAndShown)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    struct Row {
        const char* what;
        TripOrigin origin;
        bool recorded;         // the automatic recording asked for it too
        const char* saved;     // nullptr: nothing saved
    };
    const Row rows[] = {
        {"fetched by hand, awaited", TripOrigin::ManualFetch, true, "FAZ2004-03-09-14-05-08.fa4"},
        {"fetched by hand, already recorded", TripOrigin::ManualFetch, false, nullptr},
        {"loaded from a file", TripOrigin::FileLoad, true, nullptr},
        {"shown again", TripOrigin::Redisplay, true, nullptr},
    };
    for (const Row& r : rows) {
        saver.names.clear();
        saver.taken.clear();
        frame.setShown(FormName::Statusanzeige, true);
        build(tripRecord(travel(4)), r.origin, r.recorded);
        EXPECT_EQ(saver.names, r.saved ? QStringList{r.saved} : QStringList{}) << r.what;
        // Only what the recording fetched reaches it.
        EXPECT_EQ(saver.taken.size(), r.saved ? 1 : 0) << r.what;
        EXPECT_EQ(frame.view(), MainView::Trip) << r.what;
    }
}

// An automatic fetch that ends while the technician's own trip is built or shown (a file, a
// fetch by hand, a re-display) is saved, with the name its samples give it, and leaves the shown
// trip, its table and the record for a re-display as they are; polling stays paused by the view.
TEST_F(TripBuild, AnAutomaticFetchUnderTheTechniciansTripIsOnlySaved)
{
    st.start.AutoRecordOn = 1;
    st.start.AutoRecordMode = 1;
    struct Case {
        const char* name;
        bool whileBuilding;   // the technician's build is still in its pause
    };
    for (const Case c : {Case{"graph shown", false}, Case{"graph being built", true}}) {
        SCOPED_TRACE(c.name);
        saver.names.clear();
        saver.shown.clear();
        frame.setVisible(Ctl::ButtonBar3, false);
        frame.setVisible(Ctl::ButtonBar1, true);
        frame.setShown(FormName::Statusanzeige, true);
        const QByteArray chosen = tripRecord(travel(5));
        st.buf.TripRecordBuffer = chosen;
        builder.Fahrdaten_auswerten_2(chosen, chosen.size(), TripOrigin::FileLoad);
        if (!c.whileBuilding)
            passPause();
        const QByteArray fetched = tripRecord(travel(8, 230));
        builder.Fahrdaten_auswerten_2(fetched, fetched.size(), TripOrigin::AutomaticFetch);
        passPause();
        letGraphAppear();
        ASSERT_EQ(saver.names.size(), 1);
        EXPECT_TRUE(saver.names[0].startsWith(QStringLiteral("Fehlerfahrt"))) << saver.names[0].toStdString();
        EXPECT_EQ(saver.records, QList<QByteArray>{fetched});
        EXPECT_EQ(saver.shown, QList<bool>{false});
        EXPECT_EQ(data.record(), chosen);
        EXPECT_EQ(data.sampleCount(), 5);
        EXPECT_EQ(st.buf.TripRecordBuffer, chosen);
        EXPECT_EQ(frame.view(), MainView::Trip);
        EXPECT_FALSE(st.sw.PollingActive);
        EXPECT_TRUE(reporter.boxes.isEmpty());
        trip.back();
        saver.records.clear();
    }
    // Back home, the next automatic fetch is tabulated as ever.
    const QByteArray next = tripRecord(travel(6));
    build(next, TripOrigin::AutomaticFetch);
    EXPECT_EQ(data.record(), next);
    EXPECT_EQ(saver.shown.last(), true);
}

TEST(AutoRecordNames, StampAndNameByModeAndFault)
{
    const QDateTime t(QDate(2004, 3, 9), QTime(14, 5, 7));
    EXPECT_EQ(autoRecordTimeStamp(t), "2004-03-09-14-05-07");
    EXPECT_EQ(autoRecordTimeStamp(QDateTime(QDate(2010, 12, 31), QTime(0, 0, 0))), "2010-12-31-00-00-00");
    EXPECT_EQ(autoRecordFileName(1, false, t), "FAZ2004-03-09-14-05-07.fa4");
    EXPECT_EQ(autoRecordFileName(1, true, t), "Fehlerfahrt2004-03-09-14-05-07.ff4");
    EXPECT_EQ(autoRecordFileName(2, true, t), "FAZ2004-03-09-14-05-07.ff4");
    EXPECT_EQ(autoRecordFileName(2, false, t), std::nullopt);
    EXPECT_EQ(autoRecordFileName(0, true, t), std::nullopt);
    EXPECT_EQ(autoRecordFileName(3, true, t), std::nullopt);
}

TEST(AutoRecordNames, ATakenNameGetsTheFirstFreeSuffixBeforeItsExtension)
{
    Clock clock;
    clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));
    const QString faz = *autoRecordFileName(1, false, clock.now());
    const QString fault = *autoRecordFileName(1, true, clock.now());
    struct Row {
        QString name;
        QStringList taken;
        QString expected;
    };
    const Row rows[] = {
        {faz, {}, "FAZ2004-03-09-14-05-07.fa4"},
        {faz, {faz}, "FAZ2004-03-09-14-05-07_2.fa4"},
        {faz, {faz, "FAZ2004-03-09-14-05-07_2.fa4"}, "FAZ2004-03-09-14-05-07_3.fa4"},
        {faz, {faz, "FAZ2004-03-09-14-05-07_3.fa4"}, "FAZ2004-03-09-14-05-07_2.fa4"},
        {fault, {fault, faz}, "Fehlerfahrt2004-03-09-14-05-07_2.ff4"},
        {fault, {faz}, "Fehlerfahrt2004-03-09-14-05-07.ff4"},
    };
    for (const Row& r : rows) {
        const auto taken = [&r](const QString& n) { return r.taken.contains(n); };
        EXPECT_EQ(freeAutoRecordFileName(r.name, taken), r.expected) << r.taken.join(' ').toStdString();
    }
    // One second later the plain name is free again.
    clock.advanceMs(1000);
    const QString next = *autoRecordFileName(1, false, clock.now());
    EXPECT_EQ(freeAutoRecordFileName(next, [&faz](const QString& n) { return n == faz; }),
              "FAZ2004-03-09-14-05-08.fa4");
}

}  // namespace
