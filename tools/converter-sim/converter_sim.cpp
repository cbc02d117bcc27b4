#include "converter_sim.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <stdexcept>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QFile>

#include "sim_rides.h"

namespace sim {

namespace {

constexpr qint64 IncompleteCommandMs = 2000;   // a partial command older than this is dropped
constexpr int WriteStallGiveUpMs = 2000;       // nobody reads the pty: drop the rest of a reply

std::int64_t monoNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void makeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B19200);
    ::cfsetospeed(&tio, B19200);
    ::tcsetattr(fd, TCSANOW, &tio);
}

bool isKnownCommand(const QByteArray& c)
{
    static const char* const known[] = {"AV?", "Av?", "AZ?", "AY?", "AP?", "AZA", "AEA", "AEB", "AEC"};
    for (const char* k : known)
        if (c == k)
            return true;
    return false;
}

QString printable(const QByteArray& bytes)
{
    QString out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 32 && b < 127)
            out += QLatin1Char(ch);
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

}  // namespace

namespace {

// A few entries so a fresh simulator has a log to show.
QList<EventEntry> defaultEventLog() { return sampleEventLog(3); }

}  // namespace

ConverterSim::ConverterSim() : image_(defaultParameterImage()), eventLog_(defaultEventLog())
{
    if (::pipe2(clockFds_, O_NONBLOCK | O_CLOEXEC) != 0)
        clockFds_[0] = clockFds_[1] = -1;
}

ConverterSim::~ConverterSim()
{
    stop();
    for (int fd : clockFds_)
        if (fd >= 0)
            ::close(fd);
}

void ConverterSim::clockMoved() const
{
    // Only a reply that waits for the clock listens; it is woken at once instead of at its
    // next look.
    if (waitingOnClock_ && clockFds_[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(clockFds_[1], &b, 1);
    }
}

void ConverterSim::start()
{
    if (running_)
        return;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        throw std::runtime_error(std::string("posix_openpt: ") + std::strerror(errno));
    char name[256] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        const int err = errno;
        ::close(master);
        throw std::runtime_error(std::string("pty set-up: ") + std::strerror(err));
    }
    // Our own slave descriptor stays open, so the master never sees a hang-up when the program
    // closes the port between requests.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        const int err = errno;
        ::close(master);
        throw std::runtime_error(std::string("open ") + name + ": " + std::strerror(err));
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(slave);
        ::close(master);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(err));
    }
    makeRaw(slave);
    makeRaw(master);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    QString linkPath;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        linkPath = linkPath_;
    }
    if (!linkPath.isEmpty()) {
        // Made beside the final name and renamed over it, so the name never points nowhere
        // while it changes.
        const QByteArray target = QFile::encodeName(linkPath);
        const QByteArray temp = target + ".new";
        ::unlink(temp.constData());
        if (::symlink(name, temp.constData()) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            for (int fd : {slave, master, wake[0], wake[1]})
                ::close(fd);
            throw std::runtime_error(std::string("link ") + target.constData() + ": " + std::strerror(err));
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        masterFd_ = master;
        slaveFd_ = slave;
        wakeFds_[0] = wake[0];
        wakeFds_[1] = wake[1];
        slavePath_ = QString::fromLocal8Bit(name);
        if (startNs_ == 0)
            startNs_ = clockNs();   // command times count from the first start
    }
    running_ = true;
    thread_ = std::thread([this] { readerLoop(); });
}

