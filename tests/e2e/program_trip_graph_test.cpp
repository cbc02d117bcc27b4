// "Grafik holen" through the whole program against the simulator: the last trip is fetched,
// its graph appears with the trip's curves, a double click opens the table at that sample, the
// evaluation and the back command walk back to the status display, and polling resumes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

#include "common/ui/qcolour.h"
#include "program_fixture.h"
#include "trip/ui/trip_picture.h"

namespace {

class ProgramTripGraph : public ProgramE2E {
protected:
    QWidget* window(const QString& form) { return p->mainWindow.registry().existing(form); }
    bool windowVisible(const QString& form)
    {
        QWidget* w = window(form);
        return w && w->isVisible();
    }
    // A button of the main window's bars, pressed as the technician does.
    bool press(const char* name)
    {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    void mouse(QWidget* w, QEvent::Type type, QPointF at)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QString box(const QString& form, const char* name)
    {
        QWidget* w = window(form);
        auto* e = w ? w->findChild<QLineEdit*>(QString::fromUtf8(name)) : nullptr;
        return e ? e->text() : QString();
    }
};

TEST_F(ProgramTripGraph, FetchShowsTheGraphTableAndEvaluationAndBackResumesPolling)
{
    useVirtualTime();
    constexpr int Samples = 120;
    sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    enterServiceMode();
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripSamplesAvailable == Samples; }, 4000));
    // The start-up's timer profile gave the graph's message timer its interval.
    EXPECT_EQ(p->program.trip().graph().timer1().interval(), 3000);

    sim.clearCommands();
    ASSERT_TRUE(press("Command5"));   // "Grafik holen"
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Fahrtaufzeichnung_Grafik); }, 15000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QStringList cmds = sim.commands();
    ASSERT_EQ(cmds.count("AZA"), 1) << cmds.join(' ').toStdString();
    EXPECT_EQ(cmds[cmds.indexOf("AZA") - 1], QStringLiteral("AY?"));
    const TripData& data = p->program.trip().data();
    EXPECT_EQ(data.record(), sim::tripRecord(sim.tripSamples()));
    EXPECT_EQ(data.sampleCount(), Samples);
    EXPECT_EQ(p->frame.view(), MainView::Trip);
    EXPECT_FALSE(windowVisible(FormName::Statusanzeige));
    EXPECT_TRUE(p->mainWindow.findChild<QWidget*>("ButtonBar3")->isVisible());
    EXPECT_FALSE(p->mainWindow.findChild<QWidget*>("ButtonBar1")->isVisible());
    EXPECT_EQ(box(FormName::Fahrtaufzeichnung_Grafik, "Text_Richtung"), "UP");

    // The curves: the set speed at the top speed half way through the trip, the actual speed
    // (under it there, beside it on the ramps), the motor current below.
    QWidget* graphWindow = window(FormName::Fahrtaufzeichnung_Grafik);
    auto* curves = graphWindow->findChild<TripPictureBox*>("Picture1");
    ASSERT_NE(curves, nullptr);
    const TripGraph& graph = p->program.trip().graph();
    EXPECT_DOUBLE_EQ(graph.scale().maxSpeed, 1.0);
    const PaintGate::Open painting;
    const QImage image = curves->grab().toImage();
    const double zero = graph.scale().height - graph.scale().zeroOffset;
    const int middle = Samples * 45 / 100;   // travelling at the top speed
    const QPointF top = curves->toPixels(middle, zero - 1.0);
    int blueAtTop = 0;   // the pixel row the line falls on, give or take one
    for (int dy = -1; dy <= 1; ++dy)
        blueAtTop += image.pixelColor(int(top.x()), int(top.y()) + dy) == toQColor(p->st.colours.darkBlue);
    EXPECT_GT(blueAtTop, 0);
    auto count = [&](BgrColour colour, int fromSample, int toSample) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = int(curves->toPixels(fromSample, 0).x()); x <= int(curves->toPixels(toSample, 0).x()); ++x)
                n += image.pixelColor(x, y) == toQColor(colour);
        return n;
    };
    EXPECT_GT(count(p->st.colours.red, Samples / 10, Samples * 3 / 10), 0);   // run-up
    EXPECT_GT(count(p->st.colours.orange, middle - 3, middle + 3), 0);
    EXPECT_EQ(count(p->st.colours.green, 0, Samples - 1), 0);   // " UZK" is not ticked

    // Polling stands while the graph is shown.
    const int polls = sim.commands().count("AZ?");
    runFor(1200);
    EXPECT_EQ(sim.commands().count("AZ?"), polls);

    // A double click at a sample opens the table with that sample selected.
    const QPointF at = curves->toPixels(middle, 0.5);
    mouse(curves, QEvent::MouseMove, at);
    EXPECT_TRUE(curves->toolTip().startsWith(QStringLiteral(" # %1;").arg(middle)))
        << curves->toolTip().toStdString();
    mouse(curves, QEvent::MouseButtonDblClick, at);
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Fahrtaufzeichnung_Daten); }, 1000));
    EXPECT_FALSE(windowVisible(FormName::Fahrtaufzeichnung_Grafik));
    auto* grid = window(FormName::Fahrtaufzeichnung_Daten)->findChild<QTableView*>("Grid1");
    ASSERT_NE(grid, nullptr);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), middle);
    EXPECT_EQ(grid->model()->rowCount(), Samples);

    // The evaluation (service mode), then back step by step.
    ASSERT_TRUE(press("Command_average"));
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Fahrtaufzeichnung_Auswertung); }, 1000));
    EXPECT_FALSE(windowVisible(FormName::Fahrtaufzeichnung_Daten));
    EXPECT_EQ(box(FormName::Fahrtaufzeichnung_Auswertung, "Text17"), "1");     // top speed
    EXPECT_FALSE(box(FormName::Fahrtaufzeichnung_Auswertung, "Text3").isEmpty());
    EXPECT_FALSE(box(FormName::Fahrtaufzeichnung_Auswertung, "Text28").isEmpty());   // accelerating
    EXPECT_FALSE(box(FormName::Fahrtaufzeichnung_Auswertung, "Text33").isEmpty());   // braking

    ASSERT_TRUE(press("Command_Grafik_schliessen"));
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Fahrtaufzeichnung_Daten); }, 1000));
    EXPECT_FALSE(windowVisible(FormName::Fahrtaufzeichnung_Auswertung));
    ASSERT_TRUE(press("Command_Grafik_schliessen"));
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Fahrtaufzeichnung_Grafik); }, 1000));
    EXPECT_FALSE(windowVisible(FormName::Fahrtaufzeichnung_Daten));
    ASSERT_TRUE(press("Command_Grafik_schliessen"));
    ASSERT_TRUE(runUntil([&] { return windowVisible(FormName::Statusanzeige); }, 1000));
    EXPECT_FALSE(windowVisible(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_EQ(p->frame.view(), MainView::Home);
    EXPECT_TRUE(p->mainWindow.findChild<QWidget*>("ButtonBar1")->isVisible());

    // Polling resumes.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= polls + 3; }, 3000));
    EXPECT_EQ(sim.commands().count("AZA"), 1);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

}  // namespace
