// Two long replies that would meet on the line: the event-log view opened while a trip record
// comes in, and the terminal or modem window opened while an event log comes in. The record is
// saved once with the converter's bytes and the log asked for after it, never decoded from the
// record's bytes; a terminal that takes the line ends the log's reception and keeps the link to
// itself until it closes.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>

#include "eventlog_print/event_log_model.h"
#include "link/ui/terminal_forms.h"
#include "trip_recording_fixture.h"

namespace {

constexpr int RecordSamples = 200;   // 11602 bytes, about 6 s on the line
constexpr int LineByteUs = 521;      // 19200 baud

class ProgramReceptionOverlap : public TripRecordingE2E {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
    }
    EventLogModel& log() { return program->eventLog().model(); }
    int shownRecords() { return int(log().richText.count(QStringLiteral("RESETs: "))); }
};

struct OpenCase {
    const char* name;
    Ctl command;
    int intoRecordMs;   // how long after the record was asked for the view opens
};
const OpenCase openCases[] = {
    {"ButtonAsTheRecordBegins", Ctl::Command3, 0},
    {"ButtonHalfWay", Ctl::Command3, 3000},
    {"MenuAsTheRecordBegins", Ctl::Menü_Ereignislog, 0},
    {"MenuNearTheEnd", Ctl::Menü_Ereignislog, 5500},
};

class ProgramEventLogOverRecord : public ProgramReceptionOverlap,
                                  public ::testing::WithParamInterface<OpenCase> {};

// The event-log view opened while an automatic trip record of 200 samples comes in: the record
// comes in whole and is saved once, the newest part of the log is asked for once, after it, and
// the list shows the converter's 40 records; nothing in between calls the log empty or shows
// other records, and no box is shown.
TEST_P(ProgramEventLogOverRecord, TheRecordIsSavedOnceAndTheLogAskedForAfterIt)
{
    const OpenCase c = GetParam();
    paceOnTheClock(QStringLiteral("AZA"), LineByteUs);
    sim.setEventCount(40);
    startRecordingAll();
    const QStringList before = tripFiles();
    tripUntilItsFetch(RecordSamples);
    runFor(c.intoRecordMs);
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));

    ASSERT_TRUE(p->commands.run(c.command));
    ASSERT_TRUE(p->frame.isShown(FormName::Ereignislog));
    // Every text the list and its status line showed until the log was in.
    QStringList shown;
    const auto note = [&] {
        for (const QString& t : {log().richText, log().label1})
            if (!t.isEmpty() && !t.endsWith(QLatin1String("....")) && !shown.contains(t))
                shown << t;
    };
    const bool logIn = runUntil([&] {
        note();
        return shownRecords() == 40 && !p->st.sw.CommBusy;
    }, 20000);
    EXPECT_TRUE(logIn) << shown.join(" | ").left(600).toStdString() << " || " << boxTexts().toStdString()
                       << " || " << sim.commands().join(' ').toStdString();
    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(fetches(), 1) << sim.commands().join(' ').toStdString();
    EXPECT_TRUE(log().richText.startsWith(QStringLiteral(" 01/40 "))) << log().richText.left(40).toStdString();
    EXPECT_EQ(shownRecords(), 40);
    EXPECT_EQ(sim.commands().count(QStringLiteral("AEB")), 1) << sim.commands().join(' ').toStdString();
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEA"))) << sim.commands().join(' ').toStdString();
    // Before the records: at most the request's wait text, nothing that called the log empty
    // or showed other records.
    for (const QString& t : shown)
        EXPECT_TRUE(t == log().richText || t == QStringLiteral("Einen Moment bitte ..."))
            << t.left(120).toStdString();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
    EXPECT_FALSE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
}

INSTANTIATE_TEST_SUITE_P(Open, ProgramEventLogOverRecord, ::testing::ValuesIn(openCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TerminalCase {
    const char* name;
    bool service;       // the whole log from the service menu, the terminal window
    int events;
    int byteUs;         // the log's pace on the line
};
const TerminalCase terminalCases[] = {
    // The newest part over a slow line (2400 baud), the modem window taking it.
    {"ModemWindowOverTheNewestPart", false, 40, 4167},
    // The whole log at 19200 baud, the terminal window taking it.
    {"TerminalWindowOverTheWholeLog", true, 255, LineByteUs},
};

class ProgramTerminalOverEventLog : public ProgramReceptionOverlap,
                                    public ::testing::WithParamInterface<TerminalCase> {};

// The event-log view closed while its log still comes in, and the modem or terminal window
// opened at once: the window takes the line, the log's reception ends without a box and without
// freeing the link under the terminal (nothing goes to the converter while the window is open),
// and after the window closes the link comes back without asking for the log again.
TEST_P(ProgramTerminalOverEventLog, TheWindowEndsTheLogsReceptionAndKeepsTheLink)
{
    const TerminalCase c = GetParam();
    const QString request = c.service ? QStringLiteral("AEA") : QStringLiteral("AEB");
    sim.setEventCount(c.events);
    paceOnTheClock(request, c.byteUs);
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress; }, 8000));
    if (c.service)
        enterServiceMode();
    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(c.service ? Ctl::Menü_KSM_Ereignis_alle : Ctl::Command3));
    ASSERT_TRUE(runUntil([&] { return sim.commands().contains(request); }, 3000));
    runFor(1000);
    ASSERT_TRUE(p->commands.run(Ctl::Command13));
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));   // still coming in
    const qsizetype textsBefore = log().richText.size();

    ASSERT_TRUE(p->commands.run(c.service ? Ctl::Menü_Terminal : Ctl::Command8));
    // The terminal starts once the rest of the log has passed (its monitor shows none of it).
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 20000));
    sim.clearCommands();
    runFor(6000);
    EXPECT_FALSE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    EXPECT_TRUE(p->st.sw.CommBusy);   // the terminal holds the link
    EXPECT_EQ(p->st.sw.Owner, LineOwner::Terminal);
    EXPECT_TRUE(sim.commands().isEmpty()) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(log().richText.size(), textsBefore) << log().richText.left(120).toStdString();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

    if (c.service) {
        auto* window = qobject_cast<Form_Terminal_Emulation*>(
            p->mainWindow.registry().existing(FormName::Terminal_Emulation));
        ASSERT_NE(window, nullptr);
        window->button(QStringLiteral("Command_Schließen"))->click();
    } else {
        auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
            p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
        ASSERT_NE(window, nullptr);
        window->button(QStringLiteral("Command_schließen"))->click();
    }
    ASSERT_TRUE(runUntil([&] {
        return p->st.sw.Online && p->st.sw.ParamsLoaded && sim.commands().count(QStringLiteral("AZ?")) >= 3;
    }, 15000)) << sim.commands().join(' ').toStdString() << " || " << boxTexts().toStdString();
    runFor(3000);
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEA"))) << sim.commands().join(' ').toStdString();
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEB"))) << sim.commands().join(' ').toStdString();
    EXPECT_FALSE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, ProgramTerminalOverEventLog, ::testing::ValuesIn(terminalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
