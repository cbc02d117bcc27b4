// The installation, distance-calibration and travel-curve pages against the simulator: one value
// changed on each goes out in one write, after which the converter's set differs only in those
// values, the check byte and the pulse bytes 92-95; after a trip the converter reports its
// braking distances too short and the pages mark them; the pulses of that trip are taken over
// and written.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <set>

#include "pages/page_test_support.h"
#include "pages/ui/page_form.h"
#include "program_fixture.h"
#include "sim_records.h"
#include "sim_rides.h"

namespace {

const QString Confirmed = QStringLiteral("Parametersatz erfolgreich übertragen !");
const QColor Red(255, 0, 0);

std::set<int> differingBytes(const QByteArray& a, const QByteArray& b)
{
    std::set<int> d;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            d.insert(i);
    return d;
}

// The simulator's set with the fields of the motor pages within their ranges too, so that
// loading it changes nothing.
QByteArray inRangeImage()
{
    QByteArray img = sim::defaultParameterImage();
    sim::putU16(img, 64, 600);   // magnetising delays
    sim::putU16(img, 66, 700);
    img[408] = char(20);         // maximum slip frequency
    img[410] = char(50);         // generator slip factor
    sim::fixImageCheckByte(img);
    return img;
}

int u16(const QByteArray& img, int offset)
{
    return std::uint8_t(img[offset]) | std::uint8_t(img[offset + 1]) << 8;
}

class TravelPagesE2E : public ProgramE2E {
protected:
    // The main window's own button of that control's name (a child window may have one too).
    QToolButton* barButton(Ctl control)
    {
        for (auto* b : p->mainWindow.findChildren<QToolButton*>(ctlName(control)))
            if (b->isVisible())
                return b;
        return nullptr;
    }
    void clickButton(Ctl control)
    {
        QToolButton* b = barButton(control);
        ASSERT_NE(b, nullptr) << control;
        ASSERT_TRUE(b->isEnabled()) << control;
        b->click();
    }
    bool buttonEnabled(Ctl control)
    {
        QToolButton* b = barButton(control);
        return b && b->isEnabled();
    }
    PageForm* shownPage(const QString& form)
    {
        auto* page = static_cast<PageForm*>(p->mainWindow.registry().existing(form));
        return page && page->isVisible() ? page : nullptr;
    }
    QLineEdit* box(QWidget* page, const char* name)
    {
        return page->findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    bool red(QWidget* page, const char* name)
    {
        return box(page, name)->palette().color(QPalette::Base) == Red;
    }
    bool writeConfirmed() const { return boxesSaying(Confirmed) > 0; }
};
}

TEST_F(TravelPagesE2E, OneValueChangedOnEachPageReachesTheConverterAlone)
{
    useVirtualTime();
    const QByteArray original = inRangeImage();
    sim.setImage(original);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));

    // Installation page: the rated load.
    clickButton(Ctl::Command4);
    PageForm* installation = shownPage(FormName::Anlagenparameter);
    ASSERT_NE(installation, nullptr);
    EXPECT_EQ(box(installation, "Text_Bremswegv2")->text(), QStringLiteral("130"));
    EXPECT_EQ(box(installation, "Text_Bremsweg_v2_SOLL")->text(), QStringLiteral("130"));
    typeInto(box(installation, "Text_Nennlast"), QStringLiteral("800"));
    leave(box(installation, "Text_Nennlast"));

    // The calibration page in its place: the sheave diameter, still in its box when the page
    // is closed.
    installation->findChild<QPushButton*>(QStringLiteral("Command_Streckeneichung"))->click();
    PageForm* calibration = shownPage(FormName::Streckeneichung);
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(shownPage(FormName::Anlagenparameter), nullptr);
    EXPECT_FALSE(buttonEnabled(Ctl::Command_FP));
    EXPECT_EQ(box(calibration, "Text_DurchmesserTreibscheibe")->text(), QStringLiteral("520"));
    typeInto(box(calibration, "Text_DurchmesserTreibscheibe"), QStringLiteral("600"));
    clickButton(Ctl::Command_Schließen);
    EXPECT_NE(shownPage(FormName::Anlagenparameter), nullptr);
    EXPECT_EQ(shownPage(FormName::Streckeneichung), nullptr);
    EXPECT_FALSE(buttonEnabled(Ctl::Command_AP));
    EXPECT_TRUE(buttonEnabled(Ctl::Command_FP));
    EXPECT_FALSE(p->st.sw.PollingActive);

    // Travel-curve page: the rounding of the acceleration curve one step up.
    clickButton(Ctl::Command_FP);
    PageForm* travel = shownPage(FormName::Fahrparameter);
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(box(travel, "Text_Verzögerungv0")->text(), QStringLiteral("30"));
    EXPECT_EQ(box(travel, "Text_Bremsweg_v3_IST")->text(), QStringLiteral("190"));
    travel->families().pair(Var::ParAccelRounding).bar()->triggerAction(
        QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(p->st.sw.ParamSetChanged);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

    sim.clearCommands();
    clickButton(Ctl::Command_Übernehmen);
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > 0; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return writeConfirmed(); }, 6000)) << boxTexts().toStdString();

    const QByteArray after = sim.image();
    EXPECT_EQ(u16(after, 376), 800);
    EXPECT_EQ(u16(after, 108), 600);
    EXPECT_EQ(std::uint8_t(after[184]), 61);
    const std::set<int> allowed = {4, 92, 93, 94, 95, 376, 377, 108, 109, 184};
    for (int i : differingBytes(original, after))
        EXPECT_TRUE(allowed.count(i)) << "byte " << i << " changed";
}

