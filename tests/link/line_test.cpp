// The reception of a long reply on the line: what comes in is looked at by its receive timer,
// taken whole (also under a dialog), stalled or cut short, and every end hands the line on.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "common/link_pause.h"
#include "link/line.h"
#include "timer_rig.h"

namespace {

// ---- trip record -----------------------------------------------------------------------------

// The record of `samples` samples asked for, as the polling loop asks for it.
void startTripReception(TimerRig& rig, int samples)
{
    rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    LinkBusy::hold(rig.st.sw);
    rig.comm.Fahrtaufzeichnung_anfordern(
        tripRecordReception(samples, true, false, rig.ctx.clock.monotonicMs()));
}

struct TripReception : ::testing::Test {
    TimerRig rig;
    void start(int samples) { startTripReception(rig, samples); }
};

TEST_F(TripReception, ShowsProgressAndHandsOnTheWholeRecord)
{
    start(100);
    const QByteArray record = Replies::tripRecord(100);
    rig.port.arrive(record.left(2900));
    rig.advance(50);
    EXPECT_EQ(rig.view.Text_Option3, "Datensätze werden gelesen: 50");
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.port.arrive(record.mid(2900));
    rig.advance(50);
    EXPECT_EQ(rig.view.Text_Option3, "Datensätze wurden geladen: 100");
    EXPECT_EQ(rig.seams.tripRecord, record);
    EXPECT_EQ(rig.seams.tripsReceived, 1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Grafikdatensätze));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Hauptprogrammschleife));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));
}

TEST_F(TripReception, RecordWithoutItsLastTwoBytesIsNotComplete)
{
    start(10);
    rig.port.arrive(Replies::tripRecord(10).left(58 * 10 + 1));
    rig.advance(1000);
    EXPECT_EQ(rig.seams.tripsReceived, 0);
    EXPECT_TRUE(rig.st.sw.CommBusy);
}

// A record that stops coming ends after 5 s without growth and frees the link: a fetch by hand
// says its time-out at once; one for the recording is told to the recording, which decides.
TEST(TripReceptionStall, EndsFreesTheLinkAndSaysItToWhoeverAskedForTheRecord)
{
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "by hand" : "for the recording");
        TimerRig rig;
        rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
        LinkBusy::hold(rig.st.sw);
        rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(100, !byHand, byHand, 0));
        rig.port.arrive(QByteArray(1000, 'x'));
        rig.advance(4900);
        EXPECT_TRUE(rig.st.sw.CommBusy);
        EXPECT_TRUE(rig.reporter.boxes.isEmpty());
        rig.port.arrive(QByteArray(10, 'x'));   // growth restarts the bound
        rig.advance(4900);
        EXPECT_TRUE(rig.st.sw.CommBusy);
        rig.advance(200);
        EXPECT_FALSE(rig.st.sw.CommBusy);
        EXPECT_FALSE(rig.on(LinkTimer::Timer_Grafikdatensätze));
        EXPECT_EQ(rig.seams.tripsReceived, 0);
        EXPECT_EQ(rig.seams.tripFailures, 1);
        EXPECT_EQ(rig.seams.lastFailure, TripFetchFailure::CutShort);
        EXPECT_EQ(rig.seams.tripFor.technician, byHand);
        EXPECT_TRUE(rig.st.req.ReadStateRequest);
        ASSERT_EQ(rig.reporter.boxes.size(), byHand ? 1 : 0);
        if (byHand) {
            EXPECT_EQ(rig.reporter.boxes[0].text, "TimeOut: Fahrtaufzeichnung anfordern! ");
            EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
        } else {
            // The recording decides what follows: the link asks for nothing again itself.
            EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
        }
    }
}

