// The request procedures on a scripted port.
#include <QFile>
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "link_rig.h"

namespace {

// ---- identification --------------------------------------------------------------------------

struct IdentCase {
    const char* name;
    QByteArray reply;
    // Expected Online and DeviceIdentified after the reply.
    bool online;
    bool reconnectTimer;   // every failed identification retries by timer
};

// Names each case in gtest's output.
void PrintTo(const IdentCase& c, std::ostream* os) { *os << c.name; }

class IdentTest : public ::testing::TestWithParam<IdentCase> {};

TEST_P(IdentTest, SetsLinkStateFromTheReply)
{
    const IdentCase& c = GetParam();
    LinkRig rig;
    // Busy is held and Online set opposite to the outcome, so each case shows that the
    // identification frees the line and changes Online.
    LinkBusy::hold(rig.st.sw);
    rig.st.sw.Online = !c.online;
    rig.port.answerOnce("AV?", c.reply);
    const qint64 t0 = rig.ctx.clock.monotonicMs();

    rig.comm.Verbindung_prüfen();

    EXPECT_EQ(rig.log(), QStringList{"AV?"});
    EXPECT_EQ(rig.st.sw.Online, c.online);
    EXPECT_EQ(rig.st.sw.DeviceIdentified, c.online);
    EXPECT_EQ(rig.view.Text_Online, c.online ? "Online" : "Offline");
    EXPECT_EQ(rig.timers.on(LinkTimer::Timer_Reconnect), c.reconnectTimer);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    ASSERT_EQ(rig.port.waits.size(), 1);
    // There is exactly one wait, allowed at most 1000 ms.
    EXPECT_EQ(rig.port.waits[0].allowedMs, 1000);
    // A missing or short reply is waited for exactly one second, a full one not at all.
    EXPECT_EQ(rig.ctx.clock.monotonicMs() - t0, c.reply.size() >= 30 ? 0 : 1000);
    // A failed identification colours Option1 yellow on black.
    if (c.reconnectTimer) {
        EXPECT_EQ(rig.view.Option1Back, rig.st.colours.yellow);
        EXPECT_EQ(rig.view.Option1Fore, rig.st.colours.black);
    }
    // The port is set up for the converter's line before it opens.
    EXPECT_EQ(rig.port.settings, "19200,N,8,1");
    EXPECT_EQ(rig.port.handshaking, 2);
    EXPECT_EQ(rig.port.inBufferSize, 32000);
    // Text_Blinklicht shows the port digit.
    EXPECT_EQ(rig.view.Text_Blinklicht, "1");
}

// A reply counts only with the right device, the right header and at least 30 bytes. Extra bytes
// after a full reply do no harm.
INSTANTIATE_TEST_SUITE_P(
    Replies, IdentTest,
    ::testing::Values(IdentCase{"Matching", Replies::ident(), true, false},
                      IdentCase{"LongerMatching", Replies::ident() + "more", true, false},
                      IdentCase{"WrongDevice", Replies::ident("NYR5"), false, true},
                      IdentCase{"WrongHeader", "#" + Replies::ident().mid(1), false, true},
                      IdentCase{"Short", Replies::ident().left(29), false, true},
                      IdentCase{"Silent", QByteArray(), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- versions --------------------------------------------------------------------------------

TEST(Version, ShowsBothTextsWithThreeBlanks)
{
    // The two version texts are kept as received and shown joined by three blanks. The first ends
    // in five blanks, so the display has eight between them. A good reply raises ReadStateRequest
    // and resets the watchdog once, and its wait allows 5000 ms.
    LinkRig rig;
    rig.st.sw.Online = true;
    rig.port.answerOnce("Av?", Replies::version("V4.03 B012     ", "rzd 30kW  R2    "));
    rig.comm.V25_Versionsstring_anfordern();
    EXPECT_EQ(rig.st.link.VersionText1, "V4.03 B012     ");
    EXPECT_EQ(rig.st.link.VersionText2, "rzd 30kW  R2    ");
    EXPECT_EQ(rig.view.Text_Version, "V4.03 B012        rzd 30kW  R2    ");
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_EQ(rig.timers.watchdogResets, 1);
    EXPECT_EQ(rig.port.waits[0].allowedMs, 5000);
}

// A reply cut to 39 bytes counts as a time-out. After the full 5000 ms the link goes offline, asks
// for a reconnect and shows no version.
TEST(Version, TimeOutGoesOfflineAndAsksForAReconnect)
{
    LinkRig rig;
    rig.st.sw.Online = true;
    rig.port.answerOnce("Av?", Replies::version("a", "b").left(39));
    rig.comm.V25_Versionsstring_anfordern();
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_TRUE(rig.st.req.ReconnectRequest);
    EXPECT_TRUE(rig.view.Text_Version.isEmpty());
    EXPECT_TRUE(rig.st.link.VersionText1.isEmpty());
    EXPECT_EQ(rig.ctx.clock.monotonicMs(), 5000);
}

// ---- live state ------------------------------------------------------------------------------

struct StateCase {
    const char* name;
    int length;   // -1: silent
    bool decoded;
    bool timedOut;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateLengthTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateLengthTest, OnlyExactly58BytesAreTaken)
{
    // Only a 58-byte reply is decoded. At 59 bytes enough arrives, so there is no time-out, yet
    // nothing is taken. At 57 bytes or silence the wait runs out and the link goes offline.
    const StateCase& c = GetParam();
    LinkRig rig;
    rig.st.sw.Online = true;
    // Timer_Commcount runs beforehand, and only a decoded reply stops it.
    rig.timers.enabled[int(LinkTimer::Timer_Commcount)] = true;
    if (c.length >= 0)
        rig.port.answerOnce("AZ?", Replies::state(c.length));
    rig.comm.V25_Zustand_anfordern();

    EXPECT_EQ(rig.seams.stateDecoded, c.decoded ? 1 : 0);
    EXPECT_EQ(rig.seams.stateRecord.size(), c.decoded ? 58 : 0);
    EXPECT_EQ(rig.st.sw.Online, !c.timedOut);
    EXPECT_EQ(rig.st.req.ReconnectRequest, c.timedOut);
    EXPECT_EQ(rig.st.link.StatePollCount, c.decoded ? 1 : 0);
    EXPECT_EQ(rig.timers.on(LinkTimer::Timer_Commcount), !c.decoded);
    EXPECT_EQ(rig.timers.watchdogResets, c.decoded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StateLengthTest,
                         ::testing::Values(StateCase{"Exact", 58, true, false},
                                           StateCase{"OneTooMany", 59, false, false},
                                           StateCase{"OneTooFew", 57, false, true},
                                           StateCase{"Silent", -1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiveState, EveryFourthReplyRaisesTheStatusRequestAndAWriteRestartsTheCount)
{
    // Trace: polls 1 to 3 leave ReadStatusRequest down and poll 4 raises it, setting the count
    // back to 0.
    LinkRig rig;
    rig.st.sw.Online = true;
    rig.port.answerAlways("AZ?", Replies::state());
    QList<bool> statusRaised;
    auto poll = [&] {
        rig.st.req.withdraw(Request::ReadStatus);
        rig.comm.V25_Zustand_anfordern();
        statusRaised << rig.st.req.ReadStatusRequest;
    };
    for (int i = 0; i < 4; ++i)
        poll();
    EXPECT_EQ(statusRaised, (QList<bool>{false, false, false, true}));
    EXPECT_EQ(rig.st.link.StatePollCount, 0);

    poll();
    poll();
    // After polls 5 and 6 the count is 2. This 516-byte write sets it back to 0, so four more
    // polls are needed for the next raise.
    rig.comm.Parametersatz_senden(QByteArray("Ap") + QByteArray(514, '\0'));
    EXPECT_EQ(rig.st.link.StatePollCount, 0);
    statusRaised.clear();
    for (int i = 0; i < 4; ++i)
        poll();
    EXPECT_EQ(statusRaised, (QList<bool>{false, false, false, true}));
}

// ---- controller status -----------------------------------------------------------------------

struct StatusCase {
    const char* name;
    QByteArray reply;
    bool decoded;
    bool timedOut;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusHeaderTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusHeaderTest, DecodesOnlyARecordWithItsHeader)
{
    // ReadStateRequest is raised only by a decoded record, and ReadStatusRequest stays up
    // otherwise.
    const StatusCase& c = GetParam();
    LinkRig rig;
    rig.st.sw.Online = true;
    LinkBusy::hold(rig.st.sw);
    rig.port.answerOnce("AY?", c.reply);
    rig.comm.V25_Status_anfordern();

    EXPECT_EQ(rig.seams.statusDecoded, c.decoded ? 1 : 0);
    EXPECT_EQ(rig.st.buf.StatusRecordBuffer, c.reply);   // whatever arrived is kept
    EXPECT_EQ(rig.st.req.ReadStatusRequest, !c.decoded);
    EXPECT_EQ(rig.st.req.ReadStateRequest, c.decoded);
    EXPECT_EQ(rig.st.sw.Online, !c.timedOut);
    EXPECT_EQ(rig.st.req.ReconnectRequest, c.timedOut);
    EXPECT_FALSE(rig.st.sw.CommBusy);
}

// ShortWithHeader is decoded yet still counts as timed out. WrongLetter has full length, so it
// neither decodes nor times out.
INSTANTIATE_TEST_SUITE_P(
    Replies, StatusHeaderTest,
    ::testing::Values(StatusCase{"Good", Replies::status(5), true, false},
                      StatusCase{"WrongLetter", "@X" + Replies::status().mid(2), false, false},
                      StatusCase{"ShortWithHeader", Replies::status(0, 20), true, true},
                      StatusCase{"OneByte", "@", false, true},
                      StatusCase{"Nothing", QByteArray(), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- parameter set ---------------------------------------------------------------------------

TEST(ParamRead, ExactReplyIsLoaded)
{
    // The exact reply is loaded once and kept in ParamReadReplyBuffer, with no box.
    LinkRig rig;
    const QByteArray reply = Replies::params();
    rig.port.answerOnce("AP?", reply);
    rig.comm.Parametersatz_anfordern();
    EXPECT_EQ(rig.seams.paramsLoaded, 1);
    EXPECT_EQ(rig.seams.paramReply, reply);
    EXPECT_EQ(rig.st.buf.ParamReadReplyBuffer, reply);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
}

TEST(ParamRead, ShortReplyTimesOutWithItsBoxAndLoadsNothing)
{
    // 513 bytes, one short, wait the full 5000 ms and report a time-out under COM1. The link stays
    // online.
    LinkRig rig;
    rig.st.sw.Online = true;
    rig.port.answerOnce("AP?", Replies::params(513));
    rig.comm.Parametersatz_anfordern();
    EXPECT_EQ(rig.seams.paramsLoaded, 0);
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].text, "TimeOut: Parametersatz anfordern! ");
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_TRUE(rig.st.sw.Online);
    EXPECT_EQ(rig.ctx.clock.monotonicMs(), 5000);
}

// A port that fails under the wait is said as its failure, not as a time-out as well.
TEST(ParamRead, APortFailingUnderTheWaitIsSaidOnceAsItsFailure)
{
    // A read failure under the wait is reported once with number 8012 and takes the link offline.
    // No time-out box follows.
    LinkRig rig;
    rig.st.sw.Online = true;
    rig.port.answerOnce("AP?", QByteArray());
    rig.port.failReads(true);
    rig.comm.Parametersatz_anfordern();
    EXPECT_EQ(rig.seams.paramsLoaded, 0);
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].text, "Parametersatz anfordern\r\n8012\r\nLesefehler");
    EXPECT_FALSE(rig.st.sw.Online);
}

TEST(ParamRead, LongReplyIsDroppedSilently)
{
    // 515 bytes, one too many, load nothing and report nothing. Only the length between this and
    // the 513 above is loaded.
    LinkRig rig;
    rig.port.answerOnce("AP?", Replies::params(515));
    rig.comm.Parametersatz_anfordern();
    EXPECT_EQ(rig.seams.paramsLoaded, 0);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
}

TEST(ParamWrite, SendsTheFrameAndArmsTheConfirmation)
{
    // The write frame goes out whole with a 516-byte output buffer, and Option1 turns orange. The
    // line is freed at once with the confirmation armed and its check count at 0. The state poll
    // count is reset from 3, and no reply is awaited.
    LinkRig rig;
    const QByteArray frame = QByteArray("Ap\x05 ") + QByteArray(512, '\x07');
    rig.st.link.StatePollCount = 3;
    rig.comm.Parametersatz_senden(frame);
    ASSERT_EQ(rig.port.outputs.size(), 1);
    EXPECT_EQ(rig.port.outputs[0], frame);
    EXPECT_EQ(rig.port.outBufferSize, 516);
    EXPECT_EQ(rig.view.Option1Back, rig.st.colours.orange);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.st.confirm.WriteConfirmPending);
    EXPECT_EQ(rig.st.confirm.WriteCheckCount, 0);
    EXPECT_EQ(rig.st.link.StatePollCount, 0);
    EXPECT_TRUE(rig.port.waits.isEmpty());   // no reply is read
}

TEST(ParamWrite, AFrameOfTheWrongLengthIsNotSent)
{
    // A 515-byte frame is refused before the port: number 9 in the box, the line freed and no
    // confirmation armed.
    LinkRig rig;
    rig.comm.Parametersatz_senden(QByteArray(515, 'x'));
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith("Parametersatz senden\r\n9\r\n"));
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.confirm.WriteConfirmPending);
}

// ---- time-outs -------------------------------------------------------------------------------

TEST(TimeOut, AWaitAcrossMidnightEndsAfterFiveSeconds)
{
    // Starting two seconds before midnight, the unanswered 5000 ms wait ends three seconds past
    // it. The link goes offline and asks for a reconnect.
    LinkRig rig(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    rig.st.sw.Online = true;
    rig.comm.V25_Zustand_anfordern();
    EXPECT_EQ(rig.ctx.clock.now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 3)));
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_TRUE(rig.st.req.ReconnectRequest);
}

TEST(TimeOut, IdentificationJustBeforeMidnightWaitsOneSecond)
{
    // Starting 100 ms before midnight, the identification's 1000 ms wait ends 900 ms after it and
    // arms Timer_Reconnect.
    LinkRig rig(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 900)));
    rig.comm.Verbindung_prüfen();
    EXPECT_EQ(rig.ctx.clock.now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 900)));
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Reconnect));
}

