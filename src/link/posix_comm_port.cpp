#include "link/posix_comm_port.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <utility>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "common/clock.h"
#include "common/reporting.h"

namespace {

constexpr int ReadChunk = 4096;

speed_t speedFor(int baud)
{
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

int clampPollMs(qint64 ms)
{
    if (ms <= 0)
        return 0;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

qint64 monotonicNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

AppError notOpen()
{
    return AppError::numbered(ErrorNumber::PortNotOpen);
}

// A call on the device at `path` failed with `err`. A device that is not there, or no longer is
// (the call failed for want of it, its path has gone since, or it hung up under the open port:
// a pulled adapter, whatever its name leads to by now), is said as such, with the path and the
// system's reason in brackets; any other failure is `otherwise`.
AppError failureAt(const char* path, int err, AppError otherwise, bool hungUp = false)
{
    int reason = err;
    if (portErrorNumberOfErrno(reason, 0) != ErrorNumber::PortNotPresent) {
        const int pathGone = ::access(path, F_OK) == 0 ? 0 : errno;
        if (portErrorNumberOfErrno(pathGone, 0) == ErrorNumber::PortNotPresent)
            reason = pathGone;
        else if (!hungUp)
            return otherwise;
    }
    return AppError::numbered(ErrorNumber::PortNotPresent,
                              QFile::decodeName(path) + QStringLiteral(": ")
                                  + QString::fromLocal8Bit(std::strerror(reason)));
}

// The open device has hung up: its adapter was pulled (or the far end of a pty closed). The
// line is set up without modem control (CLOCAL), so a lost carrier does not hang it up.
bool hungUp(int fd)
{
    pollfd p{fd, 0, 0};
    return fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

// The same for a failure whose own number `number` is described like that too.
AppError failureAt(const char* path, int err, int number)
{
    return failureAt(path, err,
                     AppError::numbered(number, QFile::decodeName(path) + QStringLiteral(": ")
                                                    + QString::fromLocal8Bit(std::strerror(err))));
}

}  // namespace

bool parseLineSettings(const QString& text, LineSettings* out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    LineSettings s;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || speedFor(s.baud) == B0)
        return false;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity != QLatin1String("N") && parity != QLatin1String("E") && parity != QLatin1String("O"))
        return false;
    s.parity = parity.at(0).toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return false;
    s.stopBits = parts[3].trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2))
        return false;
    if (out)
        *out = s;
    return true;
}

PosixCommPort::PosixCommPort(Clock& clock) : clock_(clock)
{
    parseLineSettings(settingsText_, &line_);
}

PosixCommPort::~PosixCommPort()
{
    if (fd_ >= 0)
        ::close(fd_);
    dropKeptDevice();
}

void PosixCommPort::setCommPort(int digit)
{
    if (digit < 1 || digit > 99)
        throw AppError::numbered(ErrorNumber::InvalidPortNumber);
    // A port whose device does not exist is refused here, as the port set-up expects, so that
    // it can fall back to the other port.
    const QByteArray path = QFile::encodeName(commDevicePath(digit));
    if (::access(path.constData(), F_OK) != 0)
        throw failureAt(path.constData(), errno, ErrorNumber::InvalidPortNumber);
    digit_ = digit;
}

void PosixCommPort::setSettings(const QString& settings)
{
    LineSettings parsed;
    if (!parseLineSettings(settings, &parsed))
        throw AppError::numbered(ErrorNumber::InvalidPropertyValue);
    settingsText_ = settings;
    line_ = parsed;
    keptLineStale_ = true;
    if (fd_ >= 0)
        applyLineSettings(openNative_.constData());
}

void PosixCommPort::setHandshaking(int mode)
{
    if (mode < 0 || mode > 3)
        throw AppError::numbered(ErrorNumber::InvalidPropertyValue);
    handshaking_ = mode;
    keptLineStale_ = true;
    if (fd_ >= 0)
        applyLineSettings(openNative_.constData());
}

void PosixCommPort::setInBufferSize(int bytes)
{
    if (bytes <= 0)
        throw AppError::numbered(ErrorNumber::InvalidPropertyValue);
    inBufferSize_ = bytes;
}