TEST_F(TripReception, ThePauseOfTheBuildHoldsTheLinkAndThePollingLoopUntilItEnds)
{
    LinkPause pause{rig.ctx};
    bool built = false, busyWhenBuilt = true;
    rig.seams.onTripRecord = [&] {
        pause.pause(1000, [&] {
            built = true;
            busyWhenBuilt = rig.st.sw.CommBusy;
        });
    };
    answerPolls(rig.port);
    rig.st.sw.Online = true;
    rig.st.sw.ParamsLoaded = true;
    rig.st.sw.DeviceIdentified = true;
    rig.st.sw.setPollingActive(true);
    start(10);
    rig.port.arrive(Replies::tripRecord(10));
    rig.advance(50);
    ASSERT_EQ(rig.seams.tripsReceived, 1);
    EXPECT_TRUE(rig.st.sw.LinkPaused);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Hauptprogrammschleife));

    // The loop's timer keeps ticking for that second, but no step runs and nothing is sent.
    const QStringList sent = rig.port.commandLog();
    rig.view.Command_Pause.clear();
    rig.view.Text_Zeit.clear();
    rig.advance(999);
    EXPECT_EQ(rig.port.commandLog(), sent);
    EXPECT_EQ(rig.view.Command_Pause, QString());
    EXPECT_EQ(rig.view.Text_Zeit, QString());
    EXPECT_FALSE(built);
    EXPECT_TRUE(rig.st.sw.CommBusy);

    // Then the build goes on with the link free, and the next tick polls the live state.
    rig.advance(1);
    EXPECT_TRUE(built);
    EXPECT_FALSE(busyWhenBuilt);   // the reception's release took effect as the pause ended
    EXPECT_FALSE(rig.st.sw.LinkPaused);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    rig.advance(330);
    EXPECT_EQ(rig.view.Command_Pause, QStringLiteral("I I"));
    EXPECT_TRUE(rig.port.commandLog().mid(sent.size()).contains(QStringLiteral("AZ?")))
        << rig.port.commandLog().join(' ').toStdString();
}

// A command that frees the link before it waits for the technician (the parameter-file
// commands do) leaves it to the record coming in: the polling loop sends nothing until the
// record is in.
TEST_F(TripReception, AReleaseWhileTheRecordComesInLeavesTheLinkToTheReception)
{
    answerPolls(rig.port);
    rig.st.sw.Online = true;
    rig.st.sw.ParamsLoaded = true;
    rig.st.sw.DeviceIdentified = true;
    rig.st.sw.setPollingActive(true);
    rig.st.req.raise(Request::AutoTripRecord);   // the step that would ask for the count again
    start(100);
    const QByteArray record = Replies::tripRecord(100);
    rig.port.arrive(record.left(2900));
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    const QStringList sent = rig.port.commandLog();
    LinkBusy::release(rig.st.sw);
    rig.advance(2000);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.port.commandLog(), sent);
    rig.port.arrive(record.mid(2900));
    rig.advance(50);
    EXPECT_EQ(rig.seams.tripRecord, record);
    EXPECT_FALSE(rig.line.reception());
    rig.advance(1000);   // the link is free again: the loop polls
    EXPECT_TRUE(rig.port.commandLog().mid(sent.size()).contains(QStringLiteral("AZ?")))
        << rig.port.commandLog().join(' ').toStdString();
}

