#include <algorithm>
// PosixCommPort against the in-process converter simulator over a pty.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <thread>
#include <utility>
#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/reporting.h"
#include "link/posix_comm_port.h"
#include "support/qt_print.h"
#include "support/sim_fixture.h"

namespace {

// CPU time this thread has used, in ms: a wait that sleeps in poll(2) uses next to none.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

class CommPortTest : public SimFixture {
protected:
    Clock clock;
    PosixCommPort port{clock};
};

TEST_F(CommPortTest, IdentificationReplyArrivesWhole)
{
    port.setCommPort(1);
    port.setSettings(QStringLiteral("19200,N,8,1"));
    port.setHandshaking(2);
    port.setPortOpen(true);
    EXPECT_EQ(port.openDevicePath(), sim.slavePath());
    port.output("AV?");
    EXPECT_EQ(port.waitForCount(30, clock.monotonicMs() + 2000), 30);
    EXPECT_EQ(port.inBufferCount(), 30);
    const QByteArray reply = port.input();
    ASSERT_EQ(reply.size(), 30);
    EXPECT_EQ(reply.left(6), QByteArray("@VNYR4"));
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(sim.commands(), QStringList{QStringLiteral("AV?")});
}

TEST_F(CommPortTest, InputLenTakesThatManyBytesAtATime)
{
    port.setPortOpen(true);
    port.output("AP?");
    ASSERT_EQ(port.waitForCount(514, clock.monotonicMs() + 2000), 514);
    const QByteArray whole = sim::paramReadReply(sim.image());

    port.setInputLen(200);
    const QByteArray a = port.input();
    EXPECT_EQ(port.inBufferCount(), 314);
    const QByteArray b = port.input();
    const QByteArray c = port.input();   // fewer than InputLen left: takes what is there
    EXPECT_EQ(a.size(), 200);
    EXPECT_EQ(b.size(), 200);
    EXPECT_EQ(c.size(), 114);
    EXPECT_EQ(a + b + c, whole);
    EXPECT_TRUE(port.input().isEmpty());
}

TEST_F(CommPortTest, WaitOnASilentConverterEndsAtItsDeadline)
{
    sim::Faults f;
    f.silent = true;
    sim.setFaults(f);
    port.setPortOpen(true);
    port.output("AZ?");
    QElapsedTimer t;
    t.start();
    const double cpu0 = threadCpuMs();
    const qint64 deadline = clock.monotonicMs() + 200;
    EXPECT_EQ(port.waitForCount(58, deadline), 0);
    EXPECT_GE(clock.monotonicMs(), deadline);
    EXPECT_LT(t.elapsed(), 2000);   // ends, rather than hanging
    EXPECT_LT(threadCpuMs() - cpu0, 100.0);   // slept, did not spin
}

// The adapter pulled before or during a wait for a reply: the wait ends there, without
// spinning, long before its deadline, and the next look at the port says the device gone.
TEST_F(CommPortTest, AWaitEndsWhenTheDeviceHangsUp)
{
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "pulled during the wait" : "pulled before it");
        sim.start();   // again, after the first pull: under a new name
        comEnv.reset();
        comEnv.emplace(1, sim.slavePath());
        sim::Faults f;
        f.silent = true;
        sim.setFaults(f);
        port.setPortOpen(false);
        port.setPortOpen(true);
        port.output("AZ?");
        std::thread pull;
        if (during)
            pull = std::thread([&] {
                QThread::msleep(100);
                sim.unplug();   // the pty's master side closes: the device hangs up
            });
        else
            sim.unplug();
        const double cpu0 = threadCpuMs();
        const qint64 deadline = clock.monotonicMs() + 10000;
        EXPECT_EQ(port.waitForCount(58, deadline), 0);
        EXPECT_LT(clock.monotonicMs(), deadline);
        EXPECT_LT(threadCpuMs() - cpu0, 100.0);
        if (pull.joinable())
            pull.join();
        try {
            port.inBufferCount();
            ADD_FAILURE() << "the hung-up device was looked at";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::PortNotPresent);
        }
    }
}

TEST_F(CommPortTest, WaitReturnsWhatArrivedWhenTheReplyIsShort)
{
    sim::Faults f;
    f.truncateBy = 5;
    sim.setFaults(f);
    port.setPortOpen(true);
    port.output("AZ?");
    EXPECT_EQ(port.waitForCount(58, clock.monotonicMs() + 300), 53);
    EXPECT_EQ(port.input().size(), 53);
}