// ---- long replies and the clear --------------------------------------------------------------

TEST(EventLog, WholeLogRequestShowsItsTextAndHandsTheLineToItsReception)
{
    // Only language code 1 gets the first text; codes 0 and 7 get the other.
    for (int lang : {0, 1, 7}) {
        LinkRig rig;
        rig.st.sw.LanguageCode = std::uint8_t(lang);
        LinkBusy::hold(rig.st.sw);
        // Stale input is dropped before the request, so the buffer is empty afterwards.
        rig.port.arrive("stale");
        rig.comm.Ereignislog_alle_anfordern();
        EXPECT_EQ(rig.log(), QStringList{"AEA"});
        EXPECT_EQ(rig.view.Label1, lang == 1 ? "receiving ............." : "Einen Moment bitte ........");
        EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog));
        // The line stays busy and owned by the reception, which starts with 0 bytes seen.
        EXPECT_TRUE(rig.st.sw.CommBusy);   // the reception frees it
        EXPECT_EQ(rig.st.sw.Owner, LineOwner::Reception);
        ASSERT_TRUE(rig.line.reception());
        EXPECT_EQ(rig.line.reception()->kind, ReceptionKind::EventLogAll);
        EXPECT_EQ(rig.line.reception()->bytesSeen, 0);
        EXPECT_EQ(rig.port.inBufferCount(), 0);
    }
}