void PosixCommPort::setPortOpen(bool open)
{
    if (open == (fd_ >= 0))
        return;
    hangUpErrno_ = 0;
    if (!open) {
        // Closing discards what was received, as the port control does. The device is kept
        // for the next open.
        dropKeptDevice();
        keptFd_ = fd_;
        keptPath_ = std::move(openNative_);
        keptOpenPath_ = std::move(openPath_);
        keptHardwareFlow_ = hardwareFlowActive_;
        keptLineStale_ = false;
        fd_ = -1;
        rx_.clear();
        openNative_.clear();
        openPath_.clear();
        hardwareFlowActive_ = false;
        return;
    }
    const CommDeviceName name(digit_);
    if (takeKeptDevice(name.c_str()))
        return;
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw failureAt(name.c_str(), errno, ErrorNumber::PortOpenFailed);
    fd_ = fd;
    try {
        applyLineSettings(name.c_str());
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    openNative_ = QByteArray(name.c_str());
    openPath_ = QFile::decodeName(openNative_);
    // The port opens with an empty receive buffer: bytes the device still holds from before
    // (a reply that came after its wait had ended) are not part of the next reply.
    flushInput(fd_);
}

bool PosixCommPort::takeKeptDevice(const char* path)
{
    if (keptFd_ < 0)
        return false;
    // Only the device kept for the same name is taken again, and only while it still works:
    // a pulled adapter or a pty whose other side closed is hung up, and the flush that empties
    // its receive buffer (as an open does) fails on it. It is then opened anew.
    if (keptPath_ != path || !flushInput(keptFd_)) {
        dropKeptDevice();
        return false;
    }
    fd_ = keptFd_;
    keptFd_ = -1;
    hardwareFlowActive_ = keptHardwareFlow_;
    if (keptLineStale_) {
        try {
            applyLineSettings(keptPath_.constData());
        } catch (...) {
            ::close(fd_);
            fd_ = -1;
            dropKeptDevice();
            throw;
        }
    }
    openNative_ = std::move(keptPath_);
    openPath_ = std::move(keptOpenPath_);
    keptPath_.clear();
    keptOpenPath_.clear();
    return true;
}

void PosixCommPort::dropKeptDevice()
{
    if (keptFd_ >= 0)
        ::close(keptFd_);
    keptFd_ = -1;
    keptPath_.clear();
    keptOpenPath_.clear();
}

void PosixCommPort::applyLineSettings(const char* path)
{
    const auto failed = [this, path](int err) {
        return failureAt(path, err, AppError::fromErrno(err, ErrorNumber::PortOpenFailed), hungUp(fd_));
    };
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        throw failed(errno);
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (line_.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
    }
    if (line_.parity == 'E')
        tio.c_cflag |= PARENB;
    else if (line_.parity == 'O')
        tio.c_cflag |= PARENB | PARODD;
    if (line_.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (handshaking_ == 1 || handshaking_ == 3)
        tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = speedFor(line_.baud);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);

    const bool wantRtsCts = handshaking_ == 2 || handshaking_ == 3;
    hardwareFlowActive_ = false;
    if (wantRtsCts) {
        termios withFlow = tio;
        withFlow.c_cflag |= CRTSCTS;
        if (::tcsetattr(fd_, TCSANOW, &withFlow) == 0) {
            termios actual{};
            if (::tcgetattr(fd_, &actual) == 0 && (actual.c_cflag & CRTSCTS))
                hardwareFlowActive_ = true;
            return;  // a device that drops the flag (a pty) runs without it
        }
        // Refused outright: fall back to no hardware handshake.
    }
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        throw failed(errno);
}

qint64 PosixCommPort::drain()
{
    qint64 total = 0;
    if (fd_ < 0)
        return total;
    char chunk[ReadChunk];
    while (rx_.size() < inBufferSize_) {
        const qsizetype room = inBufferSize_ - rx_.size();
        const size_t want = static_cast<size_t>(room < ReadChunk ? room : ReadChunk);
        const ssize_t n = ::read(fd_, chunk, want);
        if (n > 0) {
            total += n;
            readSinceMark_ += quint64(n);
            if (nullDiscard_) {
                for (ssize_t i = 0; i < n; ++i)
                    if (chunk[i] != 0)
                        rx_.append(chunk[i]);
            } else {
                rx_.append(chunk, static_cast<qsizetype>(n));
            }
            if (size_t(n) < want)
                break;   // a terminal hands over all it holds: a short read has emptied it
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A device that has hung up (an adapter pulled, a pty without master) fails its reads,
        // or reads nothing with the hang-up flagged.
        if (n < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV)) {
            hangUpErrno_ = errno;
        } else if (n == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)))
                hangUpErrno_ = EIO;
        }
        break;  // nothing more (EAGAIN), end of file or a device error
    }
    return total;
}

