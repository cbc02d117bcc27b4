#pragma once
// Time stamps of the program's own traffic on the serial device, taken where it calls read(2)
// and write(2) (the bench links those calls through the wrappers in wire_trace.cpp). Only the
// thread that started the trace is recorded, so the simulator's side of the pty is left out.
#include <cstdint>
#include <vector>

namespace wiretrace {

// One request and its reply as the program moved them.
struct Transfer {
    std::int64_t writeNs = 0;        // request written (monotonic)
    std::int64_t writeCpuNs = 0;     // the thread's CPU time then
    std::int64_t lastReadNs = 0;     // last read that brought reply bytes
    std::int64_t lastReadCpuNs = 0;
    int replyBytes = 0;
    char command[4] = {};
};

std::int64_t monoNs();
std::int64_t threadCpuNs();

// Records the calling thread's requests (3-byte commands) and the reads on their device until
// stop(); returns what was recorded.
void start();
std::vector<Transfer> stop();

}  // namespace wiretrace
