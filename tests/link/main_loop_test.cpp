// The polling loop's tick on a scripted converter.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "parameters/change_tracker.h"
#include "link_rig.h"

namespace {

TEST(Tick, SuccessfulReconnectIsFollowedByVersionStateAndParameterRead)
{
    LinkRig rig;
    answerPolls(rig.port);
    // As a failed identification and then Timer_Reconnect leave it.
    rig.st.sw.setPollingActive(true);
    rig.st.sw.ParamsLoaded = true;
    rig.st.req.raise(Request::ReadState);
    rig.st.req.raise(Request::Reconnect);
    rig.st.req.raise(Request::ReadParams);

    rig.tick();

    EXPECT_EQ(rig.log(), (QStringList{"AV?", "Av?", "AZ?", "AP?"}));
    EXPECT_TRUE(rig.st.sw.Online);
    EXPECT_FALSE(rig.st.req.ReconnectRequest);
    EXPECT_FALSE(rig.st.req.ReadVersionRequest);
    EXPECT_FALSE(rig.st.req.ReadParamsRequest);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.seams.paramsLoaded, 1);
    EXPECT_EQ(rig.view.Text_Online, "Online");
    EXPECT_EQ(rig.timers.calls.count("lamp green"), 1);
}

TEST(Tick, FirstTicksReadTheParameterSetWhenNoneIsLoaded)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.sw.ParamsLoaded = false;
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "AP?"}));
    rig.port.outputs.clear();
    rig.tick();
    EXPECT_EQ(rig.log(), QStringList{"AZ?"});
}