void ConverterSim::stop()
{
    if (!running_.exchange(false))
        return;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds_[1], &b, 1);
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!linkPath_.isEmpty())
        ::unlink(QFile::encodeName(linkPath_).constData());
    for (int* fd : {&masterFd_, &slaveFd_, &wakeFds_[0], &wakeFds_[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void ConverterSim::setDeviceLink(const QString& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    linkPath_ = path;
}

QString ConverterSim::deviceLink() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return linkPath_;
}

QString ConverterSim::slavePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return slavePath_;
}

std::int64_t ConverterSim::clockNs() const
{
    std::lock_guard<std::mutex> l(timeMutex_);
    if (!timeSource_)
        return monoNs();
    return timeSource_() * 1000000 + timeOffsetNs_;
}

void ConverterSim::setTimeSource(std::function<qint64()> monotonicMs)
{
    const std::int64_t before = clockNs();
    std::lock_guard<std::mutex> l(timeMutex_);
    timeSource_ = std::move(monotonicMs);
    timeOffsetNs_ = timeSource_ ? before - timeSource_() * 1000000 : 0;
}

bool ConverterSim::idle() const
{
    if (!running_)
        return true;
    // In this order: the reader marks itself busy before it takes the waiting bytes.
    int waiting = 0;
    if (::ioctl(masterFd_, FIONREAD, &waiting) == 0 && waiting > 0)
        return false;
    // A reply that waits for the clock to move on leaves the line as it is until then.
    const bool waitsForClock = waitingOnClock_ && clockNs() < clockWaitNs_;
    if (busy_ && !writeBlocked_ && !waitsForClock)
        return false;
    // A ring that has come due is sent when the reader next wakes.
    const qint64 now = nowMs();
    std::lock_guard<std::mutex> l(mutex_);
    return !modem_ || !modem_->ringIsDue(now);
}

qint64 ConverterSim::nowMs() const
{
    return (clockNs() - startNs_) / 1000000;
}

// --- settings and state accessors ---------------------------------------------------------

void ConverterSim::setPacing(bool on) { std::lock_guard<std::mutex> l(mutex_); pacing_ = on; }
bool ConverterSim::pacing() const { std::lock_guard<std::mutex> l(mutex_); return pacing_; }
void ConverterSim::setByteTimeUs(int us) { std::lock_guard<std::mutex> l(mutex_); byteTimeUs_ = us < 0 ? 0 : us; }
void ConverterSim::setFaults(const Faults& f)
{
    std::lock_guard<std::mutex> l(mutex_);
    faults_ = f;
    faultsEndNs_ = f.forMs >= 0 ? clockNs() + static_cast<std::int64_t>(f.forMs) * 1000000 : -1;
}

void ConverterSim::setClockPace(const QStringList& commands, int byteUs)
{
    std::lock_guard<std::mutex> l(mutex_);
    clockPaced_ = commands;
    clockPaceUs_ = byteUs;
}

Faults ConverterSim::faults() const
{
    std::lock_guard<std::mutex> l(mutex_);
    if (faultsEndNs_ >= 0 && clockNs() >= faultsEndNs_)
        return Faults{};
    return faults_;
}

QList<ReceivedCommand> ConverterSim::commandLog() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return log_;
}

QStringList ConverterSim::commands() const
{
    std::lock_guard<std::mutex> l(mutex_);
    QStringList out;
    for (const ReceivedCommand& c : log_)
        out << c.text;
    return out;
}

void ConverterSim::clearCommands()
{
    std::lock_guard<std::mutex> l(mutex_);
    log_.clear();
}

bool ConverterSim::waitForCommandCount(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l(mutex_);
    return commandsChanged_.wait_for(l, std::chrono::milliseconds(timeoutMs),
                                     [&] { return log_.size() >= count; });
}

void ConverterSim::setCommandObserver(std::function<void(const ReceivedCommand&)> observer)
{
    std::lock_guard<std::mutex> l(mutex_);
    observer_ = std::move(observer);
}

QByteArray ConverterSim::image() const { std::lock_guard<std::mutex> l(mutex_); return image_; }
void ConverterSim::setImage(const QByteArray& image) { std::lock_guard<std::mutex> l(mutex_); image_ = image; }
std::uint8_t ConverterSim::transferCounter() const { std::lock_guard<std::mutex> l(mutex_); return transferCounter_; }
void ConverterSim::setTransferCounter(std::uint8_t c) { std::lock_guard<std::mutex> l(mutex_); transferCounter_ = c; }
QByteArray ConverterSim::lastWriteFrame() const { std::lock_guard<std::mutex> l(mutex_); return lastWriteFrame_; }
int ConverterSim::storedWriteCount() const { std::lock_guard<std::mutex> l(mutex_); return storedWrites_; }
LiveState ConverterSim::liveState() const { std::lock_guard<std::mutex> l(mutex_); return live_; }
void ConverterSim::setLiveState(const LiveState& s) { std::lock_guard<std::mutex> l(mutex_); live_ = s; }

void ConverterSim::setTravelPhase(std::uint8_t phase)
{
    std::lock_guard<std::mutex> l(mutex_);
    live_.travelPhase = phase;
}