TEST(EventLog, NewestPartTakesAtMost1160Bytes)
{
    // The newest part limits the input to 1160 bytes, withdraws ReadEventLogRestRequest and starts
    // Timer_Rest_Ereignislog.
    LinkRig rig;
    rig.st.req.raise(Request::ReadEventLogRest);
    rig.comm.Ereignislog_Rest_anfordern();
    EXPECT_EQ(rig.log(), QStringList{"AEB"});
    EXPECT_EQ(rig.port.inputLen, 1160);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.req.ReadEventLogRestRequest);
    EXPECT_EQ(rig.view.Label1, "Einen Moment bitte ...");
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog));
    ASSERT_TRUE(rig.line.reception());
    EXPECT_EQ(rig.line.reception()->kind, ReceptionKind::EventLogNewest);
}

TEST(TripRecord, RequestHandsTheLineToItsReceptionAndHoldsTheWatchdog)
{
    // 100 records of 58 bytes plus 2 give 5802 expected bytes. The watchdog is stopped while
    // Timer_Grafikdatensätze runs.
    LinkRig rig;
    rig.timers.enabled[int(LinkTimer::Timer_Watchdog)] = true;
    rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(100, true, false, 0));
    EXPECT_EQ(rig.log(), QStringList{"AZA"});
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Watchdog));
    EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
    EXPECT_EQ(rig.st.sw.Owner, LineOwner::Reception);
    ASSERT_TRUE(rig.line.reception());
    EXPECT_EQ(rig.line.reception()->expectedBytes, 100 * 58 + 2);
    EXPECT_TRUE(rig.line.reception()->forRecording);
}