TEST_F(TravelPagesE2E, AfterATripThePagesMarkTheDistancesTheConverterFindsTooShort)
{
    useVirtualTime();
    QByteArray image = inRangeImage();
    sim::putU16(image, 22, 1000);   // braking distance v2 below the converter's 1300 mm
    sim::putU16(image, 26, 100);    // stopping distance v0 below 120 mm
    sim::fixImageCheckByte(image);
    sim.setImage(image);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    const BrakingDistanceMarks& marks = program->pagesTravel().brakingDistanceMarks();
    EXPECT_FALSE(marks.tooShort(2));

    constexpr qint64 TripMs = 1500;
    sim.startScriptedTrip(TripMs, 20);
    const std::uint32_t pulses = sim::ridePulses(TripMs, sim.nextRide());
    ASSERT_TRUE(runUntil([&] { return marks.tooShort(2); }, TripMs + 5000));
    EXPECT_TRUE(marks.tooShort(0));
    EXPECT_FALSE(marks.tooShort(1));
    EXPECT_FALSE(marks.tooShort(3));
    ASSERT_TRUE(runUntil([&] {
        return statusBox(QStringLiteral("Text_Option3"))
               == QStringLiteral("Bremsweg v2 zu kurz !  min. 130 cm");
    }, 1000)) << statusBox(QStringLiteral("Text_Option3")).toStdString();

    clickButton(Ctl::Command4);
    PageForm* installation = shownPage(FormName::Anlagenparameter);
    ASSERT_NE(installation, nullptr);
    EXPECT_TRUE(red(installation, "Text_Bremswegv2"));
    EXPECT_TRUE(red(installation, "Text_Haltewegv0"));
    EXPECT_FALSE(red(installation, "Text_Bremswegv1"));
    EXPECT_FALSE(red(installation, "Text_Bremswegv3"));
    EXPECT_EQ(box(installation, "Text_Bremsweg_v2_SOLL")->text(), QStringLiteral("130"));
    EXPECT_EQ(box(installation, "Text_Bremswegv2")->text(), QStringLiteral("100"));

    clickButton(Ctl::Command_FP);
    PageForm* travel = shownPage(FormName::Fahrparameter);
    ASSERT_NE(travel, nullptr);
    EXPECT_TRUE(red(travel, "Text_Bremsweg_v2_IST"));
    EXPECT_FALSE(red(travel, "Text_Bremsweg_v1_IST"));
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("100"));
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_SOLL")->text(), QStringLiteral("130"));

    // The pulses of the trip, taken over in mode 3 on the calibration page, go out at once.
    clickButton(Ctl::Command_AP);
    installation->findChild<QPushButton*>(QStringLiteral("Command_Streckeneichung"))->click();
    PageForm* calibration = shownPage(FormName::Streckeneichung);
    ASSERT_NE(calibration, nullptr);
    calibration->findChild<QRadioButton*>(QStringLiteral("Option_Modus3"))->click();
    auto* takeOver = calibration->findChild<QPushButton*>(QStringLiteral("Command_Impulse_übernehmen"));
    ASSERT_TRUE(takeOver->isEnabled());
    sim.clearCommands();
    takeOver->click();
    EXPECT_EQ(box(calibration, "Text_EichungImpulse")->text(), QString::number(pulses));
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > 0; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QByteArray after = sim.image();
    EXPECT_EQ(std::uint8_t(after[192]), 3);
    EXPECT_EQ(std::uint32_t(u16(after, 92) | u16(after, 94) << 16), pulses);
    // Polling runs again, although the page stays open.
    EXPECT_TRUE(p->st.sw.PollingActive);
    EXPECT_NE(shownPage(FormName::Streckeneichung), nullptr);
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 2; }, 3000));

    // Neither the write nor discarding the edits gives the page buttons back while the
    // calibration page stands in the installation page's place.
    clickButton(Ctl::Command_Esc);
    EXPECT_NE(shownPage(FormName::Streckeneichung), nullptr);
    EXPECT_TRUE(buttonEnabled(Ctl::Command_Schließen));
    for (const ParameterPage& page : parameterPages())
        EXPECT_FALSE(buttonEnabled(page.button)) << page.button;
}
