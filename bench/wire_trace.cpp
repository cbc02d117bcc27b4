/*
 * Replaces read(2) and write(2) through the linker's __wrap_/__real_ pairs to time-stamp serial
 * transfers. On the traced thread, each 3-byte write starting with 'A' opens a new Transfer and
 * marks its descriptor as the device. Each later successful read on that descriptor stamps the
 * newest transfer with wall and CPU time and adds up its bytes. start() clears the list and arms
 * the calling thread; stop() disarms it and hands the list over.
 */
#include "wire_trace.h"

#include <sys/types.h>
#include <time.h>

extern "C" ssize_t __real_read(int fd, void* buf, size_t count);
extern "C" ssize_t __real_write(int fd, const void* buf, size_t count);

namespace wiretrace {
namespace {
thread_local bool tracedThread = false;
std::vector<Transfer> transfers;
int deviceFd = -1;

std::int64_t nsOf(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    // Seconds and nanoseconds become one count: 2 s and 500 ns give 2000000500.
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

std::int64_t monoNs() { return nsOf(CLOCK_MONOTONIC); }
std::int64_t threadCpuNs() { return nsOf(CLOCK_THREAD_CPUTIME_ID); }

void start()
{
    transfers.clear();
    transfers.reserve(4096);
    // With no device known yet, reads before the first request are never counted.
    deviceFd = -1;
    tracedThread = true;
}

std::vector<Transfer> stop()
{
    tracedThread = false;
    std::vector<Transfer> out;
    out.swap(transfers);
    return out;
}

}  // namespace wiretrace

using namespace wiretrace;

extern "C" ssize_t __wrap_read(int fd, void* buf, size_t count)
{
    const ssize_t n = __real_read(fd, buf, count);
    // Reads that return 0 or an error leave the transfer untouched.
    if (tracedThread && n > 0 && fd == deviceFd && !transfers.empty()) {
        Transfer& t = transfers.back();
        t.lastReadNs = monoNs();
        t.lastReadCpuNs = threadCpuNs();
        t.replyBytes += int(n);
    }
    return n;
}

extern "C" ssize_t __wrap_write(int fd, const void* buf, size_t count)
{
    const auto* bytes = static_cast<const char*>(buf);
    if (tracedThread && count == 3 && bytes[0] == 'A') {
        Transfer t;
        t.writeNs = monoNs();
        t.writeCpuNs = threadCpuNs();
        t.command[0] = bytes[0];
        t.command[1] = bytes[1];
        t.command[2] = bytes[2];
        transfers.push_back(t);
        deviceFd = fd;
    }
    // The request is stamped before its bytes go out.
    return __real_write(fd, buf, count);
}
