// The efficiency page reached from the trip views against the simulator: the trip bar's
// efficiency button shows the real page and starts a new series of samples, the evaluation's
// copy buttons write the runs into that page, the loaded run's take-over computes the result,
// and the trip bar's close button steps back to the evaluation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "common/number_format.h"
#include "pages_motor/efficiency_page.h"
#include "pages/page_test_support.h"
#include "program_fixture.h"
#include "sim_records.h"
#include "trip/ui/form_fahrtaufzeichnung_auswertung.h"
#include "trip/ui/trip_picture.h"

namespace {

class ProgramEfficiencyE2E : public ProgramE2E {
protected:
    LocaleScope locale = german();

    void press(const char* name)
    {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    bool visible(const QString& form)
    {
        QWidget* w = p->mainWindow.registry().existing(form);
        return w && w->isVisible();
    }
    // The evaluation's box `n` in the pattern the copy buttons write.
    QString evaluationBox(int n, const char* pattern)
    {
        double v = 0;
        const QString text = program->trip().evaluation().box(n);
        return parseDecimal(text, &v) ? formatPattern(v, QString::fromLatin1(pattern)) : QString();
    }
};
}

TEST_F(ProgramEfficiencyE2E, TheEvaluationsCopyButtonsFillTheRealPageAndTheTripBarShowsIt)
{
    useVirtualTime();
    constexpr int Samples = 150;
    sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    enterServiceMode();
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripSamplesAvailable == Samples; }, 4000));

    // Graph, table (a double click on the graph), evaluation.
    press("Command5");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Grafik); }, 15000))
        << boxTexts().toStdString();
    QWidget* graph = p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Grafik);
    auto* curves = graph->findChild<TripPictureBox*>(QStringLiteral("Picture1"));
    ASSERT_NE(curves, nullptr);
    const QPointF at = curves->toPixels(Samples / 2, 0.5);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, curves->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(curves, &twice);
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Daten); }, 1000));
    press("Command_average");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Auswertung); }, 1000));
    auto* evaluation = static_cast<Form_Fahrtaufzeichnung_Auswertung*>(
        p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Auswertung));
    ASSERT_NE(evaluation, nullptr);

    // The averages as the empty run, the maxima as the loaded run.
    const QString emptySpeed = evaluationBox(10, "0.000");
    const QString emptyPower = evaluationBox(9, "0.00");
    const QString loadSpeed = evaluationBox(17, "0.000");
    const QString loadPower = evaluationBox(16, "0.00");
    ASSERT_FALSE(emptySpeed.isEmpty());
    ASSERT_FALSE(emptyPower.isEmpty());
    ASSERT_NE(emptyPower, loadPower);
    ASSERT_NE(evaluation->copyButton(1), nullptr);
    ASSERT_NE(evaluation->copyButton(6), nullptr);
    evaluation->copyButton(1)->click();
    evaluation->copyButton(6)->click();

    EfficiencyPage& page = program->pagesMotor().efficiency();
    EXPECT_EQ(page.text(EfficiencyBox::EmptySpeed), emptySpeed);
    EXPECT_EQ(page.text(EfficiencyBox::EmptyPower), emptyPower);
    EXPECT_EQ(page.text(EfficiencyBox::LoadSpeed), loadSpeed);
    EXPECT_EQ(page.text(EfficiencyBox::LoadPower), loadPower);
    // A copy computes nothing.
    EXPECT_TRUE(page.text(EfficiencyBox::Result).isEmpty());

    // The trip bar's efficiency button: the real page in place of the evaluation, a new
    // series of samples, the copied runs in its boxes.
    p->program.mainWindow().live().efficiency().EfficiencySampleCounter = 4;
    press("Command_eta");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Wirkungsgradbestimmung); }, 1000));
    EXPECT_FALSE(visible(FormName::Fahrtaufzeichnung_Auswertung));
    EXPECT_EQ(p->program.mainWindow().live().efficiency().EfficiencySampleCounter, 0);
    QWidget* form = p->mainWindow.registry().existing(FormName::Wirkungsgradbestimmung);
    auto boxText = [&](const char* name) {
        auto* box = form->findChild<QLineEdit*>(QString::fromUtf8(name));
        return box ? box->text() : QStringLiteral("<no box>");
    };
    EXPECT_EQ(boxText("Text3"), emptyPower);
    EXPECT_EQ(boxText("Text4"), emptySpeed);
    EXPECT_EQ(boxText("Text5"), loadPower);
    EXPECT_EQ(boxText("Text6"), loadSpeed);

    // A payload typed in computes the result from the copied runs.
    auto* payload = form->findChild<QLineEdit*>(QStringLiteral("Text7"));
    ASSERT_NE(payload, nullptr);
    typeInto(payload, QStringLiteral("400"));
    pressEnter(payload);
    EXPECT_EQ(page.payloadKg(), 400);
    EXPECT_FALSE(boxText("Text8").isEmpty());
    EXPECT_EQ(boxText("Text8"), page.text(EfficiencyBox::Result));
    EXPECT_FALSE(boxText("Text8").contains(QStringLiteral("inf")));

    // Back to the evaluation; the efficiency button is offered again.
    press("Command_Grafik_schliessen");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Auswertung); }, 1000));
    EXPECT_FALSE(visible(FormName::Wirkungsgradbestimmung));
    EXPECT_TRUE(p->frame.control(Ctl::Command_eta).enabled);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}