TEST_F(CommPortTest, WaitEndsWhenTheCountIsReachedNotAtTheDeadline)
{
    port.setPortOpen(true);
    port.output("AZ?");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(port.waitForCount(58, clock.monotonicMs() + 10000), 58);
    EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(CommPortTest, APacedReplyIsCollectedWholeWithoutWakingForEveryByte)
{
    sim.setPacing(true);   // 19200 baud: the 58 bytes trickle in over 30 ms
    port.setPortOpen(true);
    for (const auto& [command, length] : {std::pair{"AZ?", 58}, std::pair{"AV?", 30}}) {
        SCOPED_TRACE(command);
        // The wait sleeps until the reply's last byte is due and looks then; a byte that is
        // late costs one more look. Most replies are collected with one or two.
        std::vector<int> wakeups;
        for (int i = 0; i < 9; ++i) {
            port.output(command);
            ASSERT_EQ(port.waitForCount(length, clock.monotonicMs() + 5000), length);
            EXPECT_EQ(port.input(), sim.replyFor(command));
            EXPECT_GE(port.lastWaitWakeups(), 1);
            EXPECT_LT(port.lastWaitWakeups(), length / 4);
            wakeups.push_back(port.lastWaitWakeups());
        }
        std::sort(wakeups.begin(), wakeups.end());
        EXPECT_LE(wakeups[wakeups.size() / 2], 2);
    }
}

TEST_F(CommPortTest, WaitWithAHeldTestClockStillEnds)
{
    Clock manual;
    manual.setManual(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    PosixCommPort held(manual);
    sim::Faults f;
    f.silent = true;
    sim.setFaults(f);
    held.setPortOpen(true);
    held.output("AV?");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(held.waitForCount(30, manual.monotonicMs() + 100), 0);
    EXPECT_LT(t.elapsed(), 2000);
}

TEST_F(CommPortTest, CloseAndReopenBetweenRequests)
{
    const struct {
        QByteArray command;
        int size;
        char letter;
    } requests[] = {{"AV?", 30, 'V'}, {"AZ?", 58, 'Z'}, {"AY?", 37, 'Y'},
                    {"AZ?", 58, 'Z'}, {"AP?", 514, 'P'}, {"AV?", 30, 'V'}};
    QStringList sent;
    for (const auto& r : requests) {
        const QByteArray reply = simRoundTrip(port, clock, r.command, r.size);
        ASSERT_EQ(reply.size(), r.size) << r.command.constData();
        EXPECT_EQ(reply[0], '@');
        EXPECT_EQ(reply[1], r.letter);
        sent << QString::fromLatin1(r.command);
    }
    EXPECT_EQ(sim.commands(), sent);
}

TEST_F(CommPortTest, ClearInBufferDiscardsAnUnreadReply)
{
    port.setPortOpen(true);
    port.output("AV?");
    ASSERT_TRUE(sim.waitForCommandCount(1, 2000));
    QThread::msleep(100);   // the reply now waits in the device, not yet read by the port
    port.clearInBuffer();
    port.output("AZ?");
    EXPECT_EQ(port.waitForCount(58, clock.monotonicMs() + 2000), 58);
    QThread::msleep(50);
    const QByteArray reply = port.input();
    ASSERT_EQ(reply.size(), 58);
    EXPECT_EQ(reply.left(2), QByteArray("@Z"));
}

TEST_F(CommPortTest, ClosingDiscardsWhatWasReceived)
{
    port.setPortOpen(true);
    port.output("AV?");
    ASSERT_EQ(port.waitForCount(30, clock.monotonicMs() + 2000), 30);
    port.setPortOpen(false);
    EXPECT_EQ(port.inBufferCount(), 0);
}

TEST_F(CommPortTest, AReplyLeftInTheDeviceIsGoneAfterReopening)
{
    // A reply that came after its wait had ended must not pass for the next request's reply.
    port.setPortOpen(true);
    port.output("AZ?");
    ASSERT_TRUE(sim.waitForCommandCount(1, 2000));
    QThread::msleep(100);   // the late reply waits in the device, unread by the port
    port.setPortOpen(false);
    port.clearInBuffer();
    port.setPortOpen(true);
    QThread::msleep(20);
    EXPECT_EQ(port.inBufferCount(), 0);
    port.output("AV?");
    ASSERT_EQ(port.waitForCount(30, clock.monotonicMs() + 2000), 30);
    QThread::msleep(20);
    EXPECT_EQ(port.input().left(6), QByteArray("@VNYR4"));
}

TEST_F(CommPortTest, OutputAndInputOnAClosedPortFail)
{
    EXPECT_FALSE(port.portOpen());
    EXPECT_THROW(port.output("AV?"), AppError);
    EXPECT_THROW(port.input(), AppError);
}

TEST_F(CommPortTest, PropertiesSetOnAClosedPortAreKept)
{
    port.setSettings(QStringLiteral("9600,E,7,2"));
    port.setHandshaking(0);
    port.setNullDiscard(true);
    port.setInBufferSize(32000);
    port.setInputLen(1160);
    port.setInputMode(1);
    port.setOutBufferSize(516);
    ScopedComEnv two(2, sim.slavePath());
    port.setCommPort(2);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.settings(), QStringLiteral("9600,E,7,2"));
    EXPECT_EQ(port.handshaking(), 0);
    EXPECT_TRUE(port.nullDiscard());
    EXPECT_EQ(port.inputLen(), 1160);
    EXPECT_EQ(port.inputMode(), 1);
    EXPECT_EQ(port.outBufferSize(), 516);
    EXPECT_EQ(port.commPort(), 2);
}

TEST_F(CommPortTest, AnInvalidSettingsTextIsRefusedAndTheOldOneKept)
{
    for (const char* bad : {"19200,N,8", "12345,N,8,1", "19200,X,8,1", "19200,N,9,1", "19200,N,8,3", ""}) {
        try {
            port.setSettings(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 380) << bad;
        }
    }
    EXPECT_EQ(port.settings(), QStringLiteral("19200,N,8,1"));
}

TEST_F(CommPortTest, PtyRunsWithoutHardwareHandshakeButOpens)
{
    port.setHandshaking(2);
    port.setPortOpen(true);
    EXPECT_TRUE(port.portOpen());
    // A pty has no RTS/CTS lines; the port opens anyway and the transfer works.
    EXPECT_EQ(simRoundTrip(port, clock, "AZ?", 58).size(), 58);
}

TEST_F(CommPortTest, InBufferSizeBoundsWhatIsHeldWithoutLosingTheRest)
{
    port.setInBufferSize(100);
    port.setPortOpen(true);
    port.output("AP?");
    EXPECT_EQ(port.waitForCount(514, clock.monotonicMs() + 300), 100);
    QByteArray all = port.input();
    for (int i = 0; i < 10 && all.size() < 514; ++i) {
        port.waitForCount(100, clock.monotonicMs() + 300);
        all += port.input();
    }
    EXPECT_EQ(all, sim::paramReadReply(sim.image()));
}

TEST_F(CommPortTest, NullDiscardDropsZeroBytes)
{
    port.setNullDiscard(true);
    const QByteArray reply = simRoundTrip(port, clock, "AZ?", 58, 300);
    QByteArray expected = sim::stateRecord(sim.liveState());
    expected.replace(QByteArray(1, '\0'), QByteArray());
    EXPECT_EQ(reply, expected);
}

// --- opening failures ---------------------------------------------------------------------

// The port keeps its device while closed. Whatever became of the device in between, the next
// request must reach the converter that is at the port's name now, or fail where none is.
TEST(CommPortKeptDevice, TheNextOpenReachesTheDeviceNowAtTheName)
{
    enum class Change { None, PulledAndBack, Pulled, OtherPort };
    const struct {
        const char* what;
        Change change;
        bool replies;
    } cases[] = {
        {"unchanged", Change::None, true},
        {"adapter pulled and plugged in again", Change::PulledAndBack, true},
        {"adapter pulled", Change::Pulled, false},
        {"the other port chosen", Change::OtherPort, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString name = dir.filePath(QStringLiteral("ttyUSB0"));
        ConverterSim first, second;
        first.setPacing(false);
        second.setPacing(false);
        first.setDeviceLink(name);
        first.start();
        ScopedComEnv env(1, name);
        ScopedComEnv other(2, dir.filePath(QStringLiteral("ttyUSB1")));
        Clock clock;
        PosixCommPort port(clock);
        ASSERT_EQ(simRoundTrip(port, clock, "AV?", 30).size(), 30);
        port.setPortOpen(false);

        ConverterSim* answering = &first;
        switch (c.change) {
        case Change::None:
            break;
        case Change::PulledAndBack:
            first.unplug();
            first.replug();
            break;
        case Change::Pulled:
            first.unplug();
            break;
        case Change::OtherPort:
            second.setDeviceLink(dir.filePath(QStringLiteral("ttyUSB1")));
            second.start();
            port.setCommPort(2);
            answering = &second;
            break;
        }
        first.clearCommands();
        if (!c.replies) {
            try {
                port.setPortOpen(true);
                ADD_FAILURE() << "opened a pulled device";
            } catch (const AppError& e) {
                EXPECT_EQ(e.number(), ErrorNumber::PortNotPresent);
                EXPECT_TRUE(e.description(false).contains(name)) << e.description(false).toStdString();
            }
            EXPECT_FALSE(port.portOpen());
            continue;
        }
        EXPECT_EQ(simRoundTrip(port, clock, "AZ?", 58).left(2), QByteArray("@Z"));
        EXPECT_EQ(answering->commands(), QStringList{QStringLiteral("AZ?")});
        if (answering != &first) {
            EXPECT_TRUE(first.commands().isEmpty());
        }
    }
}

TEST_F(CommPortTest, LineSettingsChangedWhileClosedReachTheDeviceAtTheNextOpen)
{
    const QByteArray device = QFile::encodeName(sim.slavePath());
    const auto speedOnTheDevice = [&] {
        const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        const bool ok = fd >= 0 && ::tcgetattr(fd, &tio) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok ? ::cfgetospeed(&tio) : speed_t(B0);
    };
    port.setPortOpen(true);
    EXPECT_EQ(speedOnTheDevice(), speed_t(B19200));
    for (const auto& [settings, speed] :
         {std::pair{"9600,N,8,1", speed_t(B9600)}, std::pair{"19200,N,8,1", speed_t(B19200)}}) {
        port.setPortOpen(false);
        port.setSettings(QString::fromLatin1(settings));
        port.setPortOpen(true);
        EXPECT_EQ(speedOnTheDevice(), speed) << settings;
    }
}

TEST(CommPortOpen, ADeviceThatCannotBeOpenedGivesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString missing = dir.filePath(QStringLiteral("no-such-device"));
    const struct {
        QString path;
        int err;
        int number;
        QString german;   // the description up to the system's reason
        QString english;
    } cases[] = {
        {missing, ENOENT, ErrorNumber::PortNotPresent, QStringLiteral("Schnittstelle nicht vorhanden (") + missing + ": ",
         QStringLiteral("Port not present (") + missing + ": "},
        {dir.path(), EISDIR, ErrorNumber::PortOpenFailed,
         QStringLiteral("Die Schnittstelle kann nicht geöffnet werden (") + dir.path() + ": ",
         QStringLiteral("The port cannot be opened (") + dir.path() + ": "},
        // Opens, but is no terminal.
        {file, ENOTTY, ErrorNumber::PortOpenFailed, QStringLiteral("Die Schnittstelle kann nicht geöffnet werden ("),
         QStringLiteral("The port cannot be opened (")},
    };
    Clock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScopedComEnv env(1, c.path);
        PosixCommPort port(clock);
        try {
            port.setPortOpen(true);
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const AppError& e) {
            // The table's words in the language shown, the system's reason in brackets.
            const QString reason = QString::fromLocal8Bit(std::strerror(c.err)) + QLatin1Char(')');
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(false), c.german + reason);
            EXPECT_EQ(e.description(true), c.english + reason);
        }
        EXPECT_FALSE(port.portOpen());
    }
}