enum class Paused { No, ByView, ByButton };
struct ModeCase {
    const char* name;
    Paused paused;
    bool online;
    bool reconnect;
    QStringList expected;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PauseOfflineTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PauseOfflineTest, WhichRequestsAreServed)
{
    const ModeCase& c = GetParam();
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.sw.setPollingActive(c.paused == Paused::No);
    if (c.paused == Paused::ByButton)
        rig.st.sw.pauseByButton();
    rig.st.sw.Online = c.online;
    if (c.reconnect)
        rig.st.req.raise(Request::Reconnect);
    rig.st.req.raise(Request::ReadStatus);
    rig.st.req.raise(Request::ReadParams);
    rig.st.req.raise(Request::ClearEventLog);

    rig.tick();

    EXPECT_EQ(rig.log(), c.expected);
    EXPECT_EQ(rig.view.Command_Pause, c.paused == Paused::No ? "I I" : ">");
    EXPECT_EQ(rig.view.Text_Online, rig.st.sw.Online ? "Online" : "Offline");
    EXPECT_GE(rig.timers.watchdogResets, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PauseOfflineTest,
    ::testing::Values(
        ModeCase{"PollingOnline", Paused::No, true, false, {"AZ?", "AY?", "AP?", "AEC"}},
        // The pause stops the cyclic polls but serves the explicit requests.
        ModeCase{"PausedOnline", Paused::ByButton, true, false, {"AP?", "AEC"}},
        ModeCase{"OfflineNoReconnect", Paused::No, false, false, {}},
        ModeCase{"OfflineReconnect", Paused::No, false, true, {"AV?", "AZ?", "AY?", "AP?", "AEC"}},
        // A view that pauses the polling still lets the link reconnect, so that the trip watch
        // and the view's own requests go on; the pause button's pause does not.
        ModeCase{"ViewPausedOfflineReconnect", Paused::ByView, false, true, {"AV?", "AP?", "AEC"}},
        ModeCase{"ButtonPausedOfflineReconnect", Paused::ByButton, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// During a trip each request that would take the port sends the live-state poll instead;
// some keep their request for after the trip.
struct TripCase {
    const char* name;
    Request request;
    bool survives;
};
void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }

class TripTest : public ::testing::TestWithParam<TripCase> {};

TEST_P(TripTest, LiveStatePollInPlaceOfTheRequest)
{
    const TripCase& c = GetParam();
    LinkRig rig;
    answerPolls(rig.port, 10);
    rig.online();
    rig.st.sw.setPollingActive(false);   // only the request's own step polls
    rig.st.sw.TripActive = true;
    rig.st.sw.TripSamplesAvailable = 10;
    rig.seams.wantsTrip = true;   // the recording's request is for the record
    rig.st.req.raise(c.request);

    rig.tick();

    QStringList expected{"AZ?"};
    if (c.request == Request::ReadTripRecords || c.request == Request::AutoTripRecord)
        expected.prepend("AY?");   // the fetch refreshes the stored count first
    if (c.request == Request::AutoTripRecord)
        expected = QStringList{"AZ?"};
    EXPECT_EQ(rig.log(), expected);
    EXPECT_EQ(rig.st.req.raised(c.request), c.survives);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.seams.packed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TripTest,
    ::testing::Values(TripCase{"Params", Request::ReadParams, false},
                      TripCase{"Write", Request::WriteParams, true},
                      TripCase{"EventLogAll", Request::ReadEventLogAll, false},
                      TripCase{"EventLogRest", Request::ReadEventLogRest, false},
                      TripCase{"TripRecord", Request::ReadTripRecords, true},
                      TripCase{"AutoTrip", Request::AutoTripRecord, true}),
    [](const auto& info) { return std::string(info.param.name); });

// While the event log is open the polling is paused, so the trip flag can outlast the trip:
// an event-log request asks the live state first and is served when that shows the trip over;
// while it still runs the request is dropped, the reception its command started stops, and the
// list says to wait.
struct EventLogTripCase {
    const char* name;
    Request request;
    const char* command;
    bool tripOver;
};
void PrintTo(const EventLogTripCase& c, std::ostream* os) { *os << c.name; }

class EventLogDuringTrip : public ::testing::TestWithParam<EventLogTripCase> {};

TEST_P(EventLogDuringTrip, TheLiveStateDecides)
{
    const EventLogTripCase& c = GetParam();
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.TripActive = true;
    rig.seams.onStateRecord = [&] { rig.st.sw.TripActive = !c.tripOver; };
    rig.st.req.raise(c.request);

    rig.tick();

    const QStringList expected = c.tripOver ? QStringList{"AZ?", c.command} : QStringList{"AZ?"};
    EXPECT_EQ(rig.log(), expected);
    EXPECT_FALSE(rig.st.req.raised(c.request));
    EXPECT_EQ(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog), c.tripOver);
    EXPECT_EQ(rig.view.calls.count(QStringLiteral("TripWait")), c.tripOver ? 0 : 1);
    EXPECT_EQ(rig.st.sw.CommBusy, c.tripOver);   // held for the reception until it ends
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EventLogDuringTrip,
    ::testing::Values(EventLogTripCase{"AllTripRuns", Request::ReadEventLogAll, "AEA", false},
                      EventLogTripCase{"AllTripOver", Request::ReadEventLogAll, "AEA", true},
                      EventLogTripCase{"RestTripRuns", Request::ReadEventLogRest, "AEB", false},
                      EventLogTripCase{"RestTripOver", Request::ReadEventLogRest, "AEB", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trip, VersionRequestIsAnsweredByALiveStatePollAndDropped)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.sw.DeviceIdentified = false;
    rig.st.sw.TripActive = true;
    rig.st.req.raise(Request::ReadVersion);
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "AZ?"}));
    EXPECT_FALSE(rig.st.req.ReadVersionRequest);
    // Step 2 raises no version request during a trip.
    rig.port.outputs.clear();
    rig.tick();
    EXPECT_EQ(rig.log(), QStringList{"AZ?"});
    EXPECT_FALSE(rig.st.req.ReadVersionRequest);
}

TEST(Trip, WriteWaitsForTheEndOfTheTrip)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.sw.TripActive = true;
    rig.st.req.raise(Request::WriteParams);
    rig.tick();
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "AZ?", "AZ?", "AZ?"}));
    EXPECT_TRUE(rig.st.req.WriteParamsRequest);
    rig.st.sw.TripActive = false;
    rig.st.link.StatePollCount = 0;
    rig.st.req.withdraw(Request::ReadStatus);   // raised by the fourth poll of the trip
    rig.port.outputs.clear();
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "Ap<516>"}));
    EXPECT_FALSE(rig.st.req.WriteParamsRequest);
    EXPECT_TRUE(rig.st.sw.ParamSetChanged);
    EXPECT_TRUE(rig.timers.on(LinkTimer::TimerCheckParameter));
    EXPECT_TRUE(rig.st.confirm.WriteConfirmPending);
}

TEST(Tick, EveryFourthLiveStateReplyAddsAStatusPoll)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    QList<QStringList> perTick;
    for (int i = 0; i < 8; ++i) {
        rig.port.outputs.clear();
        rig.tick();
        perTick << rig.log();
    }
    const QStringList az{"AZ?"}, azay{"AZ?", "AY?"};
    EXPECT_EQ(perTick, (QList<QStringList>{az, az, az, azay, az, az, az, azay}));
    EXPECT_EQ(rig.seams.statusDecoded, 2);
    EXPECT_EQ(rig.timers.calls.count("lamp orange"), 2);
}

