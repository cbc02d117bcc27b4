// The lift efficiency: the calculation of the two runs (the example, swapped runs, the result's
// pattern, what keeps a result from being computed), and the page's model: the take-over
// buttons, the values of the last trip, the bars and their entries.
#include <gtest/gtest.h>

#include "common/reporting.h"
#include "pages_motor/efficiency_calculation.h"
#include "pages_motor/efficiency_page.h"
#include "pages/page_test_support.h"

namespace {
// The runs hold text in German form, so tests that read them need the German locale, or must
// rewrite the texts with points as the English test below does.
EfficiencyRuns exampleRuns()
{
    // Empty run 7.20 kW at 1.000 m/s, loaded run 1.50 kW at 0.980 m/s, 400 kg, motor 93 %.
    return {.emptyPowerKw = QStringLiteral("7,20"), .emptySpeedMs = QStringLiteral("1,000"),
            .loadPowerKw = QStringLiteral("1,50"), .loadSpeedMs = QStringLiteral("0,980"),
            .payloadKg = 400, .motorEfficiencyPercent = 93};
}

// Runs the calculation and returns the AppError's number, or 0 when nothing is thrown, so a test
// catches both a wrong error and a missing one.
int failureNumber(const EfficiencyRuns& runs)
{
    try {
        installationEfficiency(runs);
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
}

TEST(EfficiencyCalculation, TheExampleGives73Point3)
{
    const LocaleScope locale = german();
    const double eta = installationEfficiency(exampleRuns());
    // The motor-efficiency check below gives 3.885 kW over the 5.70 kW power difference, 68.15 %;
    // 68.15 / 0.93 = 73.28, which matches the expected value here, shown rounded to one decimal as
    // 73,3.
    EXPECT_NEAR(eta, 73.28, 0.01);
    EXPECT_EQ(efficiencyText(eta), QStringLiteral("73,3"));
}

TEST(EfficiencyCalculation, SwappedRunsGiveTheSameResult)
{
    const LocaleScope locale = german();
    EfficiencyRuns swapped = exampleRuns();
    std::swap(swapped.emptyPowerKw, swapped.loadPowerKw);
    // Swapping both power and speed between the runs leaves the text unchanged.
    std::swap(swapped.emptySpeedMs, swapped.loadSpeedMs);
    EXPECT_EQ(efficiencyText(installationEfficiency(swapped)),
              efficiencyText(installationEfficiency(exampleRuns())));
}

TEST(EfficiencyCalculation, ResultShowsTwoDigitsBeforeTheSeparatorAtLeast)
{
    const LocaleScope locale = english();
    // At least two digits stand before the separator: 7.5 becomes 07.5, and 0 becomes 00.0.
    EXPECT_EQ(efficiencyText(7.5), QStringLiteral("07.5"));
    EXPECT_EQ(efficiencyText(105.2), QStringLiteral("105.2"));
    EXPECT_EQ(efficiencyText(0), QStringLiteral("00.0"));
    EfficiencyRuns noPayload = exampleRuns();
    // exampleRuns uses commas, which the English locale does not read, so every text is rewritten
    // with points.
    noPayload.emptyPowerKw = QStringLiteral("7.20");
    noPayload.loadPowerKw = QStringLiteral("1.50");
    noPayload.emptySpeedMs = QStringLiteral("1.000");
    noPayload.loadSpeedMs = QStringLiteral("0.980");
    // A payload of 0 gives a result of 0, not a failure.
    noPayload.payloadKg = 0;
    EXPECT_EQ(efficiencyText(installationEfficiency(noPayload)), QStringLiteral("00.0"));
}

TEST(EfficiencyCalculation, MissingInputsAndEqualPowersGiveNoResult)
{
    const LocaleScope locale = german();
    EfficiencyRuns empty = exampleRuns();
    empty.loadSpeedMs.clear();
    // An empty text and a number with a unit both fail as TypeMismatch.
    EXPECT_EQ(failureNumber(empty), ErrorNumber::TypeMismatch);
    EfficiencyRuns letters = exampleRuns();
    letters.emptyPowerKw = QStringLiteral("7,2 kW");
    EXPECT_EQ(failureNumber(letters), ErrorNumber::TypeMismatch);
    EfficiencyRuns equal = exampleRuns();
    equal.loadPowerKw = equal.emptyPowerKw;
    // Equal powers leave no power difference to divide by; with payload 0 on top, the calculation
    // still fails instead of yielding nan.
    EXPECT_EQ(failureNumber(equal), ErrorNumber::DivisionByZero);
    equal.payloadKg = 0;   // no lifting power either: still no result, never "nan"
    EXPECT_EQ(failureNumber(equal), ErrorNumber::DivisionByZero);
}

namespace {
// Counts the restartSampling and changed callbacks so tests can check how often each fires.
struct Page : ::testing::Test {
    LocaleScope locale = german();
    RecordingReporter reporter;
    EfficiencyPage page{reporter};
    int restarts = 0;
    int changes = 0;

    void SetUp() override
    {
        page.restartSampling = [this] { ++restarts; };
        page.changed = [this] { ++changes; };
    }
    QString text(EfficiencyBox b) const { return page.text(b); }
    // Both runs taken over from the last trip's values, as a measurement does.
    void measure(const char* emptyPower, const char* emptySpeed, const char* loadPower,
                 const char* loadSpeed)
    {
        // Each take-over consumes the last trip, so the means are set again before each of the
        // two.
        page.setLastTripMeans(QString::fromUtf8(emptyPower), QString::fromUtf8(emptySpeed));
        page.takeOverEmptyRun();
        page.setLastTripMeans(QString::fromUtf8(loadPower), QString::fromUtf8(loadSpeed));
        page.takeOverLoadedRun();
    }
};
}

TEST_F(Page, StartsWithTheDesignPayloadAndMotorEfficiency)
{
    EXPECT_EQ(page.payloadKg(), 0);
    // The page starts at payload 0 and a motor efficiency of 93.
    EXPECT_EQ(page.motorEfficiencyPercent(), 93);
    EXPECT_TRUE(text(EfficiencyBox::Result).isEmpty());
}

TEST_F(Page, TakingOverTheEmptyRunMovesTheLastTripAndStartsANewMeasurement)
{
    page.setLastTripMeans(QStringLiteral("7,2"), QStringLiteral("1"));
    // Taking over moves the last trip into the empty run's boxes, clears the last trip and
    // restarts sampling once.
    page.takeOverEmptyRun();
    EXPECT_EQ(text(EfficiencyBox::EmptyPower), QStringLiteral("7,2"));
    EXPECT_EQ(text(EfficiencyBox::EmptySpeed), QStringLiteral("1"));
    EXPECT_TRUE(text(EfficiencyBox::LastPower).isEmpty());
    EXPECT_TRUE(text(EfficiencyBox::LastSpeed).isEmpty());
    EXPECT_EQ(restarts, 1);
    // Nothing is computed: the loaded run is missing, and no box says so.
    EXPECT_TRUE(text(EfficiencyBox::Result).isEmpty());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(Page, TakingOverTheLoadedRunComputesTheResult)
{
    // The second argument says the change is complete; with no runs yet, these calls compute
    // nothing and stay silent.
    page.setPayload(400, true);
    page.setMotorEfficiency(93, true);
    EXPECT_TRUE(reporter.boxes.isEmpty());   // bars moved before the runs: silent
    measure("7,2", "1", "1,5", "0,98");
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("73,3"));
    // Sampling restarts once per take-over.
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(Page, ALoadedRunWithoutAnEmptyRunSaysWhyAndKeepsTheResult)
{
    page.setPayload(400, true);
    measure("7,2", "1", "1,5", "0,98");
    const QString before = text(EfficiencyBox::Result);
    ASSERT_FALSE(before.isEmpty());

    // With the empty run's speed cleared, the next take-over fails with a message carrying 13, and
    // the earlier result stays.
    page.setText(EfficiencyBox::EmptySpeed, QString());
    page.setLastTripMeans(QStringLiteral("1,4"), QStringLiteral("0,99"));
    page.takeOverLoadedRun();
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Wizard"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Wirkungsgrad berechnen\r\n13\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(text(EfficiencyBox::Result), before);
}

TEST_F(Page, EqualPowersSayWhyOnTakeOverAndStaySilentOnTheBars)
{
    page.setPayload(400, true);
    measure("3,5", "1", "3,5", "0,98");
    // Equal powers report number 11 once, on take-over. The later bar changes add no message and
    // leave the result empty.
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Wirkungsgrad berechnen\r\n11\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(text(EfficiencyBox::Result).isEmpty());
    page.setPayload(300, true);
    page.setMotorEfficiency(90, true);
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(text(EfficiencyBox::Result).isEmpty());
}

TEST_F(Page, BarsComputeOnceTheirChangeIsComplete)
{
    measure("7,2", "1", "1,5", "0,98");   // payload 0: 00,0
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("00,0"));
    // false stores the payload while the thumb is dragged, but nothing is computed until the
    // change is complete.
    page.setPayload(400, false);          // the thumb is still dragged
    EXPECT_EQ(page.payloadKg(), 400);
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("00,0"));
    page.setPayload(400, true);
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("73,3"));
    // A motor without losses: 3.885 kW / 5.70 kW.
    page.setMotorEfficiency(100, true);
    // With the motor at 100 %, the result is 3.885 / 5.70 = 68.2 %.
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("68,2"));
}

