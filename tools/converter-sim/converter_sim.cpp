// ConverterSim: its making, the pseudo-terminal it serves on, the device link that follows it
// through unplug and replug, and whether the line stands idle.
#include "converter_sim.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>

namespace sim {

namespace {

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

// A few entries so a fresh simulator has a log to show.
QList<EventEntry> defaultEventLog() { return sampleEventLog(3); }

}  // namespace

ConverterSim::ConverterSim() : image_(defaultParameterImage()), eventLog_(defaultEventLog())
{
    if (::pipe2(clockFds_, O_NONBLOCK | O_CLOEXEC) != 0)
        clockFds_[0] = clockFds_[1] = -1;
    changeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

ConverterSim::~ConverterSim()
{
    stop();
    for (int fd : {clockFds_[0], clockFds_[1], changeFd_})
        if (fd >= 0)
            ::close(fd);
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
    signalChange();
}

void ConverterSim::stop()
{
    if (!running_.exchange(false))
        return;
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds_[1], &b, 1);
    if (thread_.joinable())
        thread_.join();
    loseWhatIsOnTheLine();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!linkPath_.isEmpty())
        ::unlink(QFile::encodeName(linkPath_).constData());
    for (int* fd : {&masterFd_, &slaveFd_, &wakeFds_[0], &wakeFds_[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    signalChange();
}

void ConverterSim::signalChange() const
{
    ++changes_;
    if (changeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(changeFd_, &one, sizeof one);
    }
}

void ConverterSim::loseWhatIsOnTheLine()
{
    char buf[4096];
    const auto takeAll = [&buf](int fd, std::atomic<quint64>& count, bool add) {
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                count += add ? quint64(n) : 0;
                count -= add ? 0 : quint64(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return;
        }
    };
    // The program's bytes the converter has not taken: taken now, and never answered.
    takeAll(masterFd_, bytesRead_, true);
    // The converter's bytes the program has not read (a read on the pty's own end also takes
    // those still on their way): they never reach the program, so they were not put on its line.
    ::fcntl(slaveFd_, F_SETFL, ::fcntl(slaveFd_, F_GETFL) | O_NONBLOCK);
    takeAll(slaveFd_, bytesWritten_, false);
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

}  // namespace sim
