// The trip graph as numbers: scale, curves and their conditions, lanes and their colours, the
// direction, the sample under the mouse and the read-out texts; the jump into the table.
#include "trip_fixture.h"

namespace {

// Turns builder samples into the decoded samples the free graph functions take: each sample's 58
// bytes go through decodeStateRecord, and the result is dereferenced, so every sample given here
// has to decode.
std::vector<TripSample> samples(std::initializer_list<Sample> list)
{
    std::vector<TripSample> out;
    for (const Sample& s : list)
        out.emplace_back(*decodeStateRecord(s.b));
    return out;
}

// The standard palette, so the expected colours can be named by field.
ColourPalette palette()
{
    ColourPalette p;
    p.setStandard();
    return p;
}

// From the rows, the height is 1.2 times the largest set speed in m/s, but never below 1. The zero
// offset is a tenth of that speed, so 500 mm/s gives a height of 1 and an offset of 0.05.
TEST(TripGraphScale, HeightAndZeroLineFollowTheLargestSetSpeed)
{
    struct Row { int maxSetSpeed; double height; double zeroOffset; };
    const Row rows[] = {
        {500, 1.0, 0.05},    // raised to 1; the zero line stays 0.05 above the bottom
        {2000, 2.4, 0.2},
        {1000, 1.2, 0.1},
        {0, 1.0, 0.0},
    };
    // The largest speed sits in the middle sample, so the scale has to look at every sample and
    // not just the first or last. The width of 2 is the three samples less one.
    for (const Row& r : rows) {
        const GraphScale s = tripGraphScale(
            samples({Sample().vSoll(r.maxSetSpeed / 2), Sample().vSoll(r.maxSetSpeed), Sample().vSoll(0)}));
        EXPECT_DOUBLE_EQ(s.maxSpeed, r.maxSetSpeed / 1000.0) << r.maxSetSpeed;
        EXPECT_DOUBLE_EQ(s.height, r.height) << r.maxSetSpeed;
        EXPECT_DOUBLE_EQ(s.zeroOffset, r.zeroOffset) << r.maxSetSpeed;
        EXPECT_DOUBLE_EQ(s.width, 2) << r.maxSetSpeed;
    }
    // The set speed is unsigned: 40000 mm/s is 40 m/s, not a negative speed.
    EXPECT_DOUBLE_EQ(tripGraphScale(samples({Sample().vSoll(40000)})).maxSpeed, 40.0);
}

TEST(TripGraphCurves, SpeedsZeroLineAndTheTickedCurvesInTheirColours)
{
    const ColourPalette p = palette();
    const auto s = samples({Sample().vIst(0).vSoll(0).I(0).U(100).UZK(560),
                            Sample().vIst(900).vSoll(1000).I(40).U(300).UZK(799),
                            Sample().vIst(1000).vSoll(1000).I(50).U(400).UZK(800)});
    const GraphScale scale = tripGraphScale(s);
    // With a largest set speed of 1000 mm/s the zero line lies at 1.1. Each curve's points go up
    // from there, since y grows downward.
    const double zero = scale.height - scale.zeroOffset;   // 1.2 - 0.1

    // Default options give two speeds, the zero line and the current. Speeds count one graph unit
    // per m/s, so 900 mm/s sits 0.9 above zero. Current counts one unit per 200 A, so 40 A is 0.2.
    const auto standard = tripGraphCurves(s, scale, GraphOptions{}, p);
    ASSERT_EQ(standard.size(), 4u);   // vIst, vSoll, zero line, I
    EXPECT_EQ(standard[0].colour, p.red);
    EXPECT_EQ(standard[0].pen, GraphPen::Dashed);
    EXPECT_EQ(standard[1].colour, p.darkBlue);
    EXPECT_EQ(standard[1].pen, GraphPen::Solid);
    EXPECT_EQ(standard[2].colour, p.black);
    EXPECT_EQ(standard[3].colour, p.orange);
    const std::vector<QPointF> vIst = {{0, zero}, {1, zero - 0.9}, {2, zero - 1.0}};
    EXPECT_EQ(standard[0].points, vIst);
    // The zero line is a single stretch from x 0 to the width, not one point per sample.
    EXPECT_EQ(standard[2].points, (std::vector<QPointF>{{0, zero}, {2, zero}}));
    EXPECT_EQ(standard[3].points, (std::vector<QPointF>{{0, zero}, {1, zero - 0.2}, {2, zero - 0.25}}));

    // With every box ticked, UZK and U-Mot join the curves, both at 800 V per unit: 560 V is 0.7
    // and 100 V is 0.125.
    const auto all = tripGraphCurves(s, scale, GraphOptions{true, true, true}, p);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[3].colour, p.green);
    EXPECT_EQ(all[4].colour, p.magenta);
    EXPECT_EQ(all[5].colour, p.orange);
    // 800 V DC link and 400 V motor voltage are not drawn: the line runs past them.
    EXPECT_EQ(all[3].points, (std::vector<QPointF>{{0, zero - 0.7}, {1, zero - 799 / 800.0}}));
    EXPECT_EQ(all[4].points, (std::vector<QPointF>{{0, zero - 0.125}, {1, zero - 0.375}}));