int PosixCommPort::inBufferCount()
{
    drain();
    // A device pulled under the open port: said as gone.
    if (hangUpErrno_ != 0)
        throw failureAt(openNative_.constData(), hangUpErrno_,
                        AppError::fromErrno(hangUpErrno_, ErrorNumber::DeviceIo), hungUp(fd_));
    return static_cast<int>(rx_.size());
}

void PosixCommPort::clearInBuffer()
{
    rx_.clear();
    if (fd_ >= 0)
        flushInput(fd_);
}

bool PosixCommPort::flushInput(int fd)
{
    if (!peer_)
        return ::tcflush(fd, TCIFLUSH) == 0;
    // Against a line peer the pending bytes are read and dropped rather than flushed: a flush
    // would lose them uncounted, and the line would never be seen to settle.
    char chunk[ReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            readSinceMark_ += quint64(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // A hung-up device fails every terminal request, as it fails the flush.
    termios tio{};
    return ::tcgetattr(fd, &tio) == 0;
}

void PosixCommPort::output(const QByteArray& bytes)
{
    if (fd_ < 0)
        throw notOpen();
    if (peer_)
        markPeer();   // before writing: the peer may read the bytes at once
    // A line held up by the handshake may delay the output, but not for ever: allow the
    // transfer time of the bytes at the line speed plus two seconds.
    const qint64 allowMs = 2000 + static_cast<qint64>(bytes.size()) * 10 * 1000 / line_.baud;
    // A device pulled under the open port fails the write: said as gone.
    const auto failed = [this](int err) {
        return failureAt(openNative_.constData(), err, AppError::fromErrno(err, ErrorNumber::DeviceIo),
                         hungUp(fd_));
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + written,
                                  static_cast<size_t>(bytes.size() - written));
        if (n > 0) {
            written += n;
            peerReadExpected_ += quint64(n);   // only what reached the line
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw failed(errno);
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, static_cast<int>(allowMs));
        if (r == 0)
            throw AppError::fromErrno(ETIMEDOUT, ErrorNumber::DeviceIo);
        if (r < 0 && errno != EINTR)
            throw failed(errno);
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL)))
            throw failed(EIO);
    }
    lastOutputNs_ = monotonicNs();
}

QByteArray PosixCommPort::input()
{
    if (fd_ < 0)
        throw notOpen();
    // With InputLen bytes already held the result is those bytes, whatever else has come.
    if (inputLen_ == 0 || rx_.size() < inputLen_)
        drain();
    if (inputLen_ == 0 || inputLen_ >= rx_.size()) {
        QByteArray all;
        all.swap(rx_);
        return all;
    }
    QByteArray head = rx_.left(inputLen_);
    rx_.remove(0, inputLen_);
    return head;
}

