// The trip commands of the main window: fetch, the walk from the graph to the table, the
// evaluation and the efficiency page and back step by step, with the trip bar's buttons at
// each step; and the evaluation's copy buttons.
#include "trip_fixture.h"

namespace {

const QString Graph = FormName::Fahrtaufzeichnung_Grafik;
const QString Table = FormName::Fahrtaufzeichnung_Daten;
const QString Evaluation = FormName::Fahrtaufzeichnung_Auswertung;
const QString Efficiency = FormName::Wirkungsgradbestimmung;
const QString Export = FormName::Fahrtaufzeichnung_Export;
const QString Status = FormName::Statusanzeige;

struct TripCommandsTest : TripRig {
    QByteArray record()
    {
        std::vector<Sample> list;
        for (int k = 0; k < 12; ++k)
            list.push_back(Sample::constant(800 + 20 * k, 20 + k).timeMs(quint32(k * 50)));
        return tripRecord(list);
    }
    // A manual fetch answered by the converter, and the graph shown.
    void fetchAndShow()
    {
        ASSERT_TRUE(commands.run(Ctl::Command5));
        ASSERT_TRUE(st.link.ManualFetchNoSave);
        const QByteArray r = record();
        st.buf.TripRecordBuffer = r;
        st.link.TripRecordLength = r.size();
        builder.Fahrdaten_auswerten_2(r, r.size(), TripOrigin::ManualFetch);
        passPause();
        letGraphAppear();
    }
    double parseBox(int n) const
    {
        double v = 0;
        parseDecimal(boxes.box(n), &v);
        return v;
    }
    // Which of the trip windows are shown, in the back command's order.
    QStringList shownTripWindows() const
    {
        QStringList out;
        for (const QString& w : {Graph, Table, Evaluation, Efficiency, Export})
            if (shown(w))
                out << w;
        return out;
    }
    std::vector<Ctl> visibleOf(std::initializer_list<Ctl> controls) const
    {
        std::vector<Ctl> out;
        for (Ctl c : controls)
            if (visible(c))
                out.push_back(c);
        return out;
    }
};

const std::initializer_list<Ctl> TripBar = {
    Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command_average, Ctl::Command_Export, Ctl::Command_eta,
    Ctl::Command1, Ctl::Command2, Ctl::Command14};

TEST_F(TripCommandsTest, FetchAsksForTheRecordAsAManualFetch)
{
    for (Ctl fetch : {Ctl::Command5, Ctl::Menü_Grafik_Grafik_holen}) {
        build(record(), TripOrigin::FileLoad);
        letGraphAppear();
        trip.back();
        ASSERT_EQ(frame.view(), MainView::Home);
        graph.setCaption("Lorvex4 - Fahrtaufzeichnung - Grafik   /tmp/x.fa4");
        st.req.withdraw(Request::ReadTripRecords);
        st.link.ManualFetchNoSave = false;
        ASSERT_TRUE(commands.run(fetch)) << fetch;
        EXPECT_TRUE(st.req.ReadTripRecordsRequest) << fetch;
        EXPECT_TRUE(st.link.ManualFetchNoSave) << fetch;
        EXPECT_TRUE(data.empty()) << fetch;
        EXPECT_EQ(graph.caption(), "Lorvex4 - Fahrtaufzeichnung - Grafik") << fetch;
    }
    // From the graph the trip bar's own button fetches; the graph keeps its drawing meanwhile.
    fetchAndShow();
    ASSERT_FALSE(commands.run(Ctl::Command5));   // the home bar is gone
    st.req.withdraw(Request::ReadTripRecords);
    ASSERT_TRUE(commands.run(Ctl::Command1));
    EXPECT_TRUE(st.req.ReadTripRecordsRequest);
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(graph.curves().empty());
    EXPECT_FALSE(graph.curves()[0].points.empty());
}

// "Grafik holen" while a trip record comes in joins it: nothing is asked for again, and the
// record is shown once it is in.
TEST_F(TripCommandsTest, FetchWhileATripRecordComesInJoinsIt)
{
    receptions.comingIn = ReceptionKind::TripRecord;
    st.link.ManualFetchNoSave = false;
    ASSERT_TRUE(commands.run(Ctl::Command5));
    EXPECT_TRUE(receptions.shown);
    EXPECT_FALSE(st.req.ReadTripRecordsRequest);
    EXPECT_FALSE(st.link.ManualFetchNoSave);
    // An event log coming in is not joined: the record is asked for after it.
    receptions = RecordingReceptionViews{};
    receptions.comingIn = ReceptionKind::EventLogNewest;
    ASSERT_TRUE(commands.run(Ctl::Command5));
    EXPECT_FALSE(receptions.shown);
    EXPECT_TRUE(st.req.ReadTripRecordsRequest);
    EXPECT_TRUE(st.link.ManualFetchNoSave);
}

// "letzte Grafik anzeigen" builds the record shown last with its own length, whatever a fetch
// under way has set for the next one.
TEST_F(TripCommandsTest, RepeatShowsTheLastRecordWithItsOwnLength)
{
    const QByteArray shown = record();
    build(shown, TripOrigin::FileLoad);
    letGraphAppear();
    trip.back();
    st.link.TripRecordLength = tripRecordLength(200);   // the next fetch's
    st.link.TripSampleCount = 200;
    ASSERT_TRUE(commands.run(Ctl::Command6));
    passPause();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(data.record(), shown);
    EXPECT_EQ(data.sampleCount(), 12);
}

TEST_F(TripCommandsTest, BackChainWalkInServiceMode)
{
    st.sw.ServiceMode = 1;
    frame.arrangeByServiceMode(1);
    fetchAndShow();
    EXPECT_EQ(shownTripWindows(), QStringList{Graph});
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command1,
                                               Ctl::Command2, Ctl::Command14}));

    // Double click on the curves: the table.
    ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 4));
    ASSERT_TRUE(graph.jumpToTable(TripPicture::Curves));
    EXPECT_EQ(shownTripWindows(), QStringList{Table});
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_average, Ctl::Command_Export}));

    ASSERT_TRUE(commands.run(Ctl::Command_average));
    EXPECT_EQ(shownTripWindows(), QStringList{Evaluation});
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_average, Ctl::Command_eta}));
    EXPECT_FALSE(enabled(Ctl::Command_average));
    EXPECT_FALSE(commands.run(Ctl::Command_average));   // disabled: it cannot be pressed twice

    ASSERT_TRUE(commands.run(Ctl::Command_eta));
    EXPECT_EQ(shownTripWindows(), QStringList{Efficiency});
    EXPECT_FALSE(enabled(Ctl::Command_eta));
    EXPECT_EQ(mainWindow.samplingRestarts, 1);

    ASSERT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    EXPECT_EQ(shownTripWindows(), QStringList{Evaluation});
    EXPECT_TRUE(enabled(Ctl::Command_eta));
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_average, Ctl::Command_eta}));

    ASSERT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    EXPECT_EQ(shownTripWindows(), QStringList{Table});
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_average, Ctl::Command_Export}));
    EXPECT_TRUE(enabled(Ctl::Command_average));

    mainWindow.Text_Option3 = "Tabelle";
    ASSERT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    EXPECT_EQ(shownTripWindows(), QStringList{Graph});
    EXPECT_EQ(mainWindow.Text_Option3, QString());
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command1,
                                               Ctl::Command2, Ctl::Command14}));
    EXPECT_FALSE(st.sw.PollingActive);

    ASSERT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    EXPECT_EQ(shownTripWindows(), QStringList{});
    EXPECT_TRUE(shown(Status));
    EXPECT_TRUE(visible(Ctl::ButtonBar1));
    EXPECT_FALSE(visible(Ctl::ButtonBar3));
    EXPECT_EQ(frame.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    // The trip bar is gone with the view.
    EXPECT_FALSE(commands.run(Ctl::Command_Grafik_schliessen));
}