// ---- failures --------------------------------------------------------------------------------

// How the link stands after the failure.
enum class AfterFailure {
    RetriedByTimer,      // offline; the identification is tried again 10 s later
    IdentifiedAgain,     // offline; the loop identifies the converter again
    StaysOnline,         // the failure is reported only
};

// Each request with its box phrase and how the link should stand after the open fails. Most go
// through a fresh identification.
struct FailureCase {
    const char* name;
    std::function<void(ModulComm&)> call;
    QString textBeforeNumber;
    AfterFailure after = AfterFailure::IdentifiedAgain;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, IsReportedUnderThePortAndFreesTheLink)
{
    const FailureCase& c = GetParam();
    LinkRig rig;
    // ComPort 2 puts the box title at COM2.
    rig.st.sw.ComPort = "2";
    rig.st.sw.Online = true;
    LinkBusy::hold(rig.st.sw);
    rig.port.failOpen(8012, "Anschluss geöffnet");
    c.call(rig.comm);
    EXPECT_FALSE(rig.comm.transferInProgress());
    EXPECT_EQ(rig.st.sw.Online, c.after == AfterFailure::StaysOnline);
    EXPECT_EQ(rig.st.req.ReconnectRequest, c.after == AfterFailure::IdentifiedAgain);
    EXPECT_EQ(rig.timers.on(LinkTimer::Timer_Reconnect), c.after == AfterFailure::RetriedByTimer);
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM2");
    // The box holds the phrase, the number 8012 and the reason from the failing open.
    EXPECT_EQ(rig.reporter.boxes[0].text, c.textBeforeNumber + "8012\r\nAnschluss geöffnet");
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    // No reception timer is left running after the failure.
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Grafikdatensätze));
    EXPECT_FALSE(rig.timers.on(LinkTimer::Timer_Rest_Ereignislog));
}