// A record longer than the count it was asked with (the converter stored a newer, longer trip
// than its status last said): the line stays the reception's while its bytes keep coming, so
// the polling loop sends nothing into the rest of it; once they stop, the record is taken with
// every byte the converter sent, and the loop polls again.
TEST(TripReceptionLongerThanAsked, KeepsTheLineUntilTheConverterStopsSending)
{
    struct Case {
        const char* name;
        int asked, stored;   // samples
        int looks;           // the looks over which the record comes once the asked length is in
    };
    for (const Case& c : {Case{"its rest in one go", 100, 102, 1}, Case{"its rest over many looks", 100, 150, 6}}) {
        SCOPED_TRACE(c.name);
        TimerRig rig;
        answerPolls(rig.port);
        rig.st.sw.Online = true;
        rig.st.sw.ParamsLoaded = true;
        rig.st.sw.DeviceIdentified = true;
        rig.st.sw.setPollingActive(true);
        startTripReception(rig, c.asked);
        rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
        const QStringList sent = rig.port.commandLog();
        const QByteArray record = Replies::tripRecord(c.stored);
        const int asked = c.asked * 58 + 2;
        const int step = (int(record.size()) - asked) / c.looks + 1;
        // The asked length and the first bytes of the rest, then as many again each look.
        rig.port.arrive(record.left(asked + step));
        for (int i = 1; i <= c.looks; ++i) {
            SCOPED_TRACE(i);
            rig.advance(50);
            EXPECT_TRUE(rig.line.reception().has_value());
            EXPECT_EQ(rig.st.sw.Owner, LineOwner::Reception);
            EXPECT_TRUE(rig.st.sw.CommBusy);
            EXPECT_EQ(rig.seams.tripsReceived, 0);
            EXPECT_EQ(rig.port.commandLog(), sent);
            EXPECT_EQ(rig.line.inconsistency(), QString());
            rig.port.arrive(record.mid(asked + i * step, step));
        }
        // A look without a new byte: the converter has ended.
        rig.advance(50);
        EXPECT_EQ(rig.seams.tripsReceived, 1);
        EXPECT_EQ(rig.seams.tripRecord, record);
        EXPECT_FALSE(rig.line.reception().has_value());
        EXPECT_EQ(rig.st.sw.Owner, LineOwner::Polling);
        EXPECT_FALSE(rig.on(LinkTimer::Timer_Grafikdatensätze));
        rig.advance(1000);
        EXPECT_TRUE(rig.port.commandLog().mid(sent.size()).contains(QStringLiteral("AZ?")))
            << rig.port.commandLog().join(' ').toStdString();
    }
}

// While a dialog or box waits for the technician, a record is taken at its end, or its stall
// ended, all the same: the line goes back to the polling loop then (its trip watch runs under
// the dialog), not when the dialog is answered.
TEST(TripReceptionUnderADialog, ARecordEndsAtItsEndWhileTheDialogStands)
{
    struct Case {
        const char* name;
        int bytes;   // of a record of 100 samples
        bool received;
    };
    for (const Case& c : {Case{"complete", 100 * 58 + 2, true}, Case{"stalled", 1000, false}}) {
        SCOPED_TRACE(c.name);
        TimerRig r;
        startTripReception(r, 100);
        r.timers.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
        ModalWaits::Open dialog(r.ctx.modalWaits);
        r.port.arrive(Replies::tripRecord(100).left(c.bytes));
        r.advance(c.received ? 50 : Line::TripStallMs + 50);
        EXPECT_EQ(r.seams.tripsReceived, c.received ? 1 : 0);
        EXPECT_EQ(r.seams.tripFailures, c.received ? 0 : 1);
        EXPECT_FALSE(r.st.sw.CommBusy);
        EXPECT_EQ(r.st.sw.Owner, LineOwner::Polling);
        EXPECT_FALSE(r.on(LinkTimer::Timer_Grafikdatensätze));
        EXPECT_TRUE(r.on(LinkTimer::Timer_Hauptprogrammschleife));
        EXPECT_TRUE(r.on(LinkTimer::Timer_Watchdog));
        EXPECT_EQ(r.line.inconsistency(), QString());
    }
}

// ---- event log -------------------------------------------------------------------------------

// A rig whose start-up countdown is off; the whole log is asked for with the link held, as the
// polling loop does.
struct LogRig : TimerRig {
    LogRig() { timers.timer(LinkTimer::Timer_Commcount).setEnabled(false); }
    void askForWholeLog()
    {
        LinkBusy::hold(st.sw);
        comm.Ereignislog_alle_anfordern();
    }
};

TEST(EventLogReception, EmptyLogIsShownAfterTheFirstInterval)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.advance(799);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.advance(1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.view.RichTextBox1, "Das Ereignislog ist leer !");
    EXPECT_EQ(rig.view.Label1, "Das Ereignislog ist leer !");
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
}

