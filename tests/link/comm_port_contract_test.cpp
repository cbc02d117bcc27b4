// The same cases run against the real port on a pseudo-terminal and against the scripted port
// the link tests use, so that the scripted one keeps behaving as the real one does.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "common/clock.h"
#include "common/reporting.h"
#include "link/posix_comm_port.h"
#include "support/fake_comm_port.h"
#include "support/qt_print.h"
#include "support/sim_fixture.h"

namespace {

constexpr int PortNotOpen = 8018;
constexpr qint64 ShortMs = 100;    // a deadline the case waits out
constexpr qint64 LongMs = 3000;    // a deadline the case must not reach
constexpr int PeerLimitMs = 2000;  // how long the peer waits for bytes to cross the pty

// What a port says of a device that is not at `path`.
QString notPresent(const QString& path)
{
    return QStringLiteral("Schnittstelle nicht vorhanden (") + path + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char(')');
}

// The other end of a pseudo-terminal. It also holds the device side open, as a real line stays
// there while the port is closed, and looks at what waits in it unread.
class PtyPeer {
public:
    PtyPeer()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0)
            fail("posix_openpt");
        char name[256] = {};
        if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0
            || ::ptsname_r(master_, name, sizeof name) != 0)
            fail("pty set-up");
        path_ = QString::fromLocal8Bit(name);
        held_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (held_ < 0)
            fail("open pty device");
        // Raw from the start: no echo, no line editing, before the port has set anything.
        termios tio{};
        ::tcgetattr(held_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(held_, TCSANOW, &tio);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPeer() { closeAll(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const QString& devicePath() const { return path_; }

    // Bytes waiting in the device that no one has read yet.
    int unread() const
    {
        int n = 0;
        ::ioctl(held_, FIONREAD, &n);
        return n;
    }

    // Writes `bytes` and returns once they wait in the device.
    void send(const QByteArray& bytes)
    {
        const int target = unread() + int(bytes.size());
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                throw std::runtime_error(std::string("pty write: ") + std::strerror(errno));
            else
                ::poll(nullptr, 0, 1);
        }
        for (int waited = 0; unread() < target; ++waited) {
            if (waited >= PeerLimitMs) {
                ADD_FAILURE() << "bytes did not reach the device: " << unread() << " of " << target;
                return;
            }
            ::poll(nullptr, 0, 1);
        }
    }

    // Reads what the port wrote: `expected` bytes, or what came within the limit.
    QByteArray receive(int expected)
    {
        QByteArray got;
        char chunk[1024];
        for (int waited = 0;; ) {
            const ssize_t n = ::read(master_, chunk, sizeof chunk);
            if (n > 0) {
                got.append(chunk, n);
                continue;
            }
            if (got.size() >= expected || waited >= PeerLimitMs)
                return got;
            pollfd p{master_, POLLIN, 0};
            ::poll(&p, 1, 10);
            waited += 10;
        }
    }

private:
    [[noreturn]] void fail(const char* what)
    {
        const std::string reason = std::string(what) + ": " + std::strerror(errno);
        closeAll();
        throw std::runtime_error(reason);
    }
    void closeAll()
    {
        if (held_ >= 0)
            ::close(held_);
        if (master_ >= 0)
            ::close(master_);
        held_ = master_ = -1;
    }

    int master_ = -1;
    int held_ = -1;
    QString path_;
};

// PosixCommPort on a pty, with the system clock: waits take real time.
class PosixDriver {
public:
    static constexpr const char* name = "Posix";

    PosixDriver() { provideDevice(1); }
    CommPort& port() { return port_; }
    Clock& clock() { return clock_; }

    void provideDevice(int digit) { pointAt(digit, peer_.devicePath()); }
    void removeDevice(int digit) { pointAt(digit, missingPath(digit)); }
    QString missingDeviceReason(int digit) const { return notPresent(missingPath(digit)); }
    // The selected port's name leads to something that is there but cannot be opened as a
    // device (a folder).
    void breakOpen() { pointAt(port_.commPort(), folder_.path()); }
    void repairOpen() { provideDevice(port_.commPort()); }

    void arrive(const QByteArray& bytes) { peer_.send(bytes); }
    QByteArray written(int expected) { return peer_.receive(expected); }

private:
    static QString missingPath(int digit)
    {
        return QStringLiteral("/nonexistent/lorvex-contract/tty%1").arg(digit);
    }
    void pointAt(int digit, const QString& path)
    {
        auto& env = env_[digit];
        env.reset();   // restores the value from before, which the new one then keeps
        env = std::make_unique<ScopedComEnv>(digit, path);
    }

    PtyPeer peer_;
    QTemporaryDir folder_;
    std::map<int, std::unique_ptr<ScopedComEnv>> env_;
    Clock clock_;
    PosixCommPort port_{clock_};
};

// FakeCommPort with its manual clock: a wait moves the clock instead of sleeping.
class FakeDriver {
public:
    static constexpr const char* name = "Fake";

    FakeDriver() { clock_.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
    CommPort& port() { return port_; }
    Clock& clock() { return clock_; }

    void provideDevice(int digit) { port_.setMissing(digit, false); }
    void removeDevice(int digit) { port_.setMissing(digit, true); }
    QString missingDeviceReason(int digit) const { return notPresent(commDevicePath(digit)); }
    void breakOpen() { port_.failOpen(ErrorNumber::PortOpenFailed, QStringLiteral("Is a directory")); }
    void repairOpen() { port_.failOpen(0); }

    void arrive(const QByteArray& bytes) { port_.arrive(bytes); }
    QByteArray written(int)
    {
        QByteArray all;
        for (qsizetype i = taken_; i < port_.outputs.size(); ++i)
            all += port_.outputs[i];
        taken_ = port_.outputs.size();
        return all;
    }

private:
    Clock clock_;
    FakeCommPort port_{clock_};
    qsizetype taken_ = 0;
};

template <class Driver>
class CommPortContract : public ::testing::Test {
protected:
    Driver d;   // cases with a table of rows build a fresh driver for each row
    CommPort& port() { return d.port(); }
    qint64 now() { return d.clock().monotonicMs(); }

    // Runs `call` and returns the number of the AppError it throws (0 when it throws none).
    template <class F>
    static int errorOf(F&& call, QString* description = nullptr)
    {
        try {
            call();
        } catch (const AppError& e) {
            if (description)
                *description = e.description(false);
            return e.number();
        }
        return 0;
    }
};

struct DriverNames {
    template <class D>
    static std::string GetName(int) { return D::name; }
};
using Drivers = ::testing::Types<PosixDriver, FakeDriver>;
TYPED_TEST_SUITE(CommPortContract, Drivers, DriverNames);

// A binary frame with every byte value, the line controls and zero bytes among them.
QByteArray everyByte(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 % 256);
    return b;
}

TYPED_TEST(CommPortContract, AClosedPortRefusesOutputAndInputAndHasNothingWaiting)
{
    for (const bool wasOpen : {false, true}) {
        SCOPED_TRACE(wasOpen ? "opened and closed" : "never opened");
        TypeParam d;
        CommPort& port = d.port();
        if (wasOpen) {
            port.setPortOpen(true);
            d.arrive("@V");
            ASSERT_EQ(port.inBufferCount(), 2);
            port.setPortOpen(false);
        }
        d.arrive("late");
        EXPECT_FALSE(port.portOpen());
        EXPECT_EQ(this->errorOf([&] { port.output("AV?"); }), PortNotOpen);
        EXPECT_EQ(this->errorOf([&] { port.input(); }), PortNotOpen);
        EXPECT_EQ(port.inBufferCount(), 0);
        const qint64 deadline = d.clock().monotonicMs() + LongMs;
        EXPECT_EQ(port.waitForCount(1, deadline), 0);
        EXPECT_LT(d.clock().monotonicMs(), deadline);   // nothing can come: no wait
    }
}

TYPED_TEST(CommPortContract, OpensAndClosesOnRequest)
{
    CommPort& port = this->port();
    EXPECT_FALSE(port.portOpen());
    port.setPortOpen(false);   // closing a closed port is no error
    EXPECT_FALSE(port.portOpen());
    port.setPortOpen(true);
    EXPECT_TRUE(port.portOpen());
    this->d.arrive("@Z1");
    EXPECT_EQ(port.inBufferCount(), 3);
    port.setPortOpen(true);    // opening an open port keeps what it holds
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.inBufferCount(), 3);
    port.setPortOpen(false);
    EXPECT_FALSE(port.portOpen());
    port.setPortOpen(true);
    EXPECT_TRUE(port.portOpen());
    port.output("AY?");
    EXPECT_EQ(this->d.written(3), QByteArray("AY?"));
}