void ConverterSim::setTripRunning(bool running)
{
    std::lock_guard<std::mutex> l(mutex_);
    tripStartMs_.reset();
    live_.travelPhase = running ? 48 : 0;
    live_.speedActual = running ? 1000 : 0;
    live_.speedSet = running ? 1000 : 0;
    live_.motorSpeed = running ? 1440 : 0;
}

StatusInfo ConverterSim::statusInfo() const { std::lock_guard<std::mutex> l(mutex_); return status_; }
void ConverterSim::setStatusInfo(const StatusInfo& info)
{
    std::lock_guard<std::mutex> l(mutex_);
    status_ = info;
    statusSet_ = info;
}

void ConverterSim::setReportedSampleCount(std::optional<int> c) { std::lock_guard<std::mutex> l(mutex_); reportedSamples_ = c; }
QList<QByteArray> ConverterSim::tripSamples() const { std::lock_guard<std::mutex> l(mutex_); return tripSamples_; }

void ConverterSim::setTripSamples(const QList<QByteArray>& s)
{
    std::lock_guard<std::mutex> l(mutex_);
    tripSamples_ = s;
    tripRide_ = ProfileRide;
}

QList<EventEntry> ConverterSim::eventLog() const { std::lock_guard<std::mutex> l(mutex_); return eventLog_; }

void ConverterSim::setEventLog(const QList<EventEntry>& log)
{
    std::lock_guard<std::mutex> l(mutex_);
    eventLog_ = log.mid(qMax<qsizetype>(0, log.size() - MaxEventRecords));
}

void ConverterSim::setEventCount(int count) { setEventLog(sampleEventLog(count)); }

void ConverterSim::addEvent(const EventEntry& e)
{
    std::lock_guard<std::mutex> l(mutex_);
    eventLog_.append(e);
    while (eventLog_.size() > MaxEventRecords)
        eventLog_.removeFirst();
}

void ConverterSim::setIdentification(const QByteArray& ident4) { std::lock_guard<std::mutex> l(mutex_); ident_ = ident4; }

void ConverterSim::setVersionTexts(const QByteArray& text1, const QByteArray& text2)
{
    std::lock_guard<std::mutex> l(mutex_);
    version1_ = text1;
    version2_ = text2;
}

void ConverterSim::startScriptedTrip(qint64 lengthMs, int samples, TripKind kind)
{
    std::lock_guard<std::mutex> l(mutex_);
    // A trip that is over by now has stored its recording, even if nobody asked meanwhile.
    advanceScriptLocked(nowMs());
    tripStartMs_ = nowMs();
    tripLengthMs_ = lengthMs;
    tripSampleTarget_ = samples;
    tripKind_ = kind;
    live_ = scriptedTripState(0, lengthMs, kind);
}

void ConverterSim::advanceScriptLocked(qint64 now)
{
    if (!tripStartMs_)
        return;
    const qint64 into = now - *tripStartMs_;
    if (into < tripLengthMs_) {
        live_ = scriptedTripState(into, tripLengthMs_, tripKind_);
        return;
    }
    // The trip is over: it is the next ride, its recording is stored and the drive stands.
    ++rides_;
    tripRide_ = identicalRides_ ? ProfileRide : rides_;
    tripSamples_ = scriptedTripSamples(tripSampleTarget_, tripLengthMs_, tripKind_, tripRide_);
    live_ = LiveState{};
    status_ = rideOutcome(statusSet_, tripLengthMs_, tripRide_);
    status_.tooShortBits = tooShortBits(image_, status_.minBrakingDistance);
    tripStartMs_.reset();
}

void ConverterSim::setIdenticalRides(bool on) { std::lock_guard<std::mutex> l(mutex_); identicalRides_ = on; }
bool ConverterSim::identicalRides() const { std::lock_guard<std::mutex> l(mutex_); return identicalRides_; }
int ConverterSim::rides() const { std::lock_guard<std::mutex> l(mutex_); return rides_; }
int ConverterSim::tripRide() const { std::lock_guard<std::mutex> l(mutex_); return tripRide_; }

int ConverterSim::nextRide() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return identicalRides_ ? ProfileRide : rides_ + 1;
}

// --- modem persona ------------------------------------------------------------------------