int PosixCommPort::waitForCount(int count, qint64 deadlineMs)
{
    wakeups_ = 0;
    if (peer_ && clock_.isManual())
        return waitInVirtualTime(count, deadlineMs);
    drain();
    // A device that has hung up sends nothing more: the wait ends at once, so that the caller
    // says the device gone while it is.
    if (hangUpErrno_ != 0)
        return static_cast<int>(rx_.size());
    if (rx_.size() < count && fd_ >= 0 && lastOutputNs_ > 0) {
        // The reply to the request just written cannot be complete before its bytes have
        // crossed the line: sleep until the last of them is due, then look once.
        const qint64 dueNs = lastOutputNs_ + qint64(std::min<qsizetype>(count, inBufferSize_)) * byteTimeUs() * 1000;
        const qint64 leftNs = (deadlineMs - clock_.monotonicMs()) * 1000000;
        const qint64 sleepNs = std::min(dueNs - monotonicNs(), leftNs);
        if (sleepNs > 0) {
            timespec ts{static_cast<time_t>(sleepNs / 1000000000), static_cast<long>(sleepNs % 1000000000)};
            ::nanosleep(&ts, nullptr);
            ++wakeups_;
        }
    }
    // Then only stragglers: a poll for new bytes, and a sleep for those still on the line.
    for (;;) {
        drain();
        if (rx_.size() >= count || fd_ < 0 || hangUpErrno_ != 0)
            return static_cast<int>(rx_.size());
        const qint64 remaining = deadlineMs - clock_.monotonicMs();
        if (remaining <= 0)
            return static_cast<int>(rx_.size());
        if (rx_.size() >= inBufferSize_) {
            // The buffer is full: no more can arrive before the caller takes some.
            ::poll(nullptr, 0, clampPollMs(remaining));
            return static_cast<int>(rx_.size());
        }
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, clampPollMs(remaining));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            // The full remaining time has passed (also when the clock is held by a test).
            drain();
            return static_cast<int>(rx_.size());
        }
        if (drain() == 0) {
            // Woken without data: a hang-up (the wait ends now, see above) or an error. Nothing
            // can arrive, so sleep out the wait rather than spin on the event.
            if (hangUpErrno_ == 0)
                ::poll(nullptr, 0, clampPollMs(deadlineMs - clock_.monotonicMs()));
            drain();
            return static_cast<int>(rx_.size());
        }
        ++wakeups_;
        sleepForMissingBytes(count, deadlineMs);
    }
}

void PosixCommPort::setLinePeer(LinePeer* peer)
{
    peer_ = peer;
    settledLook_.reset();
    if (peer_)
        markPeer();
}

void PosixCommPort::markPeer()
{
    drain();
    peerReadExpected_ = peer_->bytesRead();
    peerWrittenAtMark_ = peer_->bytesWritten();
    readSinceMark_ = 0;
}

bool PosixCommPort::lineSettled()
{
    if (!peer_ || !peer_->present())
        return true;
    // In this order: a peer that has read our bytes is busy until its answer is written.
    if (peer_->bytesRead() < peerReadExpected_ || !peer_->idle())
        return false;
    const quint64 written = peer_->bytesWritten();
    drain();
    // A full receive buffer takes nothing more until the program takes some.
    return fd_ < 0 || rx_.size() >= inBufferSize_ || written - peerWrittenAtMark_ <= readSinceMark_;
}

void PosixCommPort::awaitLineChange(qint64 timeoutUs)
{
    if (timeoutUs <= 0)
        return;
    // What waits already is taken first: the device then wakes the wait only for more.
    drain();
    const qint64 endNs = monotonicNs() + timeoutUs * 1000;
    pollfd p[2];
    nfds_t n = 0;
    const int peerFd = peer_ ? peer_->changeFd() : -1;
    if (peerFd >= 0)
        p[n++] = {peerFd, POLLIN, 0};
    // The device while it can take more and has not hung up (a hung-up one is always ready).
    if (fd_ >= 0 && rx_.size() < inBufferSize_ && hangUpErrno_ == 0)
        p[n++] = {fd_, POLLIN, 0};
    for (;;) {
        const qint64 leftNs = endNs - monotonicNs();
        if (leftNs <= 0)
            return;
        timespec ts{static_cast<time_t>(leftNs / 1000000000), static_cast<long>(leftNs % 1000000000)};
        const int r = ::ppoll(p, n, &ts, nullptr);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return;
        if (peerFd >= 0 && (p[0].revents & POLLIN)) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t k = ::read(peerFd, &count, sizeof count);
            return;
        }
        const pollfd& device = p[n - 1];
        if (device.fd == fd_ && (device.revents & POLLIN))
            return;
        // The device reports a hang-up or an error: only the peer can change anything now.
        if (device.fd != fd_ || n == 1)
            return;
        --n;
    }
}