TYPED_TEST(CommPortContract, OutputReachesThePeerWholeAndInOrder)
{
    const QList<QByteArray> outputs{"AV?", QByteArray("Ap") + everyByte(514), "AT\r", "+++ATH\r"};
    this->port().setPortOpen(true);
    QByteArray all;
    for (const QByteArray& o : outputs) {
        this->port().output(o);
        all += o;
    }
    EXPECT_EQ(this->d.written(int(all.size())), all);
}

TYPED_TEST(CommPortContract, ArrivingBytesAreCountedAndTakenWhole)
{
    CommPort& port = this->port();
    port.setPortOpen(true);
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_TRUE(port.input().isEmpty());

    const QByteArray first = everyByte(300);
    const QByteArray second("\0\r\n@Z", 5);
    this->d.arrive(first);
    EXPECT_EQ(port.inBufferCount(), 300);
    this->d.arrive(second);
    EXPECT_EQ(port.inBufferCount(), 305);
    EXPECT_EQ(port.input(), first + second);
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_TRUE(port.input().isEmpty());
}

TYPED_TEST(CommPortContract, InputLenLimitsEachInput)
{
    const struct {
        int inputLen;
        QList<int> sizes;    // sizes of successive inputs of 10 waiting bytes
    } cases[] = {
        {0, {10}}, {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {3, {3, 3, 3, 1}},
        {4, {4, 4, 2}}, {10, {10}}, {25, {10}}, {-1, {10}},
    };
    const QByteArray waiting("0123456789");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputLen);
        TypeParam d;
        CommPort& port = d.port();
        port.setPortOpen(true);
        port.setInputLen(c.inputLen);
        d.arrive(waiting);
        QByteArray joined;
        QList<int> got;
        for (int left = 10; left > 0; left -= int(got.last())) {
            const QByteArray part = port.input();
            got << int(part.size());
            joined += part;
            EXPECT_EQ(port.inBufferCount(), left - part.size());
            if (part.isEmpty())
                break;
        }
        EXPECT_EQ(got, c.sizes);
        EXPECT_EQ(joined, waiting);
        EXPECT_TRUE(port.input().isEmpty());
    }
}