void ConverterSim::setModemPersona(bool on, int ringIntervalMs)
{
    std::lock_guard<std::mutex> l(mutex_);
    modem_ = on ? std::make_unique<ModemPersona>(ringIntervalMs, running_ ? nowMs() : 0) : nullptr;
}

bool ConverterSim::modemPersona() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return modem_ && !modem_->hungUp();
}

bool ConverterSim::modemConnected() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return modem_ && modem_->connected();
}

// Bytes from the line pass the modem first (when on); returns what reaches the converter.
QByteArray ConverterSim::throughModem(const QByteArray& bytes)
{
    ModemPersona::Output out;
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (!modem_)
            return bytes;
        out = modem_->feed(bytes);
        if (modem_->hungUp())
            modem_.reset();
    }
    for (const QString& c : out.commands)
        logCommand(QStringLiteral("modem ") + c, c.toLatin1());
    if (!out.toLine.isEmpty())
        sendReply(out.toLine, Faults{}, monoNs());
    return out.toConverter;
}

void ConverterSim::modemRing()
{
    QByteArray ring;
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (modem_)
            ring = modem_->ringDue(nowMs());
    }
    if (!ring.isEmpty())
        sendReply(ring, Faults{}, monoNs());
}

// --- replies ----------------------------------------------------------------------------

QByteArray ConverterSim::replyFor(const QByteArray& command)
{
    std::lock_guard<std::mutex> l(mutex_);
    advanceScriptLocked(nowMs());
    return buildReply(command);
}

QByteArray ConverterSim::buildReply(const QByteArray& command)
{
    if (command == "AV?")
        return identReply(ident_);
    if (command == "Av?")
        return versionReply(version1_, version2_);
    if (command == "AZ?")
        return stateRecord(live_);
    if (command == "AY?") {
        const int samples = reportedSamples_ ? *reportedSamples_ : static_cast<int>(tripSamples_.size());
        return statusRecord(status_, transferCounter_, static_cast<std::uint16_t>(samples));
    }
    if (command == "AP?")
        return paramReadReply(image_);
    if (command == "AZA")
        return tripRecord(tripSamples_);
    if (command == "AEA")
        return eventLogReply(eventLog_, 0, eventBlockLayout(version1_));
    if (command == "AEB")
        return eventLogReply(eventLog_, EventLogRestRecords, eventBlockLayout(version1_));
    return {};
}

QByteArray ConverterSim::applyFaults(QByteArray reply, const QByteArray& command, const Faults& f) const
{
    if (f.wrongIdent && command == "AV?" && reply.size() >= 6)
        reply.replace(2, 4, "NXR4");
    if (f.wrongHeader && reply.size() >= 2) {
        const char c = reply[1];
        reply[1] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32)
                   : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : '#';
    }
    if (f.badSum) {
        if (command == "AY?" && reply.size() > StatusCheckByte)
            reply[StatusCheckByte] = static_cast<char>(reply[StatusCheckByte] + 1);
        else if (command == "AP?" && reply.size() > 2 + ImageCheckByte)
            reply[2 + ImageCheckByte] = static_cast<char>(reply[2 + ImageCheckByte] + 1);
    }
    if (f.truncateBy > 0)
        reply.chop(qMin<qsizetype>(f.truncateBy, reply.size()));
    if (f.extendBy > 0)
        reply.append(QByteArray(f.extendBy, '\x55'));
    if (f.strayBefore > 0)
        reply.prepend(QByteArray(f.strayBefore, '\xAA'));
    return reply;
}

bool ConverterSim::sleepUntil(std::int64_t deadlineNs)
{
    for (;;) {
        const std::int64_t left = deadlineNs - monoNs();
        if (left <= 0)
            return running_;
        timespec ts{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        pollfd p{wakeFds_[0], POLLIN, 0};
        const int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r > 0 || !running_)
            return false;
    }
}

bool ConverterSim::waitForClock(std::int64_t deadlineNs)
{
    clockWaitNs_ = deadlineNs;
    waitingOnClock_ = true;
    bool go = true;
    while (go && clockNs() < deadlineNs) {
        pollfd p[3] = {{wakeFds_[0], POLLIN, 0}, {masterFd_, POLLIN, 0}, {clockFds_[0], POLLIN, 0}};
        const int r = ::poll(p, 3, 1);
        if (!running_ || (r > 0 && (p[0].revents & POLLIN)))
            go = false;
        else if (r > 0 && (p[1].revents & POLLIN))
            takeInput();   // a command sent meanwhile is answered after this reply
        if (r > 0 && (p[2].revents & POLLIN)) {
            char drop[64];
            while (::read(clockFds_[0], drop, sizeof drop) > 0) {
            }
        }
    }
    waitingOnClock_ = false;
    return go && running_;
}