    // With no box ticked only the two speeds and the zero line are left, so the current is one of
    // the options.
    const auto none = tripGraphCurves(s, scale, GraphOptions{false, false, false}, p);
    EXPECT_EQ(none.size(), 3u);
}

// A single sample gives a width of 0, so every curve collapses onto x 0 with one point.
TEST(TripGraphCurves, OneSampleIsOnePointAndNoSamplesNothing)
{
    const ColourPalette p = palette();
    const auto one = samples({Sample().vIst(400).vSoll(500)});
    const GraphScale scale = tripGraphScale(one);
    EXPECT_DOUBLE_EQ(scale.width, 0);
    for (const GraphLine& line : tripGraphCurves(one, scale, GraphOptions{}, p))
        for (const QPointF& pt : line.points)
            EXPECT_DOUBLE_EQ(pt.x(), 0);
    EXPECT_EQ(tripGraphCurves(one, scale, GraphOptions{}, p)[0].points.size(), 1u);

    // Without samples the height keeps its floor of 1. No curve or lane gets a point, and nothing
    // fails.
    const GraphScale empty = tripGraphScale({});
    EXPECT_DOUBLE_EQ(empty.height, 1.0);
    EXPECT_DOUBLE_EQ(empty.width, 0);
    for (const GraphLine& line : tripGraphCurves({}, empty, GraphOptions{true, true, true}, p))
        EXPECT_TRUE(line.points.empty());
    for (const SignalLane& lane : tripSignalLanes({}, p))
        EXPECT_TRUE(lane.runs.empty());
}

// Each row switches on one signal bit and checks its lane's y and colour. UP and DN share the lane
// at 100.
TEST(TripGraphLanes, EachLaneHasItsHeightAndShowsItsSignalInItsColour)
{
    const ColourPalette p = palette();
    struct Row { double y; Sample on; BgrColour colour; };
    const Row rows[] = {
        {100, Sample().s0(0x40), p.orange},      // UP
        {100, Sample().s0(0x20), p.orange},      // DN
        {80, Sample().s0(0x08), p.darkBlue},     // v0
        {60, Sample().s0(0x04), p.green},        // v1
        {40, Sample().s0(0x02), p.green},        // v2
        {20, Sample().s1(0x10), p.green},        // v3
        {120, Sample().s0(0x10), p.darkBlue},    // vN
        {140, Sample().s1(0x02), p.red},         // vR
        {160, Sample().s0(0x80), p.red},         // ZP, the door-zone lane
        {180, Sample().s2(0x02), p.red},         // BK
        {200, Sample().s2(0x08), p.green},       // BR
        {220, Sample().s2(0x04), p.darkBlue},    // SC
    };
    for (const Row& r : rows) {
        // The samples run off, on, on, off. The matching lane must show white, its colour, then
        // white, and every other lane one white run.
        const auto lanes = tripSignalLanes(samples({Sample(), r.on, r.on, Sample()}), p);
        // There are 11 lanes, not 12, because the two direction rows use one lane.
        ASSERT_EQ(lanes.size(), 11u);
        for (const SignalLane& lane : lanes) {
            // Off, on for the stretches that end at samples 1 and 2, off again.
            const std::vector<BgrColour> expected =
                lane.y == r.y ? std::vector<BgrColour>{p.white, r.colour, p.white}
                              : std::vector<BgrColour>{p.white};
            std::vector<BgrColour> got;
            for (const LaneRun& run : lane.runs)
                got.push_back(run.colour);
            EXPECT_EQ(got, expected) << "lane " << lane.y << " for " << r.y;
        }
        const SignalLane* lane = nullptr;
        for (const SignalLane& l : lanes)
            if (l.y == r.y)
                lane = &l;
        ASSERT_NE(lane, nullptr);
        // The coloured run covers x 0 to 2, and the final white run ends at x 3, the last sample's
        // position.
        EXPECT_DOUBLE_EQ(lane->runs[1].x0, 0);
        EXPECT_DOUBLE_EQ(lane->runs[1].x1, 2);
        EXPECT_DOUBLE_EQ(lane->runs[2].x1, 3);
    }
    // v1 and v2 together: the cells hold neither label, so both lanes stay white.
    const auto both = tripSignalLanes(samples({Sample().s0(0x06), Sample().s0(0x06)}), p);
    for (const SignalLane& lane : both)
        for (const LaneRun& run : lane.runs)
            EXPECT_EQ(run.colour, p.white) << lane.y;
}

