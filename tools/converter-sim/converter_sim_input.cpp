// ConverterSim's input: the reader thread, which takes the bytes off the pty (through the modem
// when on), frames them as commands, logs what it cannot use, and the log of received commands.
#include "converter_sim.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace sim {

namespace {

// The age is measured from pendingSinceMs, which is reset each time bytes are taken off the front
// of the buffer.
constexpr qint64 IncompleteCommandMs = 2000;   // a partial command older than this is dropped

// These are the three-byte commands that dispatch takes. The "Ap" write frame is matched
// separately, by its length.
bool isKnownCommand(const QByteArray& c)
{
    static const char* const known[] = {"AV?", "Av?", "AZ?", "AY?", "AP?", "AZA", "AEA", "AEB", "AEC"};
    for (const char* k : known)
        if (c == k)
            return true;
    return false;
}

// Bytes from 32 to 126 stay as they are; any other byte becomes \xNN, so a carriage return shows
// as "\x0d".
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

// Woken by logCommand's notify. Every log entry counts, including "? " garbage and "incomplete"
// lines, not only commands. Returns false on timeout.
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

// The observer is copied under the lock and called after it is released, so it runs without mutex_
// held. It runs on whichever thread logged, usually the reader.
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

// Takes as many whole commands as the buffer holds and returns once the rest is incomplete.
void ConverterSim::handleInput(QByteArray& pending, qint64& pendingSinceMs)
{
    for (;;) {
        // Resynchronise on the next "A".
        const qsizetype start = pending.indexOf('A');
        // With no 'A' anywhere, the whole buffer is logged as garbage and dropped.
        if (start < 0) {
            if (!pending.isEmpty())
                logCommand(QStringLiteral("? ") + printable(pending), pending);
            pending.clear();
            return;
        }
        // For "\r\nAV?", the entry "? \x0d\x0a" is logged and removed, then "AV?" is dispatched on
        // the next pass.
        if (start > 0) {
            logCommand(QStringLiteral("? ") + printable(pending.left(start)), pending.left(start));
            pending.remove(0, start);
            pendingSinceMs = nowMs();
        }
        if (pending.size() >= 2 && pending[1] == 'p') {
            // A short write frame stays in the buffer until the IncompleteCommandMs check in
            // readerLoop drops it.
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
        // Only the 'A' is dropped, so that in "AAV?" the real command starting one byte later is
        // still found.
        if (!isKnownCommand(command)) {
            logCommand(QStringLiteral("? ") + printable(pending.left(1)), pending.left(1));
            pending.remove(0, 1);
            continue;
        }
        pending.remove(0, 3);
        pendingSinceMs = nowMs();
        // The reply is sent on this thread before the loop looks for the next command.
        dispatch(command);
    }
}

// Reads until read returns no bytes or fails with anything other than EINTR. pendingSinceMs_ is
// set only when the buffer goes from empty to not empty.
void ConverterSim::takeInput()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd_, buf, sizeof buf);
        if (n > 0) {
            bytesRead_ += quint64(n);
            // The modem may take bytes as its own commands and hand on less, or nothing.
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
        // The clock's pipe wakes the reader when a ring has come due on the time source.
        pollfd p[3] = {{masterFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}, {clockFds_[0], POLLIN, 0}};
        // With no clock pipe, only two fds are polled. The 100 ms timeout means the ring and the
        // incomplete-command age are checked at least that often.
        const int r = ::poll(p, clockFds_[0] >= 0 ? 3 : 2, 100);
        // Data on the wake pipe means stop.
        if (!running_ || (r > 0 && (p[1].revents & POLLIN)))
            break;
        busy_ = true;
        if (r > 0 && (p[2].revents & POLLIN))
            drainClockPipe();
        if (r > 0 && (p[0].revents & POLLIN)) {
            takeInput();
            handleInput(pending_, pendingSinceMs_);
        } else if (r > 0 && p[0].revents) {
            // Hang-up or error without data; should not happen while our slave fd is open.
            ::poll(nullptr, 0, 20);
        }
        modemRing();
        // For example, "AV" with no third byte for more than 2000 ms is logged as "incomplete 2
        // bytes: AV" and dropped.
        if (!pending_.isEmpty() && nowMs() - pendingSinceMs_ > IncompleteCommandMs) {
            logCommand(QStringLiteral("incomplete %1 bytes: ").arg(pending_.size())
                           + printable(pending_.left(16)),
                       pending_);
            pending_.clear();
        }
        busy_ = false;
        signalChange();
    }
}

}  // namespace sim
