// ConverterSim's output: a reply put on the pty, its bytes paced like a 19200-baud line (or on
// the time source), delayed, stalled or given up when nobody reads.
#include "converter_sim.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "sim_steady_clock.h"

namespace sim {

namespace {

constexpr int WriteStallGiveUpMs = 2000;   // nobody reads the pty: drop the rest of a reply

}  // namespace

void ConverterSim::setPacing(bool on) { std::lock_guard<std::mutex> l(mutex_); pacing_ = on; }
bool ConverterSim::pacing() const { std::lock_guard<std::mutex> l(mutex_); return pacing_; }
void ConverterSim::setByteTimeUs(int us) { std::lock_guard<std::mutex> l(mutex_); byteTimeUs_ = us < 0 ? 0 : us; }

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
        signalChange();   // idle until the program reads
        ::poll(p, 2, 50);
        writeBlocked_ = false;
        if (p[1].revents & POLLIN)
            return;
    }
}

}  // namespace sim
