// The views with a bar of their own (a parameter page, the event log, the trip graph) and the
// wizard against the start procedure that runs again after RESET, a port choice, the modem or
// terminal window closed, or the watchdog: while it runs, the commands that open them are greyed
// and do nothing; once it has ended they open with their bar and the converter's values; and a
// view that is open when the start procedure runs keeps its bar and its place.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <stdexcept>

#include "link/ui/terminal_forms.h"
#include "page_expectations.h"
#include "program_fixture.h"
#include "sim_records.h"
#include "wizard/ui/wizard_page.h"

namespace {

enum class Restart { Reset, PortChoice, ModemWindowClosed, TerminalWindowClosed, Watchdog };
enum class Opening { Page, Wizard, EventLog, Trip };

const char* restartName(Restart r)
{
    switch (r) {
    case Restart::Reset:
        return "RESET";
    case Restart::PortChoice:
        return "port choice";
    case Restart::ModemWindowClosed:
        return "modem window closed";
    case Restart::TerminalWindowClosed:
        return "terminal window closed";
    case Restart::Watchdog:
        return "watchdog";
    }
    return "?";
}

// How the technician opens each view, the window it shows and the bar that belongs to it.
struct OpeningRow {
    Opening opening;
    const char* id;
    const char* name;
    Ctl control;
    const QString& form;
    std::optional<Ctl> bar;   // the wizard has none: its pages carry their own buttons
};

const OpeningRow Openings[] = {
    {Opening::Page, "page", "Parameter ändern > Anlagenparameter",
     Ctl::Menü_Parameter_Anlagenparameter, FormName::Anlagenparameter, Ctl::ButtonBar2},
    {Opening::Wizard, "wizard", "Inbetriebnahme Assistent", Ctl::Command_Wizard,
     FormName::Wizzard_001, std::nullopt},
    {Opening::EventLog, "event_log", "Ereignislog", Ctl::Command3, FormName::Ereignislog,
     Ctl::ButtonBar4},
    {Opening::Trip, "trip", "Grafik holen", Ctl::Command5, FormName::Fahrtaufzeichnung_Grafik,
     Ctl::ButtonBar3},
};

constexpr int Samples = 60;

// The bars of the main window and the windows each one serves.
struct BarWindows {
    Ctl bar;
    std::vector<QString> forms;
};

std::vector<BarWindows> barWindows()
{
    std::vector<BarWindows> out;
    BarWindows pages{Ctl::ButtonBar2, {}};
    for (FormId page : pageCloseOrder())
        pages.forms.push_back(page);
    out.push_back(pages);
    out.push_back({Ctl::ButtonBar3,
                   {FormName::Fahrtaufzeichnung_Grafik, FormName::Fahrtaufzeichnung_Daten,
                    FormName::Fahrtaufzeichnung_Auswertung, FormName::Fahrtaufzeichnung_Export,
                    FormName::Wirkungsgradbestimmung}});
    out.push_back({Ctl::ButtonBar4, {FormName::Ereignislog}});
    return out;
}

class ProgramRestartViews : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    }

    QWidget* window(const QString& form) { return p->mainWindow.registry().existing(form); }
    bool onScreen(const QString& form)
    {
        QWidget* w = window(form);
        return p->frame.isShown(form) && w && w->isVisible();
    }

    // The control as the technician sees it: a menu item inside menus that are all open to
    // him, or a button on a bar that is shown; reachable only when not greyed.
    QAction* action(Ctl c) { return p->mainWindow.findChild<QAction*>(ctlName(c)); }
    // A bar's button (a window may hold a button of the same name).
    QToolButton* button(Ctl c)
    {
        QWidget* bar = p->mainWindow.findChild<QWidget*>(ctlName(*ctlHolder(c)));
        return bar ? bar->findChild<QToolButton*>(ctlName(c)) : nullptr;
    }
    bool reachable(Ctl c)
    {
        if (ctlKind(c) == CtlKind::MenuItem) {
            for (std::optional<Ctl> item = c; item; item = ctlHolder(*item)) {
                QAction* a = action(*item);
                if (!a || !a->isVisible() || !a->isEnabled())
                    return false;
            }
            return true;
        }
        QToolButton* b = button(c);
        return b && b->isVisible() && b->isEnabled();
    }
    // Clicks the control if the technician can; false when it is greyed or out of reach.
    bool choose(Ctl c)
    {
        if (!reachable(c))
            return false;
        if (ctlKind(c) == CtlKind::MenuItem)
            action(c)->trigger();
        else
            button(c)->click();
        return true;
    }

    // None of the start procedure's timed steps is still to come.
    bool startIdle()
    {
        StartupSequence& s = p->startup;
        return !s.timer1().isEnabled() && !s.timer2().isEnabled() && !s.timerWeiter().isEnabled()
               && !s.timerHauptfenster().isEnabled();
    }
    // Online, the set read, the trip's samples known, the status display shown and the start
    // procedure over.
    bool settledAtHome(int timeoutMs)
    {
        return runUntil([&] {
            return startIdle() && p->mainWindow.isVisible() && p->frame.statusDisplayShown()
                   && p->st.sw.Online && p->st.sw.ParamsLoaded && !p->st.sw.CommBusy
                   && !p->linkBusy() && p->st.sw.TripSamplesAvailable == Samples;
        }, timeoutMs);
    }
    void startHome(Restart r)
    {
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        if (r == Restart::TerminalWindowClosed)
            enterServiceMode();
        ASSERT_TRUE(settledAtHome(8000)) << boxTexts().toStdString();
    }

    // Runs the restart until the start procedure has begun.
    void restart(Restart r)
    {
        restartWithoutWaiting(r);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.StartupInProgress == 1; }, 12000))
            << restartName(r);
    }
    // What leads to the restart; the start procedure itself may follow later (the watchdog).
    void restartWithoutWaiting(Restart r)
    {
        switch (r) {
        case Restart::Reset:
            ASSERT_TRUE(choose(Ctl::Command_Reset));
            break;
        case Restart::PortChoice: {
            // The port page from the menu stands beside the status display.
            ASSERT_TRUE(choose(Ctl::Menü_Optionen_Schnittstellewählen));
            clickCom1OnThePortPage();
            break;
        }
        case Restart::ModemWindowClosed: {
            ASSERT_TRUE(choose(Ctl::Command8));
            auto* w = qobject_cast<Form_Terminalfenster_minimiert*>(
                window(FormName::Terminalfenster_minimiert));
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); },
                                 3000));
            w->button(QStringLiteral("Command_schließen"))->click();
            break;
        }
        case Restart::TerminalWindowClosed: {
            ASSERT_TRUE(choose(Ctl::Menü_Terminal));
            auto* w = qobject_cast<Form_Terminal_Emulation*>(window(FormName::Terminal_Emulation));
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); },
                                 3000));
            w->button(QStringLiteral("Command_Schließen"))->click();
            break;
        }
        case Restart::Watchdog:
            // The polling loop stops ticking; the watchdog restarts the link.
            stopPollingForTheWatchdog();
            break;
        }
    }

    // Every shown view has its bar and has taken the status display's place; a bar is shown
    // only for a window of its own. Returns what is wrong, empty when nothing.
    QStringList stranded()
    {
        QStringList wrong;
        for (const BarWindows& b : barWindows()) {
            QStringList shown;
            for (const QString& form : b.forms)
                if (p->frame.isShown(form))
                    shown << form;
            const bool barShown = p->frame.control(b.bar).visible;
            if (!shown.isEmpty() && !barShown)
                wrong << shown.join('+') + " without " + ctlName(b.bar);
            if (shown.isEmpty() && barShown)
                wrong << ctlName(b.bar) + " without its windows";
        }
        const QString shownView = [&]() -> QString {
            for (const OpeningRow& o : Openings)
                if (p->frame.isShown(o.form))
                    return o.form;
            return {};
        }();
        if (!shownView.isEmpty() && p->frame.statusDisplayShown())
            wrong << "the status display over " + shownView;
        return wrong;
    }

    // Opens the view from home and waits until it is on screen.
    void open(const OpeningRow& o)
    {
        ASSERT_TRUE(reachable(o.control)) << o.name << " greyed";
        ASSERT_TRUE(choose(o.control));
        ASSERT_TRUE(runUntil([&] { return onScreen(o.form); }, 15000))
            << o.name << " | " << sim.commands().join(' ').toStdString() << " | "
            << boxTexts().toStdString();
        if (o.opening == Opening::EventLog) {
            // The log has come in.
            ASSERT_TRUE(runUntil([&] { return !program->eventLog().model().richText.isEmpty(); },
                                 6000));
        }
    }

    // The shown view has its bar and shows the converter's values; its own command leaves it
    // and the status display comes back with the polling on. With `besideHome` the status
    // display stands beside the view (RESET shows it and leaves the event log open).
    void expectWorkingAndLeave(const OpeningRow& o, bool besideHome = false)
    {
        ASSERT_TRUE(onScreen(o.form)) << o.name;
        EXPECT_EQ(p->frame.statusDisplayShown(), besideHome) << o.name;
        if (o.bar) {
            QWidget* bar = p->mainWindow.findChild<QWidget*>(ctlName(*o.bar));
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(bar->isVisible()) << o.name;
        }
        if (!besideHome) {
            EXPECT_TRUE(stranded().isEmpty()) << stranded().join(" | ").toStdString();
        }
        switch (o.opening) {
        case Opening::Page: {
            ASSERT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 8000));
            auto* page = static_cast<PageForm*>(window(FormName::Anlagenparameter));
            expectPageShowsImage(page, ParameterImage::fromBytes(sim.image()), p->params.model(),
                                 false);
            for (Ctl c : {Ctl::Command_Übernehmen, Ctl::Command_Esc, Ctl::Command_MP})
                EXPECT_TRUE(reachable(c)) << ctlName(c).toStdString();
            EXPECT_FALSE(reachable(Ctl::Menü_Parameter_Anlagenparameter));
            ASSERT_TRUE(choose(Ctl::Command_Schließen));
            break;
        }
        case Opening::Wizard: {
            auto* page = static_cast<WizardPage*>(window(FormName::Wizzard_001));
            auto* cancel = page->findChild<QAbstractButton*>(QStringLiteral("Command_Abbrechen"));
            ASSERT_NE(cancel, nullptr);
            cancel->click();
            break;
        }
        case Opening::EventLog: {
            EventLogModel& log = program->eventLog().model();
            ASSERT_TRUE(runUntil([&] { return !log.richText.isEmpty(); }, 6000))
                << log.label1.toStdString();
            EXPECT_TRUE(log.richText.startsWith(QStringLiteral(" 01/")))
                << log.richText.toStdString();
            ASSERT_TRUE(choose(Ctl::Command13));
            break;
        }
        case Opening::Trip:
            EXPECT_EQ(program->trip().data().record(), sim::tripRecord(sim.tripSamples()));
            ASSERT_TRUE(choose(Ctl::Command_Grafik_schliessen));
            break;
        }
        ASSERT_TRUE(runUntil([&] {
            return p->frame.statusDisplayShown() && p->st.sw.PollingActive;
        }, 3000))
            << o.name;
        EXPECT_FALSE(p->frame.isShown(o.form)) << o.name;
        EXPECT_TRUE(stranded().isEmpty()) << stranded().join(" | ").toStdString();
    }
};