// Only the second sample counts: bit 0x40 names UP and bit 0x20 names DN. If the second sample has
// neither bit, or there is no second sample, the result is empty.
TEST(TripGraphDirection, TheSecondSampleNamesTheDirection)
{
    EXPECT_EQ(tripDirection(samples({Sample(), Sample().s0(0x40), Sample().s0(0x20)})), "UP");
    EXPECT_EQ(tripDirection(samples({Sample().s0(0x40), Sample().s0(0x20)})), "DN");
    EXPECT_EQ(tripDirection(samples({Sample().s0(0x40), Sample(), Sample().s0(0x40)})), QString());
    EXPECT_EQ(tripDirection(samples({Sample().s0(0x40)})), QString());
}

// The table row is the sample index plus 2. Halves round to the even index: 0.5 and 2.5 go down,
// 1.5 and 3.5 go up, and 41.2 gives 43.
TEST(TripGraphReadOut, RowUnderTheMouse)
{
    struct Row { double x; int row; };
    const Row rows[] = {{0, 2}, {0.49, 2}, {0.5, 2}, {1.5, 4}, {2.5, 4}, {3.5, 6}, {3.51, 6}, {41.2, 43}};
    for (const Row& r : rows)
        EXPECT_EQ(tripRowAtX(r.x), r.row) << r.x;
}

TEST(TripGraphReadOut, CurveTooltipNamesTheTickedValues)
{
    // The C locale makes the decimal point a dot. The German guard further down turns it into a
    // comma.
    LocaleGuard c(QLocale::c());
    const TripSample s(*decodeStateRecord(
        Sample().timeMs(1234).vIst(1005).vSoll(1000).I(25).U(350).UZK(565).b));
    // Row 4 is sample 2. 1234 ms shows as 1.23 s and 1005 mm/s as 1.01 m/s, both to two places.
    // The current appears only while its option is ticked.
    EXPECT_EQ(curveReadOut(s, 4, GraphOptions{}),
              " # 2; t: 1.23 s ;  v-IST: 1.01 m/s ;  v-SOLL: 1.00 m/s ;  I-Mot.: 25 A ");
    EXPECT_EQ(curveReadOut(s, 4, GraphOptions{true, true, true}),
              " # 2; t: 1.23 s ;  v-IST: 1.01 m/s ;  v-SOLL: 1.00 m/s ;  I-Mot.: 25 A "
              ";  U-Mot.: 350 V ;  UZK: 565 V ");
    EXPECT_EQ(curveReadOut(s, 2, GraphOptions{false, false, false}),
              " # 0; t: 1.23 s ;  v-IST: 1.01 m/s ;  v-SOLL: 1.00 m/s ");
    LocaleGuard de(germanLocale());
    EXPECT_EQ(curveReadOut(s, 4, GraphOptions{false, false, false}),
              " # 2; t: 1,23 s ;  v-IST: 1,01 m/s ;  v-SOLL: 1,00 m/s ");
}