TEST(Tick, ASilentConverterGoesOfflineAndIsAskedAgainByIdentification)
{
    LinkRig rig;
    rig.online();
    rig.tick();   // "AZ?" times out
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_TRUE(rig.st.req.ReconnectRequest);
    EXPECT_EQ(rig.view.Text_Online, "Offline");
    rig.tick();   // "AV?" times out as well
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "AV?"}));
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Reconnect));
    EXPECT_FALSE(rig.st.req.ReconnectRequest);
    EXPECT_EQ(rig.ctx.clock.monotonicMs(), 6000);
    rig.tick();   // nothing until the reconnect timer raises the request
    EXPECT_EQ(rig.port.outputs.size(), 2);
}

// Offline, the polling loop keeps the reconnect running unless the pause button's pause holds
// it: a pause that ended otherwise (a restart, a view's close) or a terminal session closed into
// a dialog does not leave the link offline for good.
TEST(Tick, OfflineTheReconnectRunsUnlessThePauseHoldsIt)
{
    struct Case {
        const char* name;
        bool online;
        bool paused;
        bool requested;   // a reconnect is asked already
        bool startHasTheLine;
        bool reconnects;
    };
    const Case cases[] = {
        {"offline, nothing asked", false, false, false, false, true},
        {"offline under the pause", false, true, false, false, false},
        {"offline, asked already and answered", false, false, true, false, false},
        {"online", true, false, false, false, false},
        {"the start has the line", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        answerPolls(rig.port);
        rig.st.sw.Online = c.online;
        if (c.paused)
            rig.st.sw.pauseByButton();
        else
            rig.st.sw.setPollingActive(true);
        if (c.requested)
            rig.st.req.raise(Request::Reconnect);
        if (c.startHasTheLine)
            rig.line.take(LineOwner::Start, ReceptionEnd::Restart);
        rig.timers.setTimerEnabled(LinkTimer::Timer_Reconnect, false);
        rig.loop.MainLoopTick();
        EXPECT_EQ(rig.timers.on(LinkTimer::Timer_Reconnect), c.reconnects);
    }
}

// The recording's look at the status is served during a trip (the status still names the trip
// before); a fetch it wants waits for the trip's end.
TEST(RecordingLook, IsServedDuringATrip)
{
    LinkRig rig;
    answerPolls(rig.port, 10);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.TripActive = true;
    rig.seams.onStateRecord = [&] { rig.st.sw.TripActive = true; };
    rig.st.req.raise(Request::AutoTripRecord);
    rig.tick();
    EXPECT_EQ(rig.log(), QStringList{"AY?"});
    EXPECT_EQ(rig.seams.statusReplies, 1);
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_FAZ));
}

// The pause button's pause records no trip: neither the recording's look nor its fetch goes out
// (they wait for the pause's end); a fetch by hand does.
TEST(RecordingLook, WaitsForTheButtonsPauseWhileAFetchByHandGoesOut)
{
    struct Case {
        const char* name;
        bool byHand;
        QStringList expected;
    };
    for (const Case& c : {Case{"the recording's", false, {}}, Case{"by hand", true, {"AY?", "AZA"}}}) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        answerPolls(rig.port, 100);
        rig.online();
        rig.st.sw.pauseByButton();
        rig.st.sw.TripSamplesAvailable = 100;
        rig.seams.wantsTrip = !c.byHand;
        rig.st.link.ManualFetchNoSave = c.byHand;
        rig.st.req.raise(Request::AutoTripRecord);
        rig.st.req.raise(Request::ReadTripRecords);
        rig.tick();
        EXPECT_EQ(rig.log(), c.expected);
    }
}

// ---- trip records ----------------------------------------------------------------------------

TEST(TripFetch, HundredSamplesAreFetchedWholeAndHoldTheLink)
{
    LinkRig rig;
    answerPolls(rig.port, 100);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.TripSamplesAvailable = 100;
    rig.seams.wantsTrip = true;
    rig.st.req.raise(Request::ReadTripRecords);
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AY?", "AZA"}));
    EXPECT_EQ(rig.st.link.TripSampleCount, 100);
    EXPECT_EQ(rig.st.link.TripRecordLength, 5802);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
    rig.st.sw.setPollingActive(true);
    rig.st.req.raise(Request::ReadParams);
    rig.tick();   // the reception holds the port
    EXPECT_EQ(rig.port.outputs.size(), 2);
}