TYPED_TEST(CommPortContract, ClearInBufferDiscardsWhatWaits)
{
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "taken into the port" : "still in the device");
        TypeParam d;
        CommPort& port = d.port();
        port.setPortOpen(true);
        d.arrive("stale reply");
        if (counted) {
            ASSERT_EQ(port.inBufferCount(), 11);
        }
        port.clearInBuffer();
        EXPECT_EQ(port.inBufferCount(), 0);
        EXPECT_TRUE(port.input().isEmpty());
        d.arrive("@VN");
        EXPECT_EQ(port.input(), QByteArray("@VN"));
    }
}

TYPED_TEST(CommPortContract, OpeningDiscardsBytesFromBefore)
{
    enum Before { NeverOpened, UnreadAtClose, TakenAtClose };
    const struct {
        Before before;
        const char* what;
    } cases[] = {
        {NeverOpened, "bytes on the line before the first open"},
        {UnreadAtClose, "a late reply left in the device at close"},
        {TakenAtClose, "a reply taken into the port, then closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeParam d;
        CommPort& port = d.port();
        if (c.before != NeverOpened)
            port.setPortOpen(true);
        d.arrive("@ZZZZ");
        if (c.before == TakenAtClose) {
            ASSERT_EQ(port.inBufferCount(), 5);
        }
        if (c.before != NeverOpened)
            port.setPortOpen(false);
        d.arrive("@Y");   // while closed
        port.setPortOpen(true);
        EXPECT_EQ(port.inBufferCount(), 0);
        d.arrive("@VNYR4");
        EXPECT_EQ(port.input(), QByteArray("@VNYR4"));
    }
}

TYPED_TEST(CommPortContract, WaitReturnsAtOnceWhenTheCountIsThere)
{
    const struct {
        int waiting;
        int count;
        bool countedFirst;   // taken into the port before the wait, or still in the device
    } cases[] = {{0, 0, false}, {5, 5, false}, {5, 5, true}, {8, 5, false}, {8, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.waiting << " waiting, " << c.count << " asked");
        TypeParam d;
        CommPort& port = d.port();
        port.setPortOpen(true);
        if (c.waiting > 0)
            d.arrive(QByteArray(c.waiting, 'x'));
        if (c.countedFirst) {
            ASSERT_EQ(port.inBufferCount(), c.waiting);
        }
        const qint64 deadline = d.clock().monotonicMs() + LongMs;
        EXPECT_EQ(port.waitForCount(c.count, deadline), c.waiting);
        EXPECT_LT(d.clock().monotonicMs(), deadline);
        EXPECT_EQ(port.inBufferCount(), c.waiting);   // a wait takes nothing away
    }
}

TYPED_TEST(CommPortContract, WaitEndsAtTheDeadlineWithWhatHasArrived)
{
    const struct {
        int waiting;
        int count;
        qint64 allowMs;   // 0: the deadline has already come
    } cases[] = {{0, 30, ShortMs}, {3, 30, ShortMs}, {29, 30, ShortMs}, {3, 30, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.waiting << " waiting, " << c.count << " asked, "
                                        << c.allowMs << " ms");
        TypeParam d;
        CommPort& port = d.port();
        port.setPortOpen(true);
        if (c.waiting > 0)
            d.arrive(QByteArray(c.waiting, 'x'));
        const qint64 deadline = d.clock().monotonicMs() + c.allowMs;
        EXPECT_EQ(port.waitForCount(c.count, deadline), c.waiting);
        EXPECT_GE(d.clock().monotonicMs(), deadline);
        EXPECT_LT(d.clock().monotonicMs(), deadline + PeerLimitMs);   // ends, rather than hangs
        EXPECT_EQ(port.input(), QByteArray(c.waiting, 'x'));
    }
}

TYPED_TEST(CommPortContract, SelectingAPortWithoutDeviceIsRefusedAndTheOldOneKept)
{
    CommPort& port = this->port();
    this->d.removeDevice(2);
    QString reason;
    EXPECT_EQ(this->errorOf([&] { port.setCommPort(2); }, &reason), ErrorNumber::PortNotPresent);
    EXPECT_EQ(reason, this->d.missingDeviceReason(2));
    EXPECT_EQ(port.commPort(), 1);
    port.setPortOpen(true);   // the port stays usable on the old device
    port.output("AV?");
    EXPECT_EQ(this->d.written(3), QByteArray("AV?"));
}

TYPED_TEST(CommPortContract, APortDigitOutOfRangeIsRefused)
{
    for (const int digit : {0, -1, 100}) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(this->errorOf([&] { this->port().setCommPort(digit); }), ErrorNumber::InvalidPortNumber);
        EXPECT_EQ(this->port().commPort(), 1);
    }
}