TEST_F(TripCommandsTest, BackFromTheExportShowsTheGraphAndItsButtons)
{
    st.sw.ServiceMode = 1;
    frame.arrangeByServiceMode(1);
    fetchAndShow();
    // As the export leaves it.
    frame.setShown(Graph, false);
    frame.setShown(Export, true);
    for (Ctl c : TripBar)
        frame.setVisible(c, false);
    ASSERT_TRUE(commands.run(Ctl::Command_Grafik_schliessen));
    EXPECT_EQ(shownTripWindows(), QStringList{Graph});
    EXPECT_EQ(visibleOf(TripBar), (std::vector<Ctl>{Ctl::Command15, Ctl::Command_Grafik_Drucken,
                                               Ctl::Command_average, Ctl::Command_Export, Ctl::Command1,
                                               Ctl::Command2, Ctl::Command14}));
}

TEST_F(TripCommandsTest, RepeatAndFetchActOnlyFromTheirBars)
{
    fetchAndShow();
    const int built = sleeps.size();
    EXPECT_FALSE(commands.run(Ctl::Command6));
    EXPECT_FALSE(commands.run(Ctl::Menü_Grafik_letzte_Grafik));
    EXPECT_FALSE(commands.run(Ctl::Menü_Grafik_Grafik_holen));
    EXPECT_EQ(sleeps.size(), built);
    ASSERT_TRUE(commands.run(Ctl::Command2));   // the trip bar's repeat
    EXPECT_EQ(sleeps.size(), built + 1);
    passPause();
    EXPECT_EQ(data.sampleCount(), 12);
    EXPECT_EQ(frame.view(), MainView::Trip);
}

TEST_F(TripCommandsTest, CopyButtonsFillTheEfficiencyPage)
{
    LocaleGuard c(QLocale::c());
    fetchAndShow();
    trip.copyToEfficiency(4);   // average, "Lastfahrt"
    EXPECT_EQ(efficiencyPage.loaded.speed, formatPattern(parseBox(3), "0.000"));
    EXPECT_EQ(efficiencyPage.loaded.power, formatPattern(parseBox(4), "0.00"));
    EXPECT_EQ(efficiencyPage.empty.speed, QString());
    trip.copyToEfficiency(1);   // minimum, "Leerfahrt"
    EXPECT_EQ(efficiencyPage.empty.speed, "0.800");
    EXPECT_EQ(efficiencyPage.empty.power, formatPattern(parseBox(9), "0.00"));
    EXPECT_EQ(efficiencyPage.writes, 2);
}

}  // namespace