struct CountCase {
    const char* name;
    int stored;
    bool fetched;
    bool box;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class TripCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(TripCountTest, OnlyWhatOneRecordCanHoldIsFetched)
{
    const CountCase& c = GetParam();
    LinkRig rig;
    answerPolls(rig.port, c.stored);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.TripSamplesAvailable = 5;   // the count before the refresh
    rig.seams.wantsTrip = true;           // raised by Timer_FAZ for the recording
    rig.st.req.raise(Request::ReadTripRecords);
    rig.tick();
    EXPECT_EQ(rig.log().contains("AZA"), c.fetched);
    EXPECT_EQ(rig.st.sw.CommBusy, c.fetched);
    EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
    EXPECT_EQ(rig.reporter.boxes.size(), c.box ? 1 : 0);
    if (c.box) {
        EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
        EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith("Fahrtaufzeichnung anfordern\r\n6\r\n"));
    }
    EXPECT_EQ(rig.seams.fetchesSent, c.fetched ? 1 : 0);
    if (c.fetched) {
        EXPECT_EQ(rig.st.link.TripRecordLength, c.stored * 58 + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, TripCountTest,
                         ::testing::Values(CountCase{"Largest", 551, true, false},
                                           CountCase{"OneTooMany", 552, false, true},
                                           CountCase{"Beyond16Bits", 600, false, true},
                                           CountCase{"NoneLeftAfterRefresh", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TripFetch, NoStoredRecordShowsItsTextAndSendsNothing)
{
    for (int lang : {0, 1}) {
        LinkRig rig;
        answerPolls(rig.port);
        rig.online();
        rig.st.sw.setPollingActive(false);
        rig.st.sw.LanguageCode = std::uint8_t(lang);
        // Raised by Timer_FAZ of an automatic fetch.
        rig.st.start.AutoRecordOn = 1;
        rig.st.req.raise(Request::ReadTripRecords);
        rig.seams.wantsTrip = true;
        rig.tick();
        EXPECT_FALSE(rig.log().contains(QStringLiteral("AZA")));
        EXPECT_EQ(rig.view.Text_Option3, lang ? "no records !" : "keine Datensätze vorhanden !");
        EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
        // The recording is told that nothing is stored.
        EXPECT_EQ(rig.seams.tripFailures, 1);
        EXPECT_EQ(rig.seams.lastFailure, TripFetchFailure::NoSamples);
    }
}

TEST(TripFetch, AutomaticFetchAsksForTheStatusAndStartsTimerFaz)
{
    LinkRig rig;
    answerPolls(rig.port, 20);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.seams.wantsTrip = true;
    rig.st.req.raise(Request::AutoTripRecord);
    rig.tick();
    EXPECT_EQ(rig.log(), QStringList{"AY?"});
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_FAZ));
    // The recording withdraws its request once it no longer wants anything.
    EXPECT_TRUE(rig.st.req.AutoTripRecordRequest);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.st.sw.TripSamplesAvailable, 20);
}

TEST(TripFetch, NoRecordIsFetchedWhileTheStartProcedureIdentifiesTheConverter)
{
    LinkRig rig;
    answerPolls(rig.port, 20);
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.TripSamplesAvailable = 20;
    bool starting = true;
    rig.loop.setStartProcedureRunning([&starting] { return starting; });
    rig.seams.wantsTrip = true;
    rig.st.req.raise(Request::ReadTripRecords);
    rig.st.req.raise(Request::AutoTripRecord);
    rig.tick();
    EXPECT_TRUE(rig.log().isEmpty()) << rig.log().join(' ').toStdString();
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_FAZ));
    EXPECT_TRUE(rig.st.req.ReadTripRecordsRequest);
    starting = false;
    rig.tick();
    EXPECT_TRUE(rig.log().contains("AZA")) << rig.log().join(' ').toStdString();
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
}

