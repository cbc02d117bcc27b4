// The serial line's one owner at a time: every event that can meet each owner leaves an owner
// that lets the line go, only the owner hands it back, a window taking it from the start ends the
// start's steps, the rest of a cut reply is waited out, each rule of the line's check names the
// state it forbids, and a reception's joins, withdrawals and ends.
#include <gtest/gtest.h>

#include <functional>

#include "common/link_busy.h"
#include "link/line.h"
#include "support/qt_print.h"
#include "timer_rig.h"

namespace {

// ---- one owner at a time ---------------------------------------------------------------------

enum class State { Polling, AutoTripRecord, TripRecordByHand, EventLog, Start, Terminal };
enum class Event {
    Restart,         // the start procedure takes the line
    PortChoice,      // ... after another port was chosen
    TerminalWindow,  // the terminal or modem window takes it
    GiveBack,        // the start or the terminal hands it back
    StrayGiveBack,   // ... one that does not own it
    DialogRelease,   // a command frees the link before its dialog
    DialogHold,      // a file dialog holds the polling, and lets it go again
    ReplyWhole,      // the reply coming in is whole
    Stall,           // ... stops coming
    PortFails,       // the port fails under it
    ProgramEnd,
};

const char* stateName(State s)
{
    switch (s) {
    case State::Polling: return "polling";
    case State::AutoTripRecord: return "automatic trip record";
    case State::TripRecordByHand: return "trip record by hand";
    case State::EventLog: return "event log";
    case State::Start: return "start";
    case State::Terminal: return "terminal";
    }
    return "?";
}

struct OwnerRig : TimerRig {
    bool startStepsPending = false;
    OwnerRig()
    {
        timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
        line.setStartPending([this] { return startStepsPending; });
        line.resumePolling();   // the start has handed the line to the polling loop
    }
    void enter(State s)
    {
        switch (s) {
        case State::Polling: break;
        case State::AutoTripRecord:
        case State::TripRecordByHand: {
            const bool byHand = s == State::TripRecordByHand;
            LinkBusy busy(st.sw);
            comm.Fahrtaufzeichnung_anfordern(tripRecordReception(100, !byHand, byHand, 0));
            port.arrive(Replies::tripRecord(100).left(1000));
            break;
        }
        case State::EventLog: {
            LinkBusy busy(st.sw);
            comm.Ereignislog_alle_anfordern();
            port.arrive(QByteArray(290, 'e'));
            break;
        }
        case State::Start:
            line.take(LineOwner::Start, ReceptionEnd::Restart);
            startStepsPending = true;
            break;
        case State::Terminal:
            line.take(LineOwner::Terminal, ReceptionEnd::Window);
            st.req.raise(Request::Terminal);
            break;
        }
    }
    // What the start's and the terminal's own steps do around the event.
    void apply(Event e)
    {
        switch (e) {
        case Event::Restart:
            line.take(LineOwner::Start, ReceptionEnd::Restart);
            startStepsPending = true;
            break;
        case Event::PortChoice:
            line.take(LineOwner::Start, ReceptionEnd::PortChoice);
            startStepsPending = true;
            break;
        case Event::TerminalWindow:
            line.take(LineOwner::Terminal, ReceptionEnd::Window);
            st.req.raise(Request::Terminal);
            break;
        case Event::GiveBack:
            startStepsPending = false;
            st.req.withdraw(Request::Terminal);
            timers.setTimerEnabled(LinkTimer::TerminalTimer, false);
            line.giveBack(st.sw.Owner);
            break;
        case Event::StrayGiveBack:
            // The start's last step, or a closed window, hands back a line it does not own.
            line.giveBack(st.sw.Owner == LineOwner::Start ? LineOwner::Terminal : LineOwner::Start);
            break;
        case Event::DialogRelease: LinkBusy::release(st.sw); break;
        case Event::DialogHold:
            line.holdPollingForDialog(true);
            line.holdPollingForDialog(false);
            break;
        case Event::ReplyWhole:
            port.arrive(line.reception() && line.reception()->isTripRecord()
                            ? Replies::tripRecord(100).mid(1000)
                            : QByteArray());
            advance(1000);
            break;
        case Event::Stall: advance(Line::TripStallMs + 100); break;
        case Event::PortFails:
            port.failReads(true);
            advance(Line::EventLogFirstLookMs);   // the next look of either receive timer
            port.failReads(false);
            break;
        case Event::ProgramEnd: line.end(ReceptionEnd::ProgramEnd); break;
        }
    }
};

// Every event that can meet each owner of the line leaves it with exactly one owner that will
// let it go: a reception with its receive timer, a start with a step to come, a terminal with
// its timer or request, or the polling loop with its timer; and the event hands it to the owner
// it should.
TEST(LineOwnership, EveryEventMeetingEveryOwnerLeavesAnOwnerThatLetsTheLineGo)
{
    const State states[] = {State::Polling, State::AutoTripRecord, State::TripRecordByHand,
                            State::EventLog, State::Start, State::Terminal};
    const Event events[] = {Event::Restart, Event::PortChoice, Event::TerminalWindow,
                            Event::GiveBack, Event::StrayGiveBack, Event::DialogRelease,
                            Event::DialogHold, Event::ReplyWhole, Event::Stall, Event::PortFails,
                            Event::ProgramEnd};
    for (const State state : states) {
        for (const Event event : events) {
            SCOPED_TRACE(testing::Message() << stateName(state) << ", event " << int(event));
            OwnerRig rig;
            rig.enter(state);
            ASSERT_EQ(rig.line.inconsistency(), QString());
            const bool receiving = state == State::AutoTripRecord
                                   || state == State::TripRecordByHand || state == State::EventLog;
            const LineOwner before = rig.st.sw.Owner;
            rig.apply(event);
            EXPECT_EQ(rig.line.inconsistency(), QString());

            LineOwner expected = before;
            switch (event) {
            case Event::Restart:
            case Event::PortChoice: expected = LineOwner::Start; break;
            case Event::TerminalWindow: expected = LineOwner::Terminal; break;
            case Event::GiveBack:
                if (!receiving)
                    expected = LineOwner::Polling;
                break;
            case Event::ReplyWhole:
            case Event::PortFails:
            case Event::ProgramEnd:
                if (receiving)
                    expected = LineOwner::Polling;
                break;
            case Event::Stall:
                if (state == State::AutoTripRecord || state == State::TripRecordByHand)
                    expected = LineOwner::Polling;
                break;
            case Event::StrayGiveBack:
            case Event::DialogRelease:
            case Event::DialogHold: break;
            }
            // The log's growth look ends it once it stops growing, whatever else happens.
            if (state == State::EventLog && (event == Event::Stall || event == Event::GiveBack))
                expected = event == Event::Stall ? LineOwner::Polling : LineOwner::Reception;
            EXPECT_EQ(rig.st.sw.Owner, expected);
            EXPECT_EQ(bool(rig.st.sw.CommBusy), expected != LineOwner::Polling);

            // Whoever has it, the line comes back to the polling loop and stays consistent.
            rig.apply(Event::GiveBack);
            rig.advance(Line::TripStallMs + 100);
            rig.apply(Event::GiveBack);
            EXPECT_EQ(rig.st.sw.Owner, LineOwner::Polling);
            EXPECT_FALSE(rig.line.reception());
            EXPECT_EQ(rig.line.inconsistency(), QString());
        }
    }
}

// A release by someone who does not own the line (a dialog's command under a terminal window,
// the start's own identification) frees nothing, and the polling loop then sends nothing.
TEST(LineOwnership, OnlyTheOwnerFreesTheLine)
{
    for (const LineOwner owner : {LineOwner::Start, LineOwner::Terminal, LineOwner::Reception}) {
        SCOPED_TRACE(int(owner));
        OwnerRig rig;
        answerPolls(rig.port);
        rig.st.sw.Online = rig.st.sw.DeviceIdentified = rig.st.sw.ParamsLoaded = true;
        rig.st.sw.setPollingActive(true);
        rig.st.req.raise(Request::ReadState);
        rig.enter(owner == LineOwner::Start      ? State::Start
                  : owner == LineOwner::Terminal ? State::Terminal
                                                 : State::EventLog);
        rig.port.outputs.clear();
        LinkBusy::release(rig.st.sw);
        rig.line.holdPollingForDialog(false);
        rig.st.sw.setPollingActive(true);
        rig.advance(330);
        EXPECT_TRUE(rig.st.sw.CommBusy);
        EXPECT_FALSE(rig.port.commandLog().contains(QStringLiteral("AZ?")))
            << rig.port.commandLog().join(' ').toStdString();
    }
}

// A terminal window that takes the line from the start procedure ends the start's remaining
// steps; a restart taking it from the start, or the window from the polling loop, does not.
// A window that takes the line from the start ends the start's steps; the polling loop's tick,
// which serves the window's request, runs then even where a port choice had stopped it.
TEST(LineOwnership, AWindowTakingTheLineFromTheStartEndsItsSteps)
{
    struct Case {
        State from;
        bool portChoice;   // the start was begun by a port choice, which stops the polling timer
        LineOwner taker;
        bool stepsEnded;
    };
    const Case cases[] = {
        {State::Start, false, LineOwner::Terminal, true},
        {State::Start, true, LineOwner::Terminal, true},
        {State::Start, false, LineOwner::Start, false},
        {State::Polling, false, LineOwner::Terminal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << stateName(c.from) << (c.portChoice ? " by a port choice" : "")
                                        << " taken by " << int(c.taker));
        OwnerRig rig;
        int ended = 0;
        rig.line.setStartStepsEnd([&] {
            ++ended;
            rig.startStepsPending = false;
        });
        rig.enter(c.from);
        if (c.portChoice)
            rig.line.stopPolling();
        rig.line.take(c.taker, c.taker == LineOwner::Terminal ? ReceptionEnd::Window : ReceptionEnd::Restart);
        EXPECT_EQ(ended, c.stepsEnded ? 1 : 0);
        EXPECT_EQ(rig.st.sw.Owner, c.taker);
        if (c.taker == LineOwner::Terminal) {
            rig.st.req.raise(Request::Terminal);   // as the window does
            EXPECT_EQ(rig.line.inconsistency(), QString());
        }
    }
}

// After a restart cut a reply short, the line is settling while bytes keep coming, and quiet
// once none came for a moment (or the longest reply would be over); without a cut it never is.
TEST(LineOwnership, TheRestOfACutReplyIsWaitedForUntilTheLineIsQuiet)
{
    OwnerRig rig;
    EXPECT_FALSE(rig.line.settling());
    rig.enter(State::EventLog);
    rig.line.take(LineOwner::Start, ReceptionEnd::Restart);
    EXPECT_TRUE(rig.line.settling());
    for (int i = 0; i < 10; ++i) {
        rig.port.arrive(QByteArray(50, 'e'));
        rig.ctx.clock.advanceMs(60);
        EXPECT_TRUE(rig.line.settling()) << i;
    }
    rig.ctx.clock.advanceMs(Line::TailQuietMs);
    EXPECT_FALSE(rig.line.settling());
    EXPECT_EQ(rig.port.inBufferCount(), 0);   // the rest is thrown away
    EXPECT_FALSE(rig.line.settling());

    // A converter that never stops: the wait ends with the longest reply.
    rig.line.giveBack(LineOwner::Start);
    rig.enter(State::EventLog);
    rig.line.take(LineOwner::Start, ReceptionEnd::PortChoice);
    qint64 waited = 0;
    while (rig.line.settling() && waited < 2 * Line::TailLimitMs) {
        rig.port.arrive(QByteArray(5, 'e'));
        rig.ctx.clock.advanceMs(50);
        waited += 50;
    }
    EXPECT_GE(waited, Line::TailLimitMs - 50);
    EXPECT_LE(waited, Line::TailLimitMs + 50);
}

// Each rule of the line's check names the state it forbids: a line held by an owner that will
// not let it go, or two owners at once.
TEST(LineInconsistency, EachRuleNamesTheStateItForbids)
{
    struct Case {
        const char* name;
        State owner;
        std::function<void(OwnerRig&)> breakIt;
        QString says;
    };
    const Case cases[] = {
        {"a reception left with the polling loop", State::EventLog,
         [](OwnerRig& r) { LinkBusy::handTo(r.st.sw, LineOwner::Polling); },
         QStringLiteral("a reception runs without the line")},
        {"a free line under the start", State::Start,
         [](OwnerRig& r) { r.st.sw.CommBusy = {}; },   // a stray copy of a free flag
         QStringLiteral("the line is free while another owner has it")},
        {"a hold left over under the polling loop", State::Polling,
         [](OwnerRig& r) { LinkBusy::hold(r.st.sw); },
         QStringLiteral("the polling loop holds the line outside a transfer")},
        {"the polling loop's timer stopped", State::Polling,
         [](OwnerRig& r) { r.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, false); },
         QStringLiteral("the polling loop owns the line but its timer stands")},
        {"the line handed to a reception that never began", State::Polling,
         [](OwnerRig& r) { LinkBusy::handTo(r.st.sw, LineOwner::Reception); },
         QStringLiteral("the line waits for a reception that is not there")},
        {"a reception's timer stopped", State::AutoTripRecord,
         [](OwnerRig& r) { r.timers.setTimerEnabled(LinkTimer::Timer_Grafikdatensätze, false); },
         QStringLiteral("a reception whose receive timer stands")},
        {"the start with no step to come", State::Start,
         [](OwnerRig& r) { r.startStepsPending = false; },
         QStringLiteral("the start procedure has the line but no step to come")},
        {"a terminal without its timer or request", State::Terminal,
         [](OwnerRig& r) { r.st.req.withdraw(Request::Terminal); },
         QStringLiteral("the terminal has the line but neither its timer nor its request runs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRig rig;
        rig.enter(c.owner);
        ASSERT_EQ(rig.line.inconsistency(), QString());
        c.breakIt(rig);
        EXPECT_EQ(rig.line.inconsistency(), c.says);
    }
}

// A request of the kind coming in joins it; a view that takes something else in its place
// withdraws it: a trip record then goes only to the recording, an event log nowhere.
TEST(LineReception, JoinsAndWithdrawalsChangeWhomTheReplyGoesTo)
{
    struct Case {
        const char* name;
        State state;
        std::function<bool(Line&)> act;
        bool joined;
        int tripsReceived, logsReceived;
        TripRecordFor tripFor;
    };
    const Case cases[] = {
        {"fetch by hand joins the automatic record", State::AutoTripRecord,
         [](Line& l) { return l.joinTripRecordByHand(); }, true, 1, 0, {true, true}},
        {"a file chosen withdraws the record from the view", State::TripRecordByHand,
         [](Line& l) { l.withdrawTripRecordFromView(); return false; }, false, 0, 0, {}},
        {"a file chosen leaves the automatic record to the recording", State::AutoTripRecord,
         [](Line& l) { l.withdrawTripRecordFromView(); return false; }, false, 1, 0, {true, false}},
        {"the whole log joins the whole log", State::EventLog,
         [](Line& l) { return l.joinEventLog(ReceptionKind::EventLogAll); }, true, 0, 1, {}},
        {"the newest part does not join the whole log", State::EventLog,
         [](Line& l) { return l.joinEventLog(ReceptionKind::EventLogNewest); }, false, 0, 1, {}},
        {"a trip record does not join a log", State::EventLog,
         [](Line& l) { return l.joinTripRecordByHand(); }, false, 0, 1, {}},
        {"the view closed drops the log", State::EventLog,
         [](Line& l) { l.withdrawEventLogFromView(); return false; }, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRig rig;
        rig.enter(c.state);
        EXPECT_EQ(c.act(rig.line), c.joined);
        rig.apply(Event::ReplyWhole);
        EXPECT_EQ(rig.seams.tripsReceived, c.tripsReceived);
        EXPECT_EQ(rig.seams.eventLogsReceived, c.logsReceived);
        if (c.tripsReceived) {
            EXPECT_EQ(rig.seams.tripFor.recording, c.tripFor.recording);
            EXPECT_EQ(rig.seams.tripFor.technician, c.tripFor.technician);
        }
        EXPECT_EQ(rig.st.sw.Owner, LineOwner::Polling);
        EXPECT_EQ(rig.line.inconsistency(), QString());
    }
}

// Every way a reception ends, and what follows: a record by hand asked for again, the recording
// told its record was cut (it decides), the log's view told it was cut, the time-out said, or
// nothing at all.
TEST(LineReception, EachEndSaysWhatFollows)
{
    struct Case {
        State state;
        ReceptionEnd why;
        bool askedAgain;   // a trip record: asked for again
        bool byHandAgain;  // ... for the technician
        bool cutShown;     // an event log: its view says it was cut
        int failuresTold;  // a trip record: told to whom it was for
        int cutsTold;      // ... its cut, with what had come
    };
    const Case cases[] = {
        {State::AutoTripRecord, ReceptionEnd::Restart, false, false, false, 0, 1},
        {State::TripRecordByHand, ReceptionEnd::PortChoice, true, true, false, 0, 1},
        {State::AutoTripRecord, ReceptionEnd::Window, false, false, false, 0, 1},
        {State::TripRecordByHand, ReceptionEnd::PortFailed, true, true, false, 0, 1},
        {State::AutoTripRecord, ReceptionEnd::ProgramEnd, false, false, false, 0, 0},
        {State::AutoTripRecord, ReceptionEnd::Stalled, false, false, false, 1, 0},
        {State::EventLog, ReceptionEnd::Restart, false, false, true, 0, 0},
        {State::EventLog, ReceptionEnd::Window, false, false, true, 0, 0},
        {State::EventLog, ReceptionEnd::PortFailed, false, false, true, 0, 0},
        {State::EventLog, ReceptionEnd::ProgramEnd, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << stateName(c.state) << ", " << receptionEndName(c.why));
        OwnerRig rig;
        rig.enter(c.state);
        rig.st.req.withdraw(Request::ReadTripRecords);
        rig.line.end(c.why);
        EXPECT_FALSE(rig.line.reception());
        EXPECT_EQ(rig.st.sw.Owner, ownerAfter(c.why));
        EXPECT_EQ(bool(rig.st.req.ReadTripRecordsRequest), c.askedAgain);
        EXPECT_EQ(rig.st.link.ManualFetchNoSave, c.byHandAgain);
        EXPECT_EQ(rig.view.calls.contains(QStringLiteral("Cut de")), c.cutShown);
        EXPECT_EQ(rig.seams.tripFailures, c.failuresTold);
        EXPECT_EQ(rig.seams.tripsCut, c.cutsTold);
        EXPECT_TRUE(rig.reporter.boxes.isEmpty());
        EXPECT_EQ(rig.seams.tripsReceived + rig.seams.eventLogsReceived, 0);
        if (c.why == ReceptionEnd::PortFailed) {
            EXPECT_FALSE(rig.st.sw.Online);
            EXPECT_TRUE(rig.st.req.ReconnectRequest);
        }
    }
}


// A record's count of what came stands on the status display's message line only while its
// reception runs: every end without the record empties the line (it then shows the standing
// notes), a whole record says it was loaded, and a reception that ended before its count showed
// leaves the message before it; an event log's reception never writes the line.
TEST(LineReception, ItsCountStandsOnTheMessageLineOnlyWhileItRuns)
{
    const QString before = QStringLiteral("eine Meldung vor der Anforderung");
    const QString count = QStringLiteral("Datensätze werden gelesen: %1").arg(1000 / 58);
    struct Case {
        State state;
        Event end;
        bool looked;    // the receive timer looked once before the end
        QString after;  // the message line after the end
    };
    const Case cases[] = {
        {State::TripRecordByHand, Event::ReplyWhole, true, QStringLiteral("Datensätze wurden geladen: 100")},
        {State::AutoTripRecord, Event::ReplyWhole, true, QStringLiteral("Datensätze wurden geladen: 100")},
        {State::TripRecordByHand, Event::Stall, true, QString()},
        {State::AutoTripRecord, Event::Stall, true, QString()},
        {State::TripRecordByHand, Event::PortFails, true, QString()},
        {State::AutoTripRecord, Event::PortFails, true, QString()},
        {State::TripRecordByHand, Event::Restart, true, QString()},
        {State::AutoTripRecord, Event::PortChoice, true, QString()},
        {State::TripRecordByHand, Event::TerminalWindow, true, QString()},
        {State::AutoTripRecord, Event::TerminalWindow, true, QString()},
        {State::TripRecordByHand, Event::Restart, false, before},
        {State::AutoTripRecord, Event::TerminalWindow, false, before},
        {State::TripRecordByHand, Event::PortFails, false, before},
        {State::EventLog, Event::Restart, true, before},
        {State::EventLog, Event::TerminalWindow, true, before},
        {State::EventLog, Event::PortFails, true, before},
        {State::EventLog, Event::Stall, true, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << stateName(c.state) << ", event " << int(c.end)
                                        << (c.looked ? ", looked" : ""));
        OwnerRig rig;
        rig.view.setText_Option3(before);
        rig.enter(c.state);
        if (c.looked)
            rig.advance(c.state == State::EventLog ? Line::EventLogFirstLookMs : 50);
        ASSERT_TRUE(rig.line.reception());
        EXPECT_EQ(rig.view.Text_Option3, c.state == State::EventLog || !c.looked ? before : count);
        rig.apply(c.end);
        EXPECT_FALSE(rig.line.reception());
        EXPECT_EQ(rig.view.Text_Option3, c.after);
    }
}

}  // namespace