TYPED_TEST(CommPortContract, TheSelectedPortIsTheOneThatOpens)
{
    CommPort& port = this->port();
    this->d.provideDevice(2);
    port.setCommPort(2);
    EXPECT_EQ(port.commPort(), 2);
    this->d.removeDevice(1);   // were the port to open the first device, it would fail
    port.setPortOpen(true);
    port.output("AZ?");
    EXPECT_EQ(this->d.written(3), QByteArray("AZ?"));
}

TYPED_TEST(CommPortContract, AFailedOpenLeavesThePortClosedUntilTheDeviceIsBack)
{
    const struct {
        const char* what;
        void (*breakIt)(TypeParam&);
        void (*repair)(TypeParam&);
        int number;
    } cases[] = {
        // Gone after its selection, so that only the open meets it.
        {"device gone", [](TypeParam& d) { d.removeDevice(1); }, [](TypeParam& d) { d.provideDevice(1); },
         ErrorNumber::PortNotPresent},
        {"device refuses", [](TypeParam& d) { d.breakOpen(); }, [](TypeParam& d) { d.repairOpen(); },
         ErrorNumber::PortOpenFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeParam d;
        CommPort& port = d.port();
        c.breakIt(d);
        QString reason;
        EXPECT_EQ(this->errorOf([&] { port.setPortOpen(true); }, &reason), c.number);
        if (c.number == ErrorNumber::PortNotPresent) {
            EXPECT_EQ(reason, d.missingDeviceReason(1));
        }
        EXPECT_FALSE(port.portOpen());
        EXPECT_EQ(this->errorOf([&] { port.output("AV?"); }), PortNotOpen);
        c.repair(d);
        port.setPortOpen(true);
        EXPECT_TRUE(port.portOpen());
        port.output("AV?");
        EXPECT_EQ(d.written(3), QByteArray("AV?"));
    }
}

TYPED_TEST(CommPortContract, TheLinksSetUpIsAcceptedOpenOrClosed)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "set up while open" : "set up while closed");
        TypeParam d;
        CommPort& port = d.port();
        port.setPortOpen(open);
        port.setSettings(QStringLiteral("19200,N,8,1"));
        port.setNullDiscard(false);
        port.setInBufferSize(32000);
        port.clearInBuffer();
        port.setInputLen(0);
        port.setHandshaking(2);
        port.setInputMode(1);
        port.setOutBufferSize(516);
        port.setPortOpen(true);
        port.output("AP?");
        EXPECT_EQ(d.written(3), QByteArray("AP?"));
        const QByteArray reply = QByteArray("@P") + everyByte(512);
        d.arrive(reply);
        EXPECT_EQ(port.waitForCount(514, d.clock().monotonicMs() + LongMs), 514);
        EXPECT_EQ(port.input(), reply);   // zero bytes kept: null discard is off
    }
}

}  // namespace