PosixCommPort::LineLook PosixCommPort::lineLook() const
{
    LineLook look;
    look.peerRead = peer_->bytesRead();
    look.peerWritten = peer_->bytesWritten();
    look.peerChanges = peer_->changes();
    look.readExpected = peerReadExpected_;
    look.writtenAtMark = peerWrittenAtMark_;
    look.readSinceMark = readSinceMark_;
    look.fd = fd_;
    return look;
}

bool PosixCommPort::lineSettledThrough(qint64 momentUs)
{
    // A look of an earlier call counts only when the peer would have said that it stirred.
    bool carryOver = linePeerSaysChanges();
    for (;;) {
        if (!lineSettled()) {
            settledLook_.reset();
            return false;
        }
        if (!peer_)
            return true;
        const LineLook look = lineLook();
        const qint64 now = monotonicNs();
        if (!carryOver || !settledLook_ || !(*settledLook_ == look)) {
            settledLook_ = look;
            settledSinceNs_ = now;
        }
        carryOver = true;
        const qint64 leftNs = settledSinceNs_ + momentUs * 1000 - now;
        if (leftNs <= 0)
            return true;
        awaitLineChange((leftNs + 999) / 1000);
    }
}

int PosixCommPort::waitInVirtualTime(int count, qint64 deadlineMs)
{
    // Bound in real time, for a peer that never settles.
    constexpr int SettleLimitMs = 5000;
    // How long the line must stay settled before nothing more is taken to come (real time).
    constexpr qint64 SettledForUs = 1000;
    // The longest sleep between two looks: for a peer that cannot say when it changes, and
    // one that can (a look now and then all the same).
    constexpr qint64 LookAgainUs = 1000;
    constexpr qint64 LookAgainWithNoticeUs = 10000;
    const qint64 realStart = QDateTime::currentMSecsSinceEpoch();
    for (;;) {
        drain();
        // A device that has hung up ends the wait at once, as in real time.
        if (rx_.size() >= count || fd_ < 0 || hangUpErrno_ != 0 || clock_.monotonicMs() >= deadlineMs)
            return static_cast<int>(rx_.size());
        // Settled through a moment: bytes still passing through the pty are not missed.
        if (rx_.size() >= inBufferSize_ || lineSettledThrough(SettledForUs)
            || QDateTime::currentMSecsSinceEpoch() - realStart > SettleLimitMs) {
            // The look at the line may have taken the rest of the reply, or found the device
            // hung up (a peer that went away).
            drain();
            if (rx_.size() >= count || hangUpErrno_ != 0)
                return static_cast<int>(rx_.size());
            // Nothing more comes before the deadline: the wait runs out.
            clock_.setMonotonicMs(deadlineMs);
            // A peer that is away is told the time has passed: a device put back meanwhile is
            // there when the wait ends. One that is there is not woken here: what it sends paced
            // on the clock would race the wait's end.
            if (!peer_->present())
                peer_->clockMoved();
            drain();
            return static_cast<int>(rx_.size());
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && !(p.revents & POLLIN)) {
            // An error without data: nothing can arrive; a hang-up ends the wait at once.
            drain();
            if (hangUpErrno_ == 0)
                clock_.setMonotonicMs(deadlineMs);
            return static_cast<int>(rx_.size());
        }
        // Until bytes arrive or the peer has moved on.
        awaitLineChange(linePeerSaysChanges() ? LookAgainWithNoticeUs : LookAgainUs);
    }
}

qint64 PosixCommPort::byteTimeUs() const
{
    const int bits = 1 + line_.dataBits + (line_.parity == 'N' ? 0 : 1) + line_.stopBits;
    return (qint64(bits) * 1000000 + line_.baud - 1) / line_.baud;
}

void PosixCommPort::sleepForMissingBytes(int count, qint64 deadlineMs)
{
    // At the line's speed the bytes still missing cannot all be here before their transfer
    // time: sleep until the last of them is about due rather than wake for every byte.
    const qsizetype target = std::min<qsizetype>(count, inBufferSize_);
    const qint64 missing = target - rx_.size();
    if (missing <= 1)
        return;
    qint64 us = (missing - 1) * byteTimeUs();
    const qint64 leftUs = (deadlineMs - clock_.monotonicMs()) * 1000;
    us = std::min(us, leftUs);
    if (us <= 0)
        return;
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    ::nanosleep(&ts, nullptr);
}