TEST(EventLogReception, StreamingLogIsTaken50MsAfterItsLastByte)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.port.arrive(QByteArray(100, 'e'));
    rig.advance(800);
    rig.port.arrive(QByteArray(190, 'e'));
    rig.advance(50);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.advance(50);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.seams.eventLog.size(), 290);
    EXPECT_EQ(rig.seams.eventLogsReceived, 1);
    EXPECT_EQ(rig.view.Label1, "Einen Moment bitte ................");
    EXPECT_EQ(rig.timers.timer(LinkTimer::Timer_Rest_Ereignislog).interval(), 800);
}

// A log that has come in while a dialog waits for the technician is taken at its end (the line
// goes back to the polling loop), and shown once the dialog is answered.
TEST(EventLogReception, ALogCompleteWhileADialogWaitsIsShownOnceItIsAnswered)
{
    for (const int bytes : {290, 0}) {
        SCOPED_TRACE(bytes);
        LogRig rig;
        rig.askForWholeLog();
        {
            ModalWaits::Open dialog(rig.ctx.modalWaits);
            rig.port.arrive(QByteArray(bytes, 'e'));
            rig.advance(1000);
            EXPECT_FALSE(rig.st.sw.CommBusy);
            EXPECT_FALSE(rig.line.reception());
            EXPECT_TRUE(rig.on(LinkTimer::Timer_Hauptprogrammschleife));
            rig.advance(2000);
            EXPECT_EQ(rig.seams.eventLogsReceived, 0);
            EXPECT_TRUE(rig.view.RichTextBox1.isEmpty());
        }
        rig.advance(Line::DeliveryLookMs);
        EXPECT_EQ(rig.seams.eventLogsReceived, bytes > 0 ? 1 : 0);
        EXPECT_EQ(rig.seams.eventLog.size(), bytes);
        EXPECT_EQ(rig.view.RichTextBox1, bytes > 0 ? QString() : QStringLiteral("Das Ereignislog ist leer !"));
    }
}

// A log taken under the dialog in which the technician chose a file instead (or that closed the
// view) is not shown once the dialog is answered.
TEST(EventLogReception, ALogTakenUnderADialogThatChoseAFileIsNotShown)
{
    LogRig rig;
    rig.askForWholeLog();
    {
        ModalWaits::Open dialog(rig.ctx.modalWaits);
        rig.port.arrive(QByteArray(290, 'e'));
        rig.advance(1000);
        ASSERT_TRUE(rig.line.logDeliveryPending());
        rig.line.withdrawEventLogFromView();
    }
    rig.advance(Line::DeliveryLookMs * 2);
    EXPECT_FALSE(rig.line.logDeliveryPending());
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
}

// A look of the log's timer with no log coming in stops the timer and shows nothing.
TEST(EventLogReception, ALookWithoutAReceptionStopsItsTimer)
{
    TimerRig rig;
    rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    rig.timers.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, true);
    rig.advance(800);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Rest_Ereignislog));
    EXPECT_TRUE(rig.view.RichTextBox1.isEmpty());
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
}

// A reception stopped while its log streamed in (a terminal took the port): the part received
// is not decoded, and the next request's reception still waits its whole first interval before
// it calls the log empty.
TEST(EventLogReception, AReceptionStoppedWhileStreamingLeavesTheFirstIntervalForTheNext)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.port.arrive(QByteArray(100, 'e'));
    rig.advance(800);   // the log grows: the next look is due 50 ms on
    ASSERT_TRUE(rig.on(LinkTimer::Timer_Rest_Ereignislog));
    rig.line.take(LineOwner::Terminal, ReceptionEnd::Window);
    EXPECT_TRUE(rig.st.sw.CommBusy);   // with whoever took the port
    rig.line.giveBack(LineOwner::Terminal);
    rig.advance(1000);
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
    EXPECT_EQ(rig.view.RichTextBox1, QString()) << rig.view.RichTextBox1.toStdString();

    rig.askForWholeLog();
    rig.advance(799);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.view.RichTextBox1.isEmpty()) << rig.view.RichTextBox1.toStdString();
    rig.advance(1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.view.RichTextBox1, "Das Ereignislog ist leer !");
}

}  // namespace