TEST(CommPortOpen, DevicePathComesFromTheEnvironmentOrTheDefault)
{
    {
        ScopedComEnv one(1, QStringLiteral("/dev/ttyUSB0"));
        ScopedComEnv two(2, QStringLiteral("/dev/serial/by-id/usb-adapter"));
        EXPECT_EQ(commDevicePath(1), QStringLiteral("/dev/ttyUSB0"));
        EXPECT_EQ(commDevicePath(2), QStringLiteral("/dev/serial/by-id/usb-adapter"));
    }
    ScopedComEnv one(1, QString());
    ScopedComEnv two(2, QString());
    EXPECT_EQ(commDevicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(commDevicePath(2), QStringLiteral("/dev/ttyS1"));
}

TEST(CommPortOpen, APortWhoseDeviceIsMissingIsRefusedWithTheReason)
{
    Clock clock;
    PosixCommPort port(clock);
    ScopedComEnv two(2, QStringLiteral("/nonexistent/ttyUSB7"));
    try {
        port.setCommPort(2);
        ADD_FAILURE() << "accepted a missing device";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::PortNotPresent);
        EXPECT_EQ(e.description(false),
                  QStringLiteral("Schnittstelle nicht vorhanden (/nonexistent/ttyUSB7: No such file or directory)"));
        EXPECT_EQ(e.description(true),
                  QStringLiteral("Port not present (/nonexistent/ttyUSB7: No such file or directory)"));
    }
    EXPECT_EQ(port.commPort(), 1);
}