// The modem window opened while a record comes in: the window takes the line, a record asked
// for by hand is asked for again (the recording is told and decides) and the terminal starts
// at the next tick.
TEST(TripFetch, ATerminalThatCutsARecordShortAsksForItAgain)
{
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "by hand" : "automatic");
        LinkRig rig;
        rig.online();
        LinkBusy::hold(rig.st.sw);
        rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(100, !byHand, byHand, 0));
        ASSERT_TRUE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
        rig.line.take(LineOwner::Terminal, ReceptionEnd::Window);   // the modem window opened
        rig.st.req.raise(Request::Terminal);
        rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
        EXPECT_EQ(rig.line.inconsistency(), QString());
        rig.tick();   // the rest of the record may still come: the terminal waits
        EXPECT_FALSE(rig.timers.on(LinkTimer::TerminalTimer));
        EXPECT_EQ(rig.line.inconsistency(), QString());
        rig.ctx.clock.advanceMs(Line::TailQuietMs);
        rig.tick();
        EXPECT_TRUE(rig.timers.on(LinkTimer::TerminalTimer));
        EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
        EXPECT_EQ(bool(rig.st.req.ReadTripRecordsRequest), byHand);
        EXPECT_EQ(rig.st.link.ManualFetchNoSave, byHand);
        EXPECT_EQ(rig.seams.tripsCut, 1);
        EXPECT_EQ(rig.seams.tripFor.recording, !byHand);
        EXPECT_TRUE(rig.st.sw.CommBusy);   // held by the terminal now
        EXPECT_EQ(rig.st.sw.Owner, LineOwner::Terminal);
        EXPECT_FALSE(rig.line.reception());
        EXPECT_EQ(rig.line.inconsistency(), QString());
    }
}

// The modem window opened while an event log comes in: the terminal takes the port, the log's
// reception ends without being asked for again (the view, if it still wants it, says it was
// cut), and the link stays with the terminal.
TEST(EventLogRequest, ATerminalThatCutsALogShortEndsItsReception)
{
    LinkRig rig;
    rig.online();
    rig.st.sw.setPollingActive(false);   // as the event-log view left it
    rig.port.answerAlways("AEB", QByteArray(290, 'e'));
    rig.st.req.raise(Request::ReadEventLogRest);
    rig.tick();
    ASSERT_EQ(rig.log(), QStringList{"AEB"});
    ASSERT_TRUE(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog));
    rig.port.outputs.clear();
    rig.line.take(LineOwner::Terminal, ReceptionEnd::Window);   // the modem window opened
    rig.st.req.raise(Request::Terminal);
    rig.tick();
    rig.ctx.clock.advanceMs(Line::TailQuietMs);   // the rest of the log is waited out
    rig.tick();
    EXPECT_TRUE(rig.log().isEmpty()) << rig.log().join(' ').toStdString();
    EXPECT_TRUE(rig.timers.on(LinkTimer::TerminalTimer));
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog));
    EXPECT_FALSE(rig.line.reception());
    EXPECT_TRUE(rig.st.sw.CommBusy);   // held by the terminal now
    EXPECT_EQ(rig.st.sw.Owner, LineOwner::Terminal);
    EXPECT_FALSE(rig.st.req.ReadEventLogRestRequest);
    EXPECT_FALSE(rig.st.req.ReadEventLogAllRequest);
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
    EXPECT_TRUE(rig.view.calls.contains(QStringLiteral("Cut de")));
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
}

// ---- event log, write variants ---------------------------------------------------------------

TEST(EventLogClear, ResultIsShownOnlyAfterTheClearWasSent)
{
    LinkRig rig;
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.req.raise(Request::ClearEventLog);
    rig.tick();
    EXPECT_EQ(rig.log(), QStringList{"AEC"});
    EXPECT_EQ(rig.view.RichTextBox1, "Ereignislog gelöscht !");
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.req.ClearEventLogRequest);

    LinkRig failing;
    failing.online();
    failing.st.sw.setPollingActive(false);
    failing.st.sw.LanguageCode = 1;
    failing.st.req.raise(Request::ClearEventLog);
    failing.port.failOpen(8012, "busy");
    failing.tick();
    EXPECT_TRUE(failing.view.RichTextBox1.isEmpty());
    EXPECT_EQ(failing.reporter.boxes.size(), 1);
    EXPECT_FALSE(failing.st.sw.CommBusy);
    EXPECT_FALSE(failing.st.req.ClearEventLogRequest);
}

TEST(EventLogClear, EnglishText)
{
    LinkRig rig;
    rig.online();
    rig.st.sw.LanguageCode = 1;
    rig.st.sw.setPollingActive(false);
    rig.st.req.raise(Request::ClearEventLog);
    rig.tick();
    EXPECT_EQ(rig.view.RichTextBox1, "errorlog deleted  !");
}

TEST(EventLogRead, WholeLogHoldsTheLinkForItsReceiveTimer)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.req.raise(Request::ReadEventLogAll);
    rig.tick();
    EXPECT_EQ(rig.log(), (QStringList{"AZ?", "AEA"}));
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.req.ReadEventLogAllRequest);
    rig.tick();
    EXPECT_EQ(rig.port.outputs.size(), 2);
}