const OpeningRow& openingRow(Opening opening)
{
    for (const OpeningRow& o : Openings)
        if (o.opening == opening)
            return o;
    throw std::logic_error("no such opening");
}

std::string caseName(Restart r, const char* rest)
{
    QString name =
        QString::fromLatin1(restartName(r)) + QLatin1Char('_') + QString::fromLatin1(rest);
    name.replace(' ', '_');
    return name.toStdString();
}

struct GapCase {
    Restart restart;
    int gapMs;   // after the start procedure began
};

std::ostream& operator<<(std::ostream& os, const GapCase& c)
{
    return os << restartName(c.restart) << " +" << c.gapMs << " ms";
}

std::ostream& operator<<(std::ostream& os, const OpeningRow& o) { return os << o.name; }

class OpeningDuringRestart
    : public ProgramRestartViews,
      public ::testing::WithParamInterface<std::tuple<GapCase, OpeningRow>> {};

// The opening tried while the start procedure runs does nothing and is greyed; once it has
// ended the view opens with its bar and the converter's values. Twice in a row, as a second
// restart meets the state the first one left.
TEST_P(OpeningDuringRestart, IsGreyedWhileTheStartRunsAndOpensWithItsBarAfterwards)
{
    const GapCase& c = std::get<0>(GetParam());
    const OpeningRow& o = std::get<1>(GetParam());
    useVirtualTime();
    startHome(c.restart);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        restart(c.restart);
        runFor(c.gapMs);
        ASSERT_FALSE(startIdle());
        ASSERT_TRUE(p->frame.startRunning());
        EXPECT_FALSE(reachable(o.control)) << o.name << " not greyed while the start runs";
        EXPECT_FALSE(p->commands.run(o.control)) << o.name << " acted while the start runs";
        // A command that opens no view stays as it was.
        EXPECT_TRUE(reachable(Ctl::Menü_Info));

        ASSERT_TRUE(settledAtHome(20000)) << boxTexts().toStdString();
        EXPECT_FALSE(p->frame.startRunning());
        runFor(1500);   // a trip record asked for meanwhile would have come in by now
        EXPECT_TRUE(stranded().isEmpty()) << stranded().join(" | ").toStdString();
        EXPECT_FALSE(p->frame.isShown(o.form)) << o.name;
        EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

        open(o);
        runFor(500);
        EXPECT_FALSE(p->st.sw.PollingActive) << o.name;
        expectWorkingAndLeave(o);
        if (c.restart == Restart::PortChoice) {
            // The port page stood beside the status display all along; its close ends it.
            auto* close = window(FormName::Schnittstelle)
                              ->findChild<QToolButton*>(QStringLiteral("Command_Schließen"));
            ASSERT_NE(close, nullptr);
            close->click();
        }
        ASSERT_TRUE(settledAtHome(8000));
    }
}