// The adapter pulled while the port has it open: what the port is asked next says the device is
// no longer there, naming it; also once the adapter is back under the same name (the device the
// port has open is still the one that went).
TEST(CommPortOpen, ADevicePulledUnderTheOpenPortIsSaidToBeGone)
{
    using Call = void (*)(PosixCommPort&);
    const Call write = [](PosixCommPort& p) { p.output("AZ?"); };
    const Call settings = [](PosixCommPort& p) { p.setSettings(QStringLiteral("9600,N,8,1")); };
    // A reception looking at what has come finds the device hung up.
    const Call look = [](PosixCommPort& p) { p.inBufferCount(); };
    const struct {
        const char* what;
        Call call;
        bool back;   // the adapter is back under its name before the call
    } cases[] = {
        {"a write", write, false},
        {"new line settings", settings, false},
        {"a look at the bytes waiting", look, false},
        {"a write, the adapter back", write, true},
        {"new line settings, the adapter back", settings, true},
        {"a look at the bytes waiting, the adapter back", look, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString name = dir.filePath(QStringLiteral("ttyUSB0"));
        ConverterSim sim;
        sim.setPacing(false);
        sim.setDeviceLink(name);
        sim.start();
        ScopedComEnv env(1, name);
        Clock clock;
        PosixCommPort port(clock);
        ASSERT_EQ(simRoundTrip(port, clock, "AV?", 30).size(), 30);
        EXPECT_EQ(port.inBufferCount(), 0);   // a quiet device is no hung-up one
        sim.unplug();
        if (c.back)
            sim.replug();
        try {
            c.call(port);
            ADD_FAILURE() << "the pulled device took it";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::PortNotPresent);
            // Where the name is back, the reason is the failed call's own.
            EXPECT_EQ(e.description(true), QStringLiteral("Port not present (") + name + QStringLiteral(": ")
                                               + QString::fromLocal8Bit(std::strerror(c.back ? EIO : ENOENT))
                                               + QLatin1Char(')'));
        }
    }
}