TEST(Write, AfterAnAnsweredModemCallNothingIsSentAndTheEditsAreDiscarded)
{
    LinkRig rig;
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.st.sw.ModemCallAnswered = 1;
    rig.st.req.raise(Request::WriteParams);
    rig.timers.enabled[int(LinkTimer::Timer_Blinklicht_ein)] = true;
    rig.tick();
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    EXPECT_EQ(rig.seams.restored, 1);
    EXPECT_FALSE(rig.st.req.WriteParamsRequest);
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Blinklicht_ein));
    EXPECT_EQ(rig.view.Option1Back, rig.st.colours.green);
}

TEST(Write, ASetThatMayNotBeSentSendsNothingAndMarksNothingChanged)
{
    for (const bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore);
        LinkRig rig;
        rig.online();
        rig.st.sw.setPollingActive(false);
        rig.seams.packingAllowed = false;
        if (changedBefore)
            ChangeTracker::wholeSetChanged(rig.st.sw);
        rig.st.req.raise(Request::WriteParams);
        rig.tick();
        EXPECT_EQ(rig.seams.packed, 1);
        EXPECT_TRUE(rig.port.outputs.isEmpty());
        EXPECT_FALSE(rig.timers.on(LinkTimer::TimerCheckParameter));
        EXPECT_FALSE(rig.st.req.WriteParamsRequest);
        EXPECT_FALSE(rig.st.sw.CommBusy);
        // A refused write leaves the edits' state as it was.
        EXPECT_EQ(bool(rig.st.sw.ParamSetChanged), changedBefore);
    }
}

TEST(Terminal, StartsOnlyWithTheLinkReserved)
{
    LinkRig rig;
    rig.online();
    rig.st.req.raise(Request::Terminal);
    LinkBusy::handTo(rig.st.sw, LineOwner::Terminal);   // the terminal's window has the line
    rig.tick();
    EXPECT_TRUE(rig.timers.on(LinkTimer::TerminalTimer));
    EXPECT_FALSE(rig.st.req.TerminalRequest);
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    EXPECT_TRUE(rig.st.sw.CommBusy);
}

// ---- re-entry --------------------------------------------------------------------------------

// A box inside a request runs a nested event loop in which the loop timer fires again.
class ReenteringReporter : public Reporter {
public:
    std::function<void()> duringBox;
    int boxes = 0;

protected:
    MsgResult ask(const ReportBox&) override
    {
        ++boxes;
        if (duringBox)
            duringBox();
        return MsgResult::Ok;
    }
    void openNotice(const ReportBox& box) override
    {
        ++boxes;
        noticeClosed(box);
    }
    // Its boxes close as they open: none is ever on screen to be taken back.
    void closeNotice(const ReportBox&) override {}
};

TEST(Tick, ATickDuringABoxOfAnotherTickReturnsAtOnce)
{
    LinkRig rig;
    ReenteringReporter boxes;
    AppContext ctx(boxes);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Line line(ctx, rig.port, rig.timers, rig.clients);
    ModulComm comm(ctx, rig.port, rig.timers, line, rig.clients, rig.settings);
    MainLoop loop(ctx, comm, rig.timers, rig.clients);
    ctx.state.sw.Online = true;
    ctx.state.sw.ParamsLoaded = true;
    ctx.state.sw.DeviceIdentified = true;
    ctx.state.req.raise(Request::ReadParams);   // "AP?" stays unanswered: its box opens
    int outputsDuringBox = -1;
    boxes.duringBox = [&] {
        EXPECT_TRUE(loop.tickInProgress());
        ctx.state.req.raise(Request::ClearEventLog);
        loop.MainLoopTick();
        outputsDuringBox = int(rig.port.outputs.size());
    };
    loop.MainLoopTick();
    EXPECT_EQ(boxes.boxes, 1);
    EXPECT_EQ(outputsDuringBox, 1);   // only the "AP?" itself
    EXPECT_FALSE(loop.tickInProgress());
    loop.MainLoopTick();
    EXPECT_EQ(rig.port.commandLog(), (QStringList{"AP?", "AEC"}));
}