const GapCase Gaps[] = {
    {Restart::Reset, 100},
    {Restart::Reset, 2500},
    {Restart::PortChoice, 600},
    {Restart::ModemWindowClosed, 100},
    {Restart::ModemWindowClosed, 600},
    {Restart::ModemWindowClosed, 1500},
    {Restart::TerminalWindowClosed, 600},
    {Restart::Watchdog, 600},
};

INSTANTIATE_TEST_SUITE_P(
    Restarts, OpeningDuringRestart,
    ::testing::Combine(::testing::ValuesIn(Gaps), ::testing::ValuesIn(Openings)),
    [](const ::testing::TestParamInfo<std::tuple<GapCase, OpeningRow>>& info) {
        const GapCase& c = std::get<0>(info.param);
        const OpeningRow& o = std::get<1>(info.param);
        return caseName(c.restart, (std::to_string(c.gapMs) + "ms_" + o.id).c_str());
    });

struct OpenCase {
    Restart restart;
    Opening opening;
};

std::ostream& operator<<(std::ostream& os, const OpenCase& c)
{
    return os << restartName(c.restart) << " over " << openingRow(c.opening).name;
}

class ViewOpenWhenTheStartRuns : public ProgramRestartViews,
                                 public ::testing::WithParamInterface<OpenCase> {};