// A refused entry shows the message without the blank and keeps the value the bar had.
TEST_F(Page, RefusedEntriesKeepTheirValue)
{
    page.setPayload(250, true);
    // 600 lies above the payload's range and -5 below it. These, the empty text and the letters
    // are all refused with the same message and title, and the payload stays 250.
    for (const char* bad : {"600", "-5", "", "abc"}) {
        reporter.boxes.clear();
        EXPECT_FALSE(page.enterPayload(QString::fromUtf8(bad))) << bad;
        ASSERT_EQ(reporter.boxes.size(), 1) << bad;
        EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Eingabe nicht im gültigen Zahlenbereich!"));
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Falsche Eingabe !"));
        EXPECT_EQ(page.payloadKg(), 250) << bad;
    }
    reporter.boxes.clear();
    // 0 is refused as a motor efficiency, while 100 is accepted.
    EXPECT_FALSE(page.enterMotorEfficiency(QStringLiteral("0")));
    EXPECT_EQ(page.motorEfficiencyPercent(), 93);
    EXPECT_TRUE(page.enterMotorEfficiency(QStringLiteral("100")));
    EXPECT_EQ(page.motorEfficiencyPercent(), 100);
}

TEST_F(Page, AGoodEntryIsTakenAsAWholeNumberAndComputes)
{
    measure("7,2", "1", "1,5", "0,98");
    // A fraction is taken as its whole number, so 250,4 becomes 250.
    EXPECT_TRUE(page.enterPayload(QStringLiteral("250,4")));
    EXPECT_EQ(page.payloadKg(), 250);
    // An accepted entry computes at once, here 73,3 at 400 kg.
    EXPECT_TRUE(page.enterPayload(QStringLiteral("400")));
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("73,3"));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(Page, ClearDropsTheLastTripAndStartsANewMeasurement)
{
    page.setLastTripMeans(QStringLiteral("7,2"), QStringLiteral("1"));
    // Clearing empties the last trip and restarts sampling once.
    page.clearLastTrip();
    EXPECT_TRUE(text(EfficiencyBox::LastPower).isEmpty());
    EXPECT_TRUE(text(EfficiencyBox::LastSpeed).isEmpty());
    EXPECT_EQ(restarts, 1);
    // Taking over empty boxes empties the run's boxes too.
    page.setRunInputs(EfficiencyRun::Empty, QStringLiteral("7,20"), QStringLiteral("1,000"));
    // Taking over the empty last-trip boxes overwrites the run inputs set just before with empty
    // text.
    page.takeOverEmptyRun();
    EXPECT_TRUE(text(EfficiencyBox::EmptyPower).isEmpty());
    EXPECT_TRUE(text(EfficiencyBox::EmptySpeed).isEmpty());
}