TEST(CommPortOpen, AnInvalidPortDigitIsRefused)
{
    Clock clock;
    PosixCommPort port(clock);
    try {
        port.setCommPort(0);
        ADD_FAILURE() << "accepted digit 0";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::InvalidPortNumber);
    }
    EXPECT_EQ(port.commPort(), 1);
}

}  // namespace

namespace {

// The port in virtual time: a manual clock, and the simulator on the same clock as the far
// end of the line. A wait ends as soon as nothing more can come before its deadline.
class VirtualTimePort : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        clock.holdAtNow();
        sim.setTimeSource([this] { return clock.monotonicMs(); });
        port.setLinePeer(&peer);
        port.setPortOpen(true);
    }
    void TearDown() override
    {
        sim.setTimeSource({});
        SimFixture::TearDown();
    }
    Clock clock;
    PosixCommPort port{clock};
    SimLinePeer peer{sim};
};

TEST_F(VirtualTimePort, AReplyArrivesWholeAndTakesNoVirtualTime)
{
    const qint64 t0 = clock.monotonicMs();
    port.output("AP?");
    EXPECT_EQ(port.waitForCount(514, t0 + 5000), 514);
    EXPECT_EQ(clock.monotonicMs(), t0);
    // The simulator settles once its answer is out (a moment later in real time).
    QElapsedTimer real;
    real.start();
    while (!port.lineSettled() && real.elapsed() < 2000)
        QThread::msleep(1);
    EXPECT_TRUE(port.lineSettled());
}