// A view that stands open when the start procedure runs keeps its bar and its place, shows the
// set read again and is left with its own command.
TEST_P(ViewOpenWhenTheStartRuns, KeepsItsBarAndItsPlace)
{
    const OpenCase& c = GetParam();
    const OpeningRow& o = openingRow(c.opening);
    useVirtualTime();
    startHome(c.restart);
    if (c.restart == Restart::ModemWindowClosed) {
        // Opened at once after the close, before the watchdog's restart begins.
        restartWithoutWaiting(c.restart);
        ASSERT_EQ(p->st.sw.StartupInProgress, 0);
        open(o);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.StartupInProgress == 1; }, 2000));
    } else {
        open(o);
        restart(c.restart);
    }
    ASSERT_TRUE(runUntil([&] {
        return startIdle() && p->st.sw.Online && p->st.sw.ParamsLoaded && !p->st.sw.CommBusy;
    }, 20000)) << boxTexts().toStdString();
    runFor(1000);
    expectWorkingAndLeave(o, c.restart == Restart::Reset);
    ASSERT_TRUE(settledAtHome(8000));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, ViewOpenWhenTheStartRuns,
    ::testing::Values(OpenCase{Restart::Watchdog, Opening::Page},
                      OpenCase{Restart::Watchdog, Opening::Wizard},
                      OpenCase{Restart::Watchdog, Opening::EventLog},
                      OpenCase{Restart::Watchdog, Opening::Trip},
                      // RESET shows the status display and leaves the event log open
                      OpenCase{Restart::Reset, Opening::EventLog},
                      OpenCase{Restart::ModemWindowClosed, Opening::Page}),
    [](const ::testing::TestParamInfo<OpenCase>& info) {
        return caseName(info.param.restart, openingRow(info.param.opening).id);
    });

// A page first opened when the converter no longer answers after a restart shows the set read
// before, as the pages opened earlier do, and asks for the set again.
TEST_F(ProgramRestartViews, APageFirstOpenedOfflineAfterARestartShowsTheSetReadBefore)
{
    useVirtualTime();
    startHome(Restart::Reset);
    const QByteArray image = sim.image();
    sim::Faults silent;
    silent.silent = true;
    sim.setFaults(silent);
    restart(Restart::Reset);
    ASSERT_TRUE(runUntil([&] { return startIdle() && p->frame.statusDisplayShown(); }, 20000));
    ASSERT_FALSE(p->st.sw.Online);
    ASSERT_FALSE(p->st.sw.ParamsLoaded);
    ASSERT_EQ(window(FormName::Anlagenparameter), nullptr);   // never opened so far

    open(openingRow(Opening::Page));
    auto* page = static_cast<PageForm*>(window(FormName::Anlagenparameter));
    expectPageShowsImage(page, ParameterImage::fromBytes(image), p->params.model(), false);
    EXPECT_TRUE(p->st.req.ReadParamsRequest);
    EXPECT_TRUE(p->frame.control(Ctl::ButtonBar2).visible);
}

}  // namespace