// Row 5 is sample 3. The header has an extra space before t, and the label depends on the height
// of the mouse.
TEST(TripGraphReadOut, StripTooltipNamesTheLaneUnderTheMouse)
{
    LocaleGuard c(QLocale::c());
    const TripSample s(*decodeStateRecord(Sample().timeMs(2500).b));
    const QString head = " # 3;  t: 2.50 s ";
    struct Row { double y; const char* label; };
    // A lane answers within 6 of its y: v3 at 20 takes 14 to 26, but 13.9 and 27 get no label, and
    // neither do 230 or 0.
    const Row rows[] = {
        {26, "  ; Signal: v3  "}, {27, ""}, {34, "  ; Signal: v2  "}, {14, "  ; Signal: v3  "},
        {13.9, ""}, {60, "  ; Signal: v1  "}, {80, "  ; Signal: v0  "},
        {94, "  ; Signal: Richtung  "}, {126, "  ; Signal: vN  "}, {140, "  ; Signal: vR  "},
        {160, "  ; Signal: Türzone  "}, {180, "  ; Signal: Verzögerungskontrolle  "},
        {200, "  ; Signal: Bremse  "}, {226, "  ; Signal: Schütze  "}, {230, ""}, {0, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(stripReadOut(s, 5, r.y), head + QString::fromUtf8(r.label)) << r.y;
}

using TripGraphWindow = TripRig;

// Five samples fill rows 2 to 6. An x of 3.2 lands on row 5.
TEST_F(TripGraphWindow, MouseOutsideTheTableChangesNothing)
{
    std::vector<Sample> list;
    for (int k = 0; k < 5; ++k)
        list.push_back(Sample().timeMs(quint32(k * 100)));
    build(tripRecord(list));
    ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 3.2));
    const QString tip = graph.toolTip(TripPicture::Curves);
    EXPECT_TRUE(tip.startsWith(" # 3;")) << tip.toStdString();
    EXPECT_EQ(graph.cursorRow(TripPicture::Curves), 5);
    // A move that lands outside the table returns false. It keeps the earlier tooltip and row: 4.6
    // gives row 7, and -0.6 rounds to sample -1, which is row 1.
    EXPECT_FALSE(graph.mouseMove(TripPicture::Curves, 4.6));   // row 7: past the last sample
    EXPECT_FALSE(graph.mouseMove(TripPicture::Curves, -0.6));
    EXPECT_EQ(graph.toolTip(TripPicture::Curves), tip);
    EXPECT_EQ(graph.cursorRow(TripPicture::Curves), 5);
    EXPECT_EQ(graph.cursorRow(TripPicture::Signals), 0);   // each picture keeps its own row
}

// Forty samples leave room both to scroll and to clamp.
TEST_F(TripGraphWindow, DoubleClickShowsTheTableFromTenRowsAboveTheSample)
{
    std::vector<Sample> list(40, Sample());
    build(tripRecord(list));
    letGraphAppear();
    struct Row { double x; int row; int top; };
    // The top row is ten above the chosen row, but never above row 2: row 5 gives 2, row 14 gives
    // 4, row 30 gives 20.
    const Row rows[] = {{3, 5, 2}, {28, 30, 20}, {12, 14, 4}};
    for (const Row& r : rows) {
        frame.setShown(FormName::Fahrtaufzeichnung_Daten, false);
        frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
        ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, r.x));
        ASSERT_TRUE(graph.jumpToTable(TripPicture::Curves));
        EXPECT_EQ(data.currentRow(), r.row);
        EXPECT_EQ(data.topRow(), r.top);
        EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Daten));
        EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Grafik));
    }
    // The jump hides the graph's own buttons, which the table view does not use.
    for (Ctl hidden : {Ctl::Command_Grafik_Drucken, Ctl::Command1, Ctl::Command2, Ctl::Command14})
        EXPECT_FALSE(visible(hidden)) << hidden;
    // Normal mode: the evaluation and export buttons stay hidden.
    EXPECT_FALSE(visible(Ctl::Command_average));
    EXPECT_FALSE(visible(Ctl::Command_Export));
}