// A reply dropped unread, by emptying the receive buffer or by closing and opening the port
// again, still counts as arrived: the line settles, and a wait in virtual time is not held up
// for ever by bytes that were thrown away.
TEST_F(VirtualTimePort, AReplyDroppedUnreadLeavesTheLineSettled)
{
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "closed and opened again" : "receive buffer emptied");
        port.output("AP?");
        QElapsedTimer real;
        real.start();
        while ((peer.bytesWritten() < 514 || !peer.idle()) && real.elapsed() < 2000)
            QThread::msleep(1);
        QThread::msleep(20);   // the reply crosses the pty, unread
        if (reopen) {
            port.setPortOpen(false);
            port.setPortOpen(true);
        } else {
            port.clearInBuffer();
        }
        EXPECT_EQ(port.inBufferCount(), 0);
        real.restart();
        while (!port.lineSettled() && real.elapsed() < 2000)
            QThread::msleep(1);
        EXPECT_TRUE(port.lineSettled());
    }
}

// A device pulled while its reply is still on the line loses those bytes, as a pulled adapter
// does: once it is back the line settles, before the port has written anything again (the
// program may only listen, in the terminal window), and a wait in virtual time is not held up
// until its real-time limit.
TEST_F(VirtualTimePort, BytesLostWithAPulledDeviceLeaveTheLineSettledOnceItIsBack)
{
    port.output("AP?");
    QElapsedTimer real;
    real.start();
    while ((peer.bytesWritten() < 514 || !peer.idle()) && real.elapsed() < 2000)
        QThread::msleep(1);
    ASSERT_EQ(peer.bytesWritten(), 514u);   // the reply waits unread: the port has not looked
    sim.unplug();
    sim.replug();
    real.restart();
    while (!port.lineSettled() && real.elapsed() < 2000)
        QThread::msleep(1);
    EXPECT_TRUE(port.lineSettled());
    EXPECT_EQ(peer.bytesWritten(), 0u) << "none of the reply reached the port";
}

struct UnansweredCase {
    const char* name;
    sim::Faults fault;
    int arrives;
};
void PrintTo(const UnansweredCase& c, std::ostream* os) { *os << c.name; }

class VirtualTimeUnanswered : public VirtualTimePort,
                              public ::testing::WithParamInterface<UnansweredCase> {};

// A reply that does not come, or stops short, ends the wait at once in real time with the
// clock at the wait's deadline, as if the time had passed.
TEST_P(VirtualTimeUnanswered, TheWaitRunsOutAtItsDeadlineAtOnce)
{
    sim.setFaults(GetParam().fault);
    QElapsedTimer real;
    real.start();
    const qint64 deadline = clock.monotonicMs() + 5000;
    port.output("AP?");
    EXPECT_EQ(port.waitForCount(514, deadline), GetParam().arrives);
    EXPECT_EQ(clock.monotonicMs(), deadline);
    EXPECT_LT(real.elapsed(), 2000);
}

sim::Faults unanswered(int stallAfter)
{
    sim::Faults f;
    if (stallAfter < 0)
        f.silent = true;
    else
        f.stallAfter = stallAfter;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Faults, VirtualTimeUnanswered,
                         ::testing::Values(UnansweredCase{"Silent", unanswered(-1), 0},
                                           UnansweredCase{"StallsAfter100Bytes", unanswered(100), 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The simulator's own timing follows the clock: a delayed reply holds the wait in real time
// until it comes, and no virtual time passes for it.
TEST_F(VirtualTimePort, ADelayedReplyIsWaitedForNotTimedOut)
{
    sim::Faults f;
    f.delayMs = 200;
    sim.setFaults(f);
    const qint64 t0 = clock.monotonicMs();
    port.output("AY?");
    EXPECT_EQ(port.waitForCount(37, t0 + 100), 37);
    EXPECT_EQ(clock.monotonicMs(), t0);
}

// Once the other end is gone, nothing can arrive: the wait ends at once, and no time passes
// for it.
TEST_F(VirtualTimePort, AWaitAfterTheOtherSideHasGoneEndsAtOnce)
{
    sim.stop();
    const qint64 t0 = clock.monotonicMs();
    EXPECT_EQ(port.waitForCount(30, t0 + 1000), 0);
    EXPECT_EQ(clock.monotonicMs(), t0);
    EXPECT_THROW(port.inBufferCount(), AppError);
}

}  // namespace