// Only the identification retries by timer, and only the terminal mode stays online.
INSTANTIATE_TEST_SUITE_P(
    Requests, FailureTest,
    ::testing::Values(
        FailureCase{"Ident", [](ModulComm& m) { m.Verbindung_prüfen(); },
                    "Verbindung prüfen; \r\nFehlernummer: ", AfterFailure::RetriedByTimer},
        FailureCase{"Version", [](ModulComm& m) { m.V25_Versionsstring_anfordern(); },
                    "V25 Versionsstring anfordern\r\n"},
        FailureCase{"State", [](ModulComm& m) { m.V25_Zustand_anfordern(); }, "V25-Zustand anfordern\r\n"},
        FailureCase{"Status", [](ModulComm& m) { m.V25_Status_anfordern(); }, "V25 Status anfordern\r\n"},
        FailureCase{"Params", [](ModulComm& m) { m.Parametersatz_anfordern(); },
                    "Parametersatz anfordern\r\n"},
        FailureCase{"Write", [](ModulComm& m) { m.Parametersatz_senden(QByteArray(516, 'A')); },
                    "Parametersatz senden\r\n"},
        FailureCase{"Trip", [](ModulComm& m) { m.Fahrtaufzeichnung_anfordern(tripRecordReception(10, true, false, 0)); },
                    "Fahrtaufzeichnung anfordern\r\n"},
        FailureCase{"EventLogAll", [](ModulComm& m) { m.Ereignislog_alle_anfordern(); },
                    "Ereignislog (alle) anfordern\r\n"},
        FailureCase{"EventLogRest", [](ModulComm& m) { m.Ereignislog_Rest_anfordern(); },
                    "Ereignislog (Rest) anfordern\r\n"},
        FailureCase{"EventLogClear", [](ModulComm& m) { m.Ereignislog_löschen(); },
                    "Ereignislog löschen\r\n"},
        FailureCase{"Terminal", [](ModulComm& m) { m.Terminal_Emulation(); }, "Terminal Emulation\r\n",
                    AfterFailure::StaysOnline}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortSetUp, FailureSwitchesToTheOtherPortAndStoresIt)
{
    // A refused port number 1 reports 8002 under COM1 and switches to port 2. The switch is shown
    // in Option_Comm and Text_Blinklicht.
    LinkRig rig;
    rig.settings.Write_korqmt_Init();
    rig.port.failSetCommPort(1);
    rig.comm.Schnittstelle_konfigurieren();

    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith("Schnittstelle konfigurieren\r\n8002\r\n"));
    EXPECT_EQ(rig.st.sw.ComPort, "2");
    // Byte 8 of the settings holds the port's digit, here '2', which is 50.
    EXPECT_EQ(rig.st.SettingsBytes[8], 50);
    EXPECT_EQ(rig.view.Option_Comm, 2);
    EXPECT_EQ(rig.view.Text_Blinklicht, "2");
    QFile f(rig.settings.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray onDisk = f.readAll();
    // The settings file is rewritten at 255 bytes.
    ASSERT_EQ(onDisk.size(), 255);
    EXPECT_EQ(onDisk.left(9), "41QMT4002");

    // The next set-up uses the port it switched to.
    rig.reporter.boxes.clear();
    // There is no box this time, because the set-up now uses port 2.
    rig.comm.Schnittstelle_konfigurieren();
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    EXPECT_EQ(rig.port.commPort(), 2);
}

// ---- a port whose device is gone --------------------------------------------------------------

// What the box says of the device of `digit` that is not there.
QString notPresent(int digit)
{
    // Same shape as the failure boxes: CR LF, 8020, CR LF, then a reason naming the device path.
    return "\r\n8020\r\nSchnittstelle nicht vorhanden (" + commDevicePath(digit) + ": No such file or directory)";
}

struct GoneCase {
    const char* name;
    std::function<void(ModulComm&)> call;   // the request that first meets the missing device
    QString phrase;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class DeviceGoneTest : public ::testing::TestWithParam<GoneCase> {};

// The adapter pulled, and no device at the other port either: the request that meets it says
// so; the identifications that follow try both ports every time, and neither they nor the
// request again add a box. Once the converter is identified again, the next pull is said again.
TEST_P(DeviceGoneTest, IsSaidOnceUntilTheConverterIsIdentifiedAgain)
{
    const GoneCase& c = GetParam();
    LinkRig rig;
    rig.settings.Write_korqmt_Init();
    rig.port.answerAlways("AV?", Replies::ident());
    // Two rounds show that the box is armed again once the converter has been identified.
    for (int pulled = 1; pulled <= 2; ++pulled) {
        SCOPED_TRACE(pulled);
        rig.reporter.boxes.clear();
        rig.online();
        rig.port.setMissing(1, true);
        rig.port.setMissing(2, true);
        LinkBusy::hold(rig.st.sw);
        c.call(rig.comm);
        // The first request that meets the pulled device adds exactly one box, under COM1.
        ASSERT_EQ(rig.reporter.boxes.size(), 1);
        EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
        EXPECT_EQ(rig.reporter.boxes[0].text, c.phrase + notPresent(1));
        EXPECT_FALSE(rig.st.sw.CommBusy);

        // The retries: each set-up fails on one port and switches to the other, which fails too.
        for (int retry = 0; retry < 3; ++retry) {
            const QString before = rig.st.sw.ComPort;
            rig.comm.Verbindung_prüfen();
            EXPECT_NE(rig.st.sw.ComPort, before);
            // Each switch writes the new digit into byte 8 and shows it in Text_Blinklicht.
            EXPECT_EQ(rig.st.SettingsBytes[8], rig.st.sw.ComPort.at(0).unicode());
            EXPECT_EQ(rig.view.Text_Blinklicht, rig.st.sw.ComPort);
            EXPECT_FALSE(rig.st.sw.Online);
            EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Reconnect));
        }
        // The same request again adds no box.
        LinkBusy::hold(rig.st.sw);
        c.call(rig.comm);
        EXPECT_EQ(rig.reporter.boxes.size(), 1) << rig.reporter.boxes.last().text.toStdString();
        EXPECT_FALSE(rig.st.sw.CommBusy);

        // Plugged in again: the next identification finds the converter on the first port,
        // whichever port it tries first.
        rig.port.setMissing(1, false);
        rig.comm.Verbindung_prüfen();
        ASSERT_TRUE(rig.st.sw.Online);
        // Port 2 is still missing, so the identification ends on 1 whichever port it tried first.
        EXPECT_EQ(rig.st.sw.ComPort, "1");
        EXPECT_EQ(rig.reporter.boxes.size(), 1);
    }
}