// Service mode arranges the frame for the evaluation and export buttons. Only a jump from the
// curves makes them visible, and a jump from the signal strip leaves them hidden.
TEST_F(TripGraphWindow, ServiceModeShowsEvaluationAndExportOnlyFromTheCurves)
{
    st.sw.ServiceMode = 1;
    frame.arrangeByServiceMode(1);
    build(tripRecord(std::vector<Sample>(8, Sample())));
    letGraphAppear();
    // The signal strip takes a y as well as an x. Here x 2 still gives row 4.
    ASSERT_TRUE(graph.mouseMove(TripPicture::Signals, 2, 40));
    ASSERT_TRUE(graph.jumpToTable(TripPicture::Signals));
    EXPECT_FALSE(visible(Ctl::Command_average));
    EXPECT_EQ(data.currentRow(), 4);
    frame.setShown(FormName::Fahrtaufzeichnung_Daten, false);
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
    ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 5));
    ASSERT_TRUE(graph.jumpToTable(TripPicture::Curves));
    EXPECT_TRUE(visible(Ctl::Command_average));
    EXPECT_TRUE(visible(Ctl::Command_Export));
}

// A jump needs an earlier mouse move and a row that the table still holds. Otherwise nothing
// changes: the graph stays shown and its buttons stay visible.
TEST_F(TripGraphWindow, ARowNoLongerInTheTableOpensNothing)
{
    build(tripRecord(std::vector<Sample>(8, Sample())));
    letGraphAppear();
    ASSERT_FALSE(graph.jumpToTable(TripPicture::Curves));   // no mouse move yet
    ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 6));
    data.clear();                                           // a new fetch empties the table
    EXPECT_FALSE(graph.jumpToTable(TripPicture::Curves));
    EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Daten));
    EXPECT_TRUE(visible(Ctl::Command1));
}

TEST_F(TripGraphWindow, ACheckBoxRedrawsAndShowsTheWindowAgain)
{
    build(tripRecord({Sample().vSoll(1000).UZK(560), Sample().vSoll(1000).UZK(600),
                      Sample().vSoll(1000).UZK(620)}));
    letGraphAppear();
    ASSERT_EQ(graph.curves().size(), 4u);
    frame.setShown(FormName::Fahrtaufzeichnung_Grafik, false);
    // Changing the options redraws the curves at once, but the window comes back only after the
    // half-second of Timer2.
    graph.setOptions(GraphOptions{true, false, true});
    ASSERT_EQ(graph.curves().size(), 5u);
    EXPECT_EQ(graph.curves()[3].colour, st.colours.green);
    // No progress bar is shown during this redraw.
    EXPECT_FALSE(graph.progressVisible());
    EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Grafik));
    letGraphAppear();
    EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Grafik));
    // The read-out follows the boxes.
    ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 1));
    EXPECT_TRUE(graph.toolTip(TripPicture::Curves).endsWith(";  UZK: 600 V "));
}

// A later trip whose second sample has no direction must empty the box. It must not leave the
// earlier DN showing.
TEST_F(TripGraphWindow, TheDirectionBoxIsEmptiedByATripWithoutDirection)
{
    build(tripRecord({Sample().s0(0x20), Sample().s0(0x20), Sample()}));
    EXPECT_EQ(graph.direction(), "DN");
    build(tripRecord({Sample(), Sample(), Sample()}));
    EXPECT_EQ(graph.direction(), QString());
}

// The reception fills Label13 through the progress-view interface, and a build empties it.
TEST_F(TripGraphWindow, Label13ShowsTheReceptionAndIsEmptiedByTheBuildAndByTimer1)
{
    static_cast<TripProgressView&>(graph).setFahrtaufzeichnung_Grafik_Label13("Datensätze werden gelesen: 12");
    EXPECT_EQ(graph.label13(), "Datensätze werden gelesen: 12");
    build(tripRecord(std::vector<Sample>(3, Sample())));
    EXPECT_EQ(graph.label13(), QString());

    graph.setLabel13("Grafik gespeichert !");
    // Timer1 clears the label only when its full interval has run: nothing at 2999 ms, then empty
    // at 3000 ms, and the timer turns itself off.
    graph.timer1().setInterval(3000);
    graph.timer1().setEnabled(true);
    ctx.scheduler.advance(2999);
    EXPECT_EQ(graph.label13(), "Grafik gespeichert !");
    ctx.scheduler.advance(1);
    EXPECT_EQ(graph.label13(), QString());
    EXPECT_FALSE(graph.timer1().isEnabled());
}

}  // namespace
