// The trip evaluation: classes, extremes, averages and the texts of its boxes; the copy buttons.
#include "trip_fixture.h"

namespace {

// The evaluation writes its texts into boxes, so boxes is declared first: members are built in
// declaration order, and the model exists before the evaluation takes its reference. The C locale
// makes the numbers below show a decimal point.
struct Evaluation : ::testing::Test {
    LocaleGuard locale{QLocale::c()};
    TripEvaluationModel boxes;
    TripEvaluation evaluation{boxes};

    // Each run starts with reset, so boxes left by an earlier run cannot mix with this one. Each
    // sample's raw bytes are decoded into a state record and fed in in order, and finish writes
    // the texts.
    void run(std::initializer_list<Sample> samples)
    {
        evaluation.reset();
        for (const Sample& s : samples)
            evaluation.addSample(TripSample(*decodeStateRecord(s.b)));
        evaluation.finish();
    }
    QString box(int n) const { return boxes.box(n); }
    // The boxes of one class that hold a text.
    QList<int> filled(std::initializer_list<int> numbers) const
    {
        QList<int> out;
        for (int n : numbers)
            if (!boxes.box(n).isEmpty())
                out << n;
        return out;
    }
};

// As the tests below read them, boxes 1 to 7 hold averages, 8 to 14 minimums and 15 to 21 maximums
// of constant travel. Boxes 22 to 33 belong to accelerating and decelerating.
const std::initializer_list<int> ConstantBoxes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                  12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

// √3 · U · I · cos φ / 1000 as the table shows it.
double shownPower(int u, int i, int cosHundredths)
{
    // Formatting with "0.00" and parsing back rounds the power to what a box shows. For example,
    // 350 V, 20 A and cos φ 0.80 give 9.6995 kW, which is shown as 9.70 and returned as 9.7.
    double p = 0;
    parseDecimal(formatPattern(1.73205080756888 * u * i * cosHundredths / 100.0 / 1000.0, "0.00"), &p);
    return p;
}

TEST_F(Evaluation, ConstantTravelGivesMinimumAverageAndMaximum)
{
    run({Sample::constant(1000, 20), Sample::constant(1010, 24).U(360).UZK(570).cosPhi(82)});
    EXPECT_EQ(box(10), "1.000");   // minimum speed with three places
    EXPECT_EQ(box(17), "1.01");    // maximum speed as a plain number
    EXPECT_EQ(box(8), "1500");
    EXPECT_EQ(box(15), "1515");
    EXPECT_EQ(box(12), "560");
    EXPECT_EQ(box(19), "570");
    EXPECT_EQ(box(13), "350");
    EXPECT_EQ(box(20), "360");
    EXPECT_EQ(box(14), "20");
    EXPECT_EQ(box(21), "24");
    EXPECT_EQ(box(11), "0.8");
    EXPECT_EQ(box(18), "0.82");
    const double pLow = shownPower(350, 20, 80), pHigh = shownPower(360, 24, 82);
    EXPECT_EQ(box(9), formatDecimal(pLow, 2));
    EXPECT_EQ(box(16), formatPattern(pHigh, "0.00"));
    // Averages over both samples.
    EXPECT_EQ(box(1), "1508");    // 1507.5, the half away from zero
    // (1.000 + 1.010) / 2, kept at three places.
    EXPECT_EQ(box(3), "1.005");
    EXPECT_EQ(box(4), formatPattern((pLow + pHigh) / 2, "0.00"));
    // (0.80 + 0.82) / 2.
    EXPECT_EQ(box(2), "0.81");
    // UZK (560 + 570) / 2, then U (350 + 360) / 2.
    EXPECT_EQ(box(5), "565");
    EXPECT_EQ(box(6), "355");
    // (20 + 24) / 2, shown with one place.
    EXPECT_EQ(box(7), "22.0");
    // Nothing accelerated or braked.
    EXPECT_TRUE(filled({22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}).isEmpty());
}

TEST_F(Evaluation, PowersCompareAsNumbers)
{
    // 9.70 kW and 11.09 kW: as texts "9.7" would come after "11.09".
    run({Sample::constant(1000, 20).U(400), Sample::constant(1000, 20)});
    // These pin the rounded powers, so the boxes below show that 9.7 is taken as the minimum and
    // 11.09 as the maximum. The minimum box also drops the trailing zero.
    ASSERT_EQ(shownPower(400, 20, 80), 11.09);
    ASSERT_EQ(shownPower(350, 20, 80), 9.7);
    EXPECT_EQ(box(9), "9.7");
    EXPECT_EQ(box(16), "11.09");
}

TEST_F(Evaluation, EverySampleAcceleratingLeavesTheConstantTravelBoxesEmpty)
{
    // 65536 − 300 is the 16-bit pattern of −300, so the third sample decelerates while the first
    // two accelerate, and none travels at constant speed.
    run({Sample::constant(300).aSoll(400), Sample::constant(600).aSoll(400),
         Sample::constant(900).aSoll(65536 - 300)});
    EXPECT_TRUE(filled(ConstantBoxes).isEmpty()) << filled(ConstantBoxes).size();
    EXPECT_EQ(box(24), "560");   // accelerating: UZK, U, I
    EXPECT_EQ(box(23), "350");
    EXPECT_EQ(box(22), "20");
    EXPECT_EQ(box(25), "560");   // decelerating
    EXPECT_EQ(box(33), "560");
}

TEST_F(Evaluation, SpeedExtremesTestTheSamplesOwnAcceleration)
{
    // The second sample travels at constant speed after an accelerating one: it counts. The
    // third accelerates after a constant one: it does not.
    run({Sample::constant(500).aSoll(300), Sample::constant(800), Sample::constant(900).aSoll(300)});
    // Only the 800 sample counts, so the minimum and maximum speed both come from it.
    EXPECT_EQ(box(10), "0.800");
    EXPECT_EQ(box(17), "0.8");
    EXPECT_EQ(box(8), "1200");
    EXPECT_EQ(box(15), "1200");
}

TEST_F(Evaluation, TheV3SignalAloneCountsForVoltagesCurrentsAndAveragesOnly)
{
    const Sample v3only = Sample::constant(1000).s0(0x40).s1(0x10);
    run({v3only});
    EXPECT_EQ(filled({8, 9, 10, 11, 15, 16, 17, 18}), QList<int>{});
    EXPECT_EQ(filled({12, 13, 14, 19, 20, 21}), (QList<int>{12, 13, 14, 19, 20, 21}));
    EXPECT_EQ(evaluation.averageCount(), 1);
    EXPECT_EQ(box(3), "1.000");
    // Neither v1, v2 nor v3: no constant travel at all.
    run({Sample::constant(1000).s0(0x40)});
    EXPECT_TRUE(filled(ConstantBoxes).isEmpty());
}

TEST_F(Evaluation, EachAverageDividesItsSumByItsOwnCount)
{
    // The second sample has cos φ 1: no average sample, but its UZK, U and I count.
    run({Sample::constant(1000, 20), Sample::constant(1000, 24).cosPhi(100).U(360).UZK(600)});
    EXPECT_EQ(evaluation.averageCount(), 1);
    // Boxes 1 and 3 come from the first sample alone. UZK (560 + 600) / 2 = 580, U (350 + 360) / 2
    // = 355 and I (20 + 24) / 2 = 22.0 take both samples.
    EXPECT_EQ(box(1), "1500");
    EXPECT_EQ(box(3), "1.000");
    EXPECT_EQ(box(2), "0.80");
    EXPECT_EQ(box(5), "580");
    EXPECT_EQ(box(6), "355");
    EXPECT_EQ(box(7), "22.0");
}

TEST_F(Evaluation, PowerFedBackCountsForVoltageAveragesButNotForTheOthers)
{
    run({Sample::constant(1000).cosPhi(65536 - 30)});
    EXPECT_EQ(evaluation.averageCount(), 0);
    EXPECT_EQ(filled({1, 2, 3, 4}), QList<int>{});
    EXPECT_EQ(box(5), "560");
    EXPECT_EQ(box(6), "350");
    EXPECT_EQ(box(7), "20.0");
}

TEST_F(Evaluation, BoundsAreStrict)
{
    struct Row { const char* what; Sample sample; QList<int> empty; QList<int> set; };
    // Each row runs its one sample alone. The boxes in empty must stay empty and those in set must
    // hold a text, so a value lying on a bound is checked to count as outside.
    const Row rows[] = {
        {"v = 0.2", Sample::constant(200), {10, 17, 9, 16, 11, 18, 12, 13, 14}, {8, 15}},
        {"v just over 0.2", Sample::constant(201), {}, {10, 17, 9, 11, 12, 13, 14}},
        {"n = 60", Sample::constant(1000).nMot(60), {8, 15, 12, 13, 14}, {10, 9, 11}},
        {"n = 10000", Sample::constant(1000).nMot(10000), {8, 15, 12, 13, 14}, {10, 9}},
        {"n = 9999", Sample::constant(1000).nMot(9999), {}, {15, 12}},   // above the 7000 minimum start
        {"U = 600", Sample::constant(1000).U(600), {13, 20}, {12, 14}},
        {"I = 200", Sample::constant(1000, 200), {14, 21}, {12, 13}},
        {"UZK = 1000", Sample::constant(1000).UZK(1000), {12, 19}, {13, 14}},
        {"UZK = 0", Sample::constant(1000).UZK(0), {12, 19}, {13, 14}},
    };
    for (const Row& r : rows) {
        run({r.sample});
        for (int n : r.empty)
            EXPECT_EQ(box(n), QString()) << r.what << " Text" << n;
        for (int n : r.set)
            EXPECT_NE(box(n), QString()) << r.what << " Text" << n;
    }
}

TEST_F(Evaluation, AcceleratingAndDeceleratingNeedASetSpeedButNoRange)
{
    // A set speed of 0 keeps the sample out of the accelerating and decelerating boxes.
    run({Sample().aSoll(500).vSoll(0).U(700).I(300).UZK(1200)});
    EXPECT_TRUE(filled({22, 23, 24, 28, 29, 30}).isEmpty());
    // 65536 − 500 is −500, so the second sample decelerates.
    run({Sample().aSoll(500).vSoll(10).U(700).I(300).UZK(1200),
         Sample().aSoll(65536 - 500).vSoll(10).U(650).I(250).UZK(1100)});
    EXPECT_EQ(box(28), "1200");   // UZK, U and I beyond the constant-travel ranges
    EXPECT_EQ(box(23), "700");
    EXPECT_EQ(box(29), "700");
    EXPECT_EQ(box(22), "300");
    EXPECT_EQ(box(30), "300");
    EXPECT_EQ(box(33), "1100");
    EXPECT_EQ(box(26), "650");
    EXPECT_EQ(box(32), "650");
    EXPECT_EQ(box(27), "250");
    EXPECT_EQ(box(31), "250");
}

TEST_F(Evaluation, EveryBoxIsEmptiedWhenTheNextTripIsEvaluated)
{
    run({Sample::constant(1000)});
    ASSERT_FALSE(filled(ConstantBoxes).isEmpty());
    // This run has no constant travel, so any constant box still filled would be left over from
    // the run before.
    run({Sample::constant(500).aSoll(200)});
    EXPECT_TRUE(filled(ConstantBoxes).isEmpty());
    EXPECT_EQ(box(24), "560");
}

TEST_F(Evaluation, CopyButtonsWriteSpeedAndPowerOfTheirRowIntoTheirRun)
{
    run({Sample::constant(1000, 20), Sample::constant(1250, 30)});
    struct Row { int button; EfficiencyRun run; int speedBox; int powerBox; };
    // Odd buttons copy into the empty run and even ones into the loaded run. Buttons 1 and 2 take
    // the minimum boxes, 3 and 4 the averages, and 5 and 6 the maximums.
    const Row rows[] = {{1, EfficiencyRun::Empty, 10, 9},  {2, EfficiencyRun::Loaded, 10, 9},
                        {3, EfficiencyRun::Empty, 3, 4},   {4, EfficiencyRun::Loaded, 3, 4},
                        {5, EfficiencyRun::Empty, 17, 16}, {6, EfficiencyRun::Loaded, 17, 16}};
    for (const Row& r : rows) {
        EfficiencyCopy copy{};
        ASSERT_TRUE(efficiencyCopy(boxes, r.button, &copy));
        double speed = 0, power = 0;
        ASSERT_TRUE(parseDecimal(box(r.speedBox), &speed));
        ASSERT_TRUE(parseDecimal(box(r.powerBox), &power));
        EXPECT_EQ(copy.run, r.run) << r.button;
        EXPECT_EQ(copy.speed, formatPattern(speed, "0.000")) << r.button;
        EXPECT_EQ(copy.power, formatPattern(power, "0.00")) << r.button;
    }
    EfficiencyCopy copy{};
    ASSERT_TRUE(efficiencyCopy(boxes, 4, &copy));
    // (1.000 + 1.250) / 2, copied with three places.
    EXPECT_EQ(copy.speed, "1.125");   // the average speed with three places
    EXPECT_EQ(copy.power, box(4));
    ASSERT_TRUE(efficiencyCopy(boxes, 5, &copy));
    EXPECT_EQ(copy.speed, "1.250");
    // A button outside 1 to 6 copies nothing and answers false.
    EXPECT_FALSE(efficiencyCopy(boxes, 7, &copy));

    // Nothing to copy: the boxes are empty, and so are the texts written.
    run({Sample()});
    ASSERT_TRUE(efficiencyCopy(boxes, 3, &copy));
    EXPECT_EQ(copy.speed, QString());
    EXPECT_EQ(copy.power, QString());
}

TEST_F(Evaluation, GermanNumbers)
{
    // The German locale turns the decimal points into commas, both in the boxes and in the copied
    // texts. The copied maximum speed 1,01 gains a third place.
    LocaleGuard de(germanLocale());
    run({Sample::constant(1000, 20), Sample::constant(1010, 24)});
    EXPECT_EQ(box(10), "1,000");
    EXPECT_EQ(box(17), "1,01");
    EXPECT_EQ(box(3), "1,005");
    EXPECT_EQ(box(7), "22,0");
    EfficiencyCopy copy{};
    ASSERT_TRUE(efficiencyCopy(boxes, 6, &copy));
    EXPECT_EQ(copy.speed, "1,010");
}

}  // namespace