// For the identification, the missing device is met by its port set-up, so its box carries the
// set-up's phrase.
INSTANTIATE_TEST_SUITE_P(
    Requests, DeviceGoneTest,
    ::testing::Values(
        GoneCase{"State", [](ModulComm& m) { m.V25_Zustand_anfordern(); }, "V25-Zustand anfordern"},
        GoneCase{"Status", [](ModulComm& m) { m.V25_Status_anfordern(); }, "V25 Status anfordern"},
        GoneCase{"Version", [](ModulComm& m) { m.V25_Versionsstring_anfordern(); }, "V25 Versionsstring anfordern"},
        GoneCase{"Params", [](ModulComm& m) { m.Parametersatz_anfordern(); }, "Parametersatz anfordern"},
        GoneCase{"Write", [](ModulComm& m) { m.Parametersatz_senden(QByteArray(516, 'A')); }, "Parametersatz senden"},
        GoneCase{"Trip", [](ModulComm& m) { m.Fahrtaufzeichnung_anfordern(tripRecordReception(10, true, false, 0)); },
                 "Fahrtaufzeichnung anfordern"},
        GoneCase{"EventLogAll", [](ModulComm& m) { m.Ereignislog_alle_anfordern(); }, "Ereignislog (alle) anfordern"},
        GoneCase{"EventLogClear", [](ModulComm& m) { m.Ereignislog_löschen(); }, "Ereignislog löschen"},
        GoneCase{"Terminal", [](ModulComm& m) { m.Terminal_Emulation(); }, "Terminal Emulation"},
        GoneCase{"Ident", [](ModulComm& m) { m.Verbindung_prüfen(); }, "Schnittstelle konfigurieren"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pulled from the first port at the start, the converter is found on the second: the set-up
// says the first is gone and switches. Pulled from the second later, that is said too, under it.
TEST(DeviceGone, TheSetUpSaysItAndSwitchesAndTheNextPullIsSaidAfterTheConverterAnswered)
{
    // With port 1 missing, the set-up says so and switches. The converter then answers on port 2,
    // and byte 8 holds '2'.
    LinkRig rig;
    rig.settings.Write_korqmt_Init();
    rig.port.answerAlways("AV?", Replies::ident());
    rig.port.setMissing(1, true);
    LinkBusy::hold(rig.st.sw);
    rig.comm.Verbindung_prüfen();
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_EQ(rig.reporter.boxes[0].text, "Schnittstelle konfigurieren" + notPresent(1));
    EXPECT_TRUE(rig.st.sw.Online);
    EXPECT_EQ(rig.st.sw.ComPort, "2");
    EXPECT_EQ(rig.st.SettingsBytes[8], '2');
    EXPECT_EQ(rig.port.commPort(), 2);

    rig.online();
    // After the converter answered, a pull of port 2 is said again, this time under COM2.
    rig.port.setMissing(2, true);
    rig.comm.V25_Zustand_anfordern();
    ASSERT_EQ(rig.reporter.boxes.size(), 2);
    EXPECT_EQ(rig.reporter.boxes[1].title, "COM2");
    EXPECT_EQ(rig.reporter.boxes[1].text, "V25-Zustand anfordern" + notPresent(2));
}

// The device goes between the set-up and the open: the identification's own box says it once.
TEST(DeviceGone, GoneAtTheIdentificationsOpenIsSaidInItsBoxOnce)
{
    // The open fails with PortNotPresent on three identifications. Only the first adds a box, and
    // the retries by timer stay silent.
    LinkRig rig;
    const QString why = commDevicePath(1) + ": No such device";
    rig.port.failOpen(ErrorNumber::PortNotPresent, "Schnittstelle nicht vorhanden (" + why + ")");
    for (int retry = 0; retry < 3; ++retry) {
        rig.comm.Verbindung_prüfen();
        EXPECT_FALSE(rig.st.sw.Online);
        EXPECT_TRUE(rig.timers.on(LinkTimer::Timer_Reconnect));
    }
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].text, "Verbindung prüfen; \r\nFehlernummer: 8020\r\nSchnittstelle nicht vorhanden ("
                                              + why + ")");
    EXPECT_EQ(rig.st.sw.ComPort, "1");   // the port itself could be set up: no switch
}

// A device that is there but refuses, or a port number that is refused, is said every time, also
// while a pulled device has been said.
TEST(DeviceGone, OtherPortFailuresAreStillSaidEachTime)
{
    // After a pulled device has been said once, each of these failures still adds a box on every
    // call.
    const struct {
        const char* what;
        void (*breakIt)(FakeCommPort&);
        void (*call)(ModulComm&);
        QString text;
    } cases[] = {
        {"refused open", [](FakeCommPort& p) { p.failOpen(8012, "Permission denied"); },
         [](ModulComm& m) { m.V25_Zustand_anfordern(); }, "V25-Zustand anfordern\r\n8012\r\nPermission denied"},
        {"refused identification", [](FakeCommPort& p) { p.failOpen(8012, "Permission denied"); },
         [](ModulComm& m) { m.Verbindung_prüfen(); },
         "Verbindung prüfen; \r\nFehlernummer: 8012\r\nPermission denied"},
        {"refused port number", [](FakeCommPort& p) { p.failSetCommPort(1); },
         [](ModulComm& m) { m.Schnittstelle_konfigurieren(false); },
         "Schnittstelle konfigurieren\r\n8002\r\nUngültige Schnittstellennummer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        rig.online();
        rig.port.setMissing(1, true);
        rig.comm.V25_Zustand_anfordern();
        ASSERT_EQ(rig.reporter.boxes.size(), 1);
        rig.port.setMissing(1, false);
        c.breakIt(rig.port);
        for (int time = 1; time <= 2; ++time) {
            c.call(rig.comm);
            // Two calls add one box each, on top of the pulled-device box.
            ASSERT_EQ(rig.reporter.boxes.size(), 1 + time);
            EXPECT_EQ(rig.reporter.boxes.last().title, "COM1");
            EXPECT_EQ(rig.reporter.boxes.last().text, c.text);
        }
    }
}

TEST(PortClose, ClosesAndFreesWithoutABox)
{
    // Closing the port frees a held line without any box.
    LinkRig rig;
    rig.port.setPortOpen(true);
    LinkBusy::hold(rig.st.sw);
    rig.comm.Schnittstelle_schließen();
    EXPECT_FALSE(rig.port.portOpen());
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
}

TEST(Terminal, OpensThePortWithoutWritingAndStartsTheTerminalTimer)
{
    // The terminal mode opens the port and writes nothing. It withdraws TerminalRequest and keeps
    // the line busy for the terminal timer.
    LinkRig rig;
    rig.st.req.raise(Request::Terminal);
    LinkBusy::hold(rig.st.sw);
    rig.comm.Terminal_Emulation();
    EXPECT_TRUE(rig.port.portOpen());
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    EXPECT_FALSE(rig.st.req.TerminalRequest);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.timers.on(LinkTimer::TerminalTimer));
}

}