// A write refused for a modem call is told in a box that does not hold the polling: from the
// loop's timer it does not wait, the loop goes on serving requests while it is on screen, and
// another refusal meanwhile opens no second one.
TEST(Write, AModemRefusalIsToldWithoutHoldingThePolling)
{
    LinkRig rig;
    rig.online();
    rig.st.sw.setPollingActive(false);
    rig.reporter.leaveNoticesOpen(true);   // nobody clicks
    rig.st.sw.ModemCallAnswered = 1;
    IntervalTimer loopTimer(rig.ctx.scheduler, QStringLiteral("loop"), 330, [&] { rig.tick(); });
    loopTimer.setEnabled(true);

    rig.st.req.raise(Request::WriteParams);
    rig.ctx.scheduler.advance(330);
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_FALSE(rig.reporter.boxes[0].waited);
    EXPECT_EQ(rig.seams.restored, 1);
    EXPECT_FALSE(rig.st.sw.CommBusy);

    rig.st.req.raise(Request::WriteParams);
    rig.st.req.raise(Request::ClearEventLog);
    rig.ctx.scheduler.advance(330);
    EXPECT_EQ(rig.seams.restored, 2);
    EXPECT_EQ(rig.reporter.boxes.size(), 1);   // the first is still on screen
    EXPECT_EQ(rig.port.commandLog(), QStringList{QStringLiteral("AEC")});   // no write

    rig.reporter.closeNotices();
    rig.st.req.raise(Request::WriteParams);
    rig.ctx.scheduler.advance(330);
    EXPECT_EQ(rig.reporter.boxes.size(), 2);
}

// The refusal's words, German and English (any code but 1 is German).
TEST(Write, AModemRefusalSaysTheSetWasNotSent)
{
    for (const std::uint8_t language : {std::uint8_t(0), std::uint8_t(1), std::uint8_t(7)}) {
        LinkRig rig;
        rig.online();
        rig.st.sw.setPollingActive(false);
        rig.st.sw.LanguageCode = language;
        rig.st.sw.ModemCallAnswered = 1;
        rig.st.req.raise(Request::WriteParams);
        rig.tick();
        ASSERT_EQ(rig.reporter.boxes.size(), 1) << int(language);
        if (language == 1) {
            EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith(
                QStringLiteral("The parameter set was not sent")));
            EXPECT_EQ(rig.reporter.boxes[0].title, QStringLiteral("Data transfer:"));
        } else {
            EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith(
                QStringLiteral("Der Parametersatz wurde nicht gesendet")));
            EXPECT_EQ(rig.reporter.boxes[0].title, QStringLiteral("Datenübertragung:"));
        }
    }
}

// ---- end of the tick -------------------------------------------------------------------------

struct GreetingCase {
    const char* name;
    QDate date;
    std::uint8_t serviceMode;
    bool receiving;
    QString text;   // empty: not changed
    bool bold;
    bool styled;
};
void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.name; }