void ConverterSim::sendReply(const QByteArray& reply, const Faults& f, std::int64_t commandNs)
{
    int byteUs;
    {
        std::lock_guard<std::mutex> l(mutex_);
        byteUs = pacing_ ? byteTimeUs_ : 0;
    }
    if (f.delayMs > 0 && !sleepUntil(monoNs() + static_cast<std::int64_t>(f.delayMs) * 1000000))
        return;
    const QByteArray bytes = f.stallAfter >= 0 ? reply.left(f.stallAfter) : reply;
    if (bytes.isEmpty())
        return;
    // Paced on the wall clock, or on the simulator's own clock.
    const bool onClock = f.clockByteUs > 0;
    const auto now = [this, onClock] { return onClock ? clockNs() : monoNs(); };
    const std::int64_t t0 = now();
    std::int64_t intervalNs = static_cast<std::int64_t>(onClock ? f.clockByteUs : byteUs) * 1000;
    if (f.slowMs > 0 && !onClock) {
        const std::int64_t lastAt = commandNs + static_cast<std::int64_t>(f.slowMs) * 1000000;
        intervalNs = std::max<std::int64_t>(intervalNs, (lastAt - t0) / bytes.size());
    }
    qsizetype sent = 0;
    std::int64_t stalledSince = 0;
    while (sent < bytes.size() && running_) {
        qsizetype due = bytes.size();
        if (intervalNs > 0) {
            due = std::min<qsizetype>(bytes.size(), (now() - t0) / intervalNs + 1);
            if (due <= sent) {
                const std::int64_t next = t0 + sent * intervalNs;
                if (!(onClock ? waitForClock(next) : sleepUntil(next)))
                    return;
                continue;
            }
        }
        // Counted before the write: the program may read the bytes before write() returns.
        const quint64 want = quint64(due - sent);
        bytesWritten_ += want;
        const ssize_t n = ::write(masterFd_, bytes.constData() + sent, static_cast<size_t>(due - sent));
        bytesWritten_ -= want - (n > 0 ? quint64(n) : 0);
        if (n > 0) {
            sent += n;
            stalledSince = 0;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return;
        // The pty is full: nobody reads. Wait a little, then give the reply up.
        if (stalledSince == 0)
            stalledSince = monoNs();
        else if (monoNs() - stalledSince > static_cast<std::int64_t>(WriteStallGiveUpMs) * 1000000)
            return;
        pollfd p[2] = {{masterFd_, POLLOUT, 0}, {wakeFds_[0], POLLIN, 0}};
        writeBlocked_ = true;
        ::poll(p, 2, 50);
        writeBlocked_ = false;
        if (p[1].revents & POLLIN)
            return;
    }
}

// --- input ------------------------------------------------------------------------------

void ConverterSim::logCommand(const QString& text, const QByteArray& raw)
{
    ReceivedCommand c;
    c.msSinceStart = nowMs();
    c.when = QDateTime::currentDateTime();
    c.text = text;
    c.raw = raw;
    std::function<void(const ReceivedCommand&)> observer;
    {
        std::lock_guard<std::mutex> l(mutex_);
        log_.append(c);
        observer = observer_;
    }
    commandsChanged_.notify_all();
    if (observer)
        observer(c);
}

void ConverterSim::acceptWriteFrame(const QByteArray& frame)
{
    const std::uint8_t counter = static_cast<std::uint8_t>(frame[2]);
    const bool serialWrite = frame[3] == '*';
    QByteArray img = frame.mid(4, ImageSize);
    const bool ok = sum8(img) == 0;
    {
        std::lock_guard<std::mutex> l(mutex_);
        lastWriteFrame_ = frame;
        if (ok) {
            // The serial number changes only with a frame marked "*".
            if (!serialWrite && image_.size() == ImageSize) {
                const QByteArray oldSerial = image_.mid(212, 8);
                if (img.mid(212, 8) != oldSerial) {
                    img.replace(212, 8, oldSerial);
                    fixImageCheckByte(img);
                }
            }
            image_ = img;
            transferCounter_ = counter;
            ++storedWrites_;
        }
    }
    logCommand(QStringLiteral("Ap<%1%2> %3")
                   .arg(counter)
                   .arg(serialWrite ? QStringLiteral("*") : QString())
                   .arg(ok ? QStringLiteral("stored") : QStringLiteral("bad sum")),
               frame);
}

void ConverterSim::dispatch(const QByteArray& command)
{
    const std::int64_t commandNs = monoNs();
    const std::int64_t commandClockNs = clockNs();
    Faults f;
    QByteArray reply;
    {
        std::lock_guard<std::mutex> l(mutex_);
        advanceScriptLocked(nowMs());
        if (command == "AEC")
            eventLog_.clear();
        reply = buildReply(command);
        if (faultsEndNs_ >= 0 && commandClockNs >= faultsEndNs_) {
            faults_ = Faults{};   // the window of the faults has passed
            faultsEndNs_ = -1;
        }
        f = faults_;
        const bool applies = !reply.isEmpty()
                             && (f.onlyFor.isEmpty() || f.onlyFor == QLatin1String(command));
        if (!applies)
            f = Faults{};
        else if (faults_.times > 0 && --faults_.times == 0)
            faults_ = Faults{};   // the last command the faults were set for
        if (f.clockByteUs == 0 && clockPaced_.contains(QLatin1String(command)))
            f.clockByteUs = clockPaceUs_;
    }
    logCommand(QString::fromLatin1(command), command);
    if (reply.isEmpty())
        return;
    if (f.silent)
        return;
    sendReply(applyFaults(reply, command, f), f, commandNs);
}

void ConverterSim::handleInput(QByteArray& pending, qint64& pendingSinceMs)
{
    for (;;) {
        // Resynchronise on the next "A".
        const qsizetype start = pending.indexOf('A');
        if (start < 0) {
            if (!pending.isEmpty())
                logCommand(QStringLiteral("? ") + printable(pending), pending);
            pending.clear();
            return;
        }
        if (start > 0) {
            logCommand(QStringLiteral("? ") + printable(pending.left(start)), pending.left(start));
            pending.remove(0, start);
            pendingSinceMs = nowMs();
        }
        if (pending.size() >= 2 && pending[1] == 'p') {
            if (pending.size() < WriteFrameSize)
                return;  // the binary frame is collected whole by its length
            const QByteArray frame = pending.left(WriteFrameSize);
            pending.remove(0, WriteFrameSize);
            pendingSinceMs = nowMs();
            acceptWriteFrame(frame);
            continue;
        }
        if (pending.size() < 3)
            return;
        const QByteArray command = pending.left(3);
        if (!isKnownCommand(command)) {
            logCommand(QStringLiteral("? ") + printable(pending.left(1)), pending.left(1));
            pending.remove(0, 1);
            continue;
        }
        pending.remove(0, 3);
        pendingSinceMs = nowMs();
        dispatch(command);
    }
}

void ConverterSim::takeInput()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd_, buf, sizeof buf);
        if (n > 0) {
            bytesRead_ += quint64(n);
            const QByteArray data = throughModem(QByteArray(buf, n));
            if (pending_.isEmpty() && !data.isEmpty())
                pendingSinceMs_ = nowMs();
            pending_.append(data);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

void ConverterSim::readerLoop()
{
    pending_.clear();
    pendingSinceMs_ = 0;
    while (running_) {
        pollfd p[2] = {{masterFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        const int r = ::poll(p, 2, 100);
        if (!running_ || (r > 0 && (p[1].revents & POLLIN)))
            break;
        busy_ = true;
        if (r > 0 && (p[0].revents & POLLIN)) {
            takeInput();
            handleInput(pending_, pendingSinceMs_);
        } else if (r > 0) {
            // Hang-up or error without data; should not happen while our slave fd is open.
            ::poll(nullptr, 0, 20);
        }
        modemRing();
        if (!pending_.isEmpty() && nowMs() - pendingSinceMs_ > IncompleteCommandMs) {
            logCommand(QStringLiteral("incomplete %1 bytes: ").arg(pending_.size())
                           + printable(pending_.left(16)),
                       pending_);
            pending_.clear();
        }
        busy_ = false;
    }
}

}  // namespace sim