namespace {
// A box inside a request is shown while the request counts as under way, and only then.
class ProbeReporter : public Reporter {
public:
    const ModulComm* comm = nullptr;
    QList<bool> duringBox;

protected:
    MsgResult ask(const ReportBox&) override
    {
        duringBox << comm->transferInProgress();
        return MsgResult::Ok;
    }
    void openNotice(const ReportBox& box) override
    {
        duringBox << comm->transferInProgress();
        // Closed at once through noticeClosed, so the request goes on without waiting.
        noticeClosed(box);
    }
    // Its boxes close as they open: none is ever on screen to be taken back.
    void closeNotice(const ReportBox&) override {}
};

TEST(Transfer, IsMarkedUnderWayWhileItsBoxIsOpen)
{
    // A ModulComm is built over the rig's port and timers, but with a context whose reporter is
    // the probe.
    LinkRig rig;
    ProbeReporter probe;
    AppContext ctx(probe);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Line line(ctx, rig.port, rig.timers, rig.clients);
    ModulComm comm(ctx, rig.port, rig.timers, line, rig.clients, rig.settings);
    // Set before the first call, since every box reads comm.
    probe.comm = &comm;
    comm.Parametersatz_anfordern();   // unanswered: the time-out box
    rig.port.failOpen(8012, "x");
    comm.Verbindung_prüfen();         // the failure box
    // Both the time-out box and the failure box were shown while the transfer was under way, and
    // none remains under way afterwards.
    EXPECT_EQ(probe.duringBox, (QList<bool>{true, true}));
    EXPECT_FALSE(comm.transferInProgress());
}
}