class GreetingTest : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(GreetingTest, ShowsTheDaysGreetingInServiceMode)
{
    const GreetingCase& c = GetParam();
    LinkRig rig(QDateTime(c.date, QTime(12, 0)));
    rig.st.sw.ServiceMode = c.serviceMode;
    rig.timers.enabled[int(LinkTimer::Timer_Grafikdatensätze)] = c.receiving;
    rig.view.Text_Option3 = "before";
    rig.view.Option3Back = 1;
    rig.tick();
    EXPECT_EQ(rig.view.Text_Option3, c.text.isEmpty() ? QString("before") : c.text);
    if (!c.styled) {
        EXPECT_EQ(rig.view.Option3Back, 1u);
    } else if (c.bold) {
        EXPECT_TRUE(rig.view.Option3Bold);
        EXPECT_EQ(rig.view.Option3Back, rig.st.colours.darkBlue);
        EXPECT_EQ(rig.view.Option3Fore, rig.st.colours.white);
    } else {
        EXPECT_FALSE(rig.view.Option3Bold);
        EXPECT_EQ(rig.view.Option3Back, 0xC0FFC0u);
        EXPECT_EQ(rig.view.Option3Fore, SystemWindowText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, GreetingTest,
    ::testing::Values(
        GreetingCase{"NewYear", QDate(2027, 1, 1), 1, false, "Prosit Neujahr 2027", true, true},
        GreetingCase{"AprilFool", QDate(2026, 4, 1), 1, false, "April, April", true, true},
        GreetingCase{"OtherDay", QDate(2026, 4, 2), 1, false, "", false, true},
        GreetingCase{"NormalMode", QDate(2026, 4, 1), 0, false, "", false, false},
        GreetingCase{"WhileReceivingATrip", QDate(2026, 4, 1), 1, true, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tick, ClockTextIsDateFourBlanksTime)
{
    QLocale::setDefault(QLocale::c());
    LinkRig rig(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
    rig.tick();
    EXPECT_TRUE(rig.view.Text_Zeit.contains("    "));
    EXPECT_TRUE(rig.view.Text_Zeit.contains("05:07")) << rig.view.Text_Zeit.toStdString();
    EXPECT_FALSE(rig.view.Text_Zeit.trimmed().endsWith(' '));
    EXPECT_EQ(rig.view.Text_Zeit, ClockText().text(rig.ctx.clock.now()));

    // Ticks within the second show the same time; the next second shows the next.
    rig.ctx.clock.advanceMs(900);
    rig.tick();
    EXPECT_TRUE(rig.view.Text_Zeit.contains("05:07")) << rig.view.Text_Zeit.toStdString();
    rig.ctx.clock.advanceMs(100);
    rig.tick();
    EXPECT_TRUE(rig.view.Text_Zeit.contains("05:08")) << rig.view.Text_Zeit.toStdString();
}

}

namespace {
// While the polling is paused by a view or held by a dialog, the live state is still asked
// once a second while automatic recording is on, so that a trip's end is seen; not while the
// pause button paused it, nor without automatic recording. A dialog's hold leaves only that and
// the trip fetch: no other request goes out while it stands.
TEST(TripWatch, AsksForTheLiveStateOnceASecondUnderAViewOrADialog)
{
    enum class Hold { None, View, Dialog, PauseButton };
    struct Case {
        const char* name;
        Hold hold;
        std::uint8_t autoRecord;
        int statePolls;   // in 3 s of ticks every 330 ms
        bool paramsRead;  // a parameter read raised meanwhile goes out
    };
    const Case cases[] = {
        {"home", Hold::None, 1, 10, true},
        {"view, recording", Hold::View, 1, 3, true},
        {"view, no recording", Hold::View, 0, 0, true},
        {"dialog, recording", Hold::Dialog, 1, 3, false},
        {"dialog, no recording", Hold::Dialog, 0, 0, false},
        {"pause button, recording", Hold::PauseButton, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        answerPolls(rig.port);
        rig.online();
        rig.st.start.AutoRecordOn = c.autoRecord;
        if (c.hold == Hold::View)
            rig.st.sw.setPollingActive(false);
        if (c.hold == Hold::PauseButton)
            rig.st.sw.pauseByButton();
        if (c.hold == Hold::Dialog)
            rig.line.holdPollingForDialog(true);
        rig.st.req.raise(Request::ReadParams);
        for (int t = 0; t < 10; ++t) {
            rig.tick();
            rig.ctx.clock.advanceMs(330);
        }
        EXPECT_EQ(rig.log().count(QStringLiteral("AZ?")), c.statePolls) << rig.log().join(' ').toStdString();
        EXPECT_EQ(rig.log().contains(QStringLiteral("AP?")), c.paramsRead) << rig.log().join(' ').toStdString();
        EXPECT_FALSE(rig.log().contains(QStringLiteral("AY?")) && c.hold != Hold::None);
    }
}

// The watch sees a trip under a view end: its end asks for the record, which is fetched there
// and then, while the view stays.
TEST(TripWatch, ATripEndingUnderAViewIsFetched)
{
    LinkRig rig;
    answerPolls(rig.port, 40);
    rig.online();
    rig.st.start.AutoRecordOn = 1;
    rig.st.sw.setPollingActive(false);   // a page is open
    bool running = true;
    rig.seams.onStateRecord = [&] {
        rig.st.sw.TripActive = running;
        if (!running) {   // as the recording does at the standstill
            rig.seams.wantsTrip = true;
            rig.st.req.raise(Request::AutoTripRecord);
        }
    };
    rig.tick();
    ASSERT_TRUE(rig.st.sw.TripActive);
    running = false;
    rig.ctx.clock.advanceMs(1000);
    rig.tick();   // the watch sees the standstill; the automatic fetch starts at once
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_FAZ)) << rig.log().join(' ').toStdString();
    rig.st.req.raise(Request::ReadTripRecords);   // as Timer_FAZ does
    rig.tick();
    EXPECT_TRUE(rig.log().contains(QStringLiteral("AZA"))) << rig.log().join(' ').toStdString();
    ASSERT_TRUE(rig.line.reception());
    EXPECT_TRUE(rig.line.reception()->forRecording);
    EXPECT_FALSE(rig.line.reception()->forTechnician);
}
}  // namespace
