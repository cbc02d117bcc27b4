#pragma once
// The steady clock in ns: the bytes of a reply are paced on it in real time, whatever time
// source the simulator's own timing follows.
#include <chrono>
#include <cstdint>

namespace sim {

inline std::int64_t monoNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace sim