// The trip evaluation's copy buttons write one run's boxes and compute nothing.
TEST_F(Page, CopiedRunInputsComputeNothing)
{
    page.setPayload(400, true);
    // Copied run inputs fill the boxes without restarting sampling or computing.
    page.setRunInputs(EfficiencyRun::Empty, QStringLiteral("7,20"), QStringLiteral("1,000"));
    page.setRunInputs(EfficiencyRun::Loaded, QStringLiteral("1,50"), QStringLiteral("0,980"));
    EXPECT_EQ(text(EfficiencyBox::EmptyPower), QStringLiteral("7,20"));
    EXPECT_EQ(text(EfficiencyBox::LoadSpeed), QStringLiteral("0,980"));
    EXPECT_TRUE(text(EfficiencyBox::Result).isEmpty());
    EXPECT_EQ(restarts, 0);
    // The next completed bar change computes.
    page.setMotorEfficiency(93, true);
    EXPECT_EQ(text(EfficiencyBox::Result), QStringLiteral("73,3"));
}

TEST_F(Page, TheLastTripsMeansAreShownAsTheyCome)
{
    page.setLastTripMeans(QStringLiteral("5,9"), QStringLiteral("0,96"));
    EXPECT_EQ(text(EfficiencyBox::LastPower), QStringLiteral("5,9"));
    EXPECT_EQ(text(EfficiencyBox::LastSpeed), QStringLiteral("0,96"));
    const int before = changes;
    // Setting the same means again fires no changed callback.
    page.setLastTripMeans(QStringLiteral("5,9"), QStringLiteral("0,96"));
    EXPECT_EQ(changes, before);   // the same means again change nothing
}
