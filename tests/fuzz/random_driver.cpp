// Runs a fuzz target without libFuzzer: every file of the corpus given on the command line
// first, then inputs made by mutating them at random, until the time or the number of runs is
// up. Takes libFuzzer's -max_total_time=, -runs=, -seed= and -max_len= flags, so the same
// command line drives either build. When the target fails (a property check, a sanitizer
// report, a signal) the input is written to fuzz-crash-<target> in the current folder and
// printed in hex.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The fuzz target linked into the same program defines LLVMFuzzerTestOneInput. The sanitizer hook
// is weak, so without a sanitizer runtime its address is null and main skips it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {
using Input = std::vector<std::uint8_t>;

// Points at the input now being run so that a crash handler can save it; main sets it before each
// call of the target.
const Input* current = nullptr;
// A fixed buffer, so the handler needs no allocation; main replaces the default with
// fuzz-crash-<program name>.
char crashPath[512] = "fuzz-crash";

// Loops because write may take fewer bytes than asked; at the first error or zero-byte write it
// stops and drops the rest.
void writeAll(int fd, const void* p, std::size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = ::write(fd, c, n);
        if (w <= 0)
            return;
        c += w;
        n -= std::size_t(w);
    }
}

// Only async-signal-safe calls: it runs from a signal handler.
void saveCurrentInput()
{
    if (!current)
        return;
    const Input& in = *current;
    // Cleared before writing, so when both the sanitizer death callback and the SIGABRT handler
    // run, the input is saved once.
    current = nullptr;
    const int fd = ::open(crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        writeAll(fd, in.data(), in.size());
        ::close(fd);
    }
    static const char hex[] = "0123456789abcdef";
    const char head[] = "\n== failing input written to ";
    writeAll(2, head, sizeof head - 1);
    writeAll(2, crashPath, std::strlen(crashPath));
    // Room for 32 bytes at three characters each ("3f "), plus the line feed.
    char line[3 * 32 + 2];
    // The dump shows at most 512 bytes (16 rows of 32), while the file and the size text cover the
    // whole input.
    const std::size_t shown = std::min<std::size_t>(in.size(), 512);
    char sizeText[64];
    const int n = std::snprintf(sizeText, sizeof sizeText, " (%zu bytes):\n", in.size());
    writeAll(2, sizeText, std::size_t(n));
    for (std::size_t i = 0; i < shown; i += 32) {
        std::size_t k = 0;
        for (std::size_t j = i; j < std::min(shown, i + 32); ++j) {
            line[k++] = hex[in[j] >> 4];
            line[k++] = hex[in[j] & 15];
            line[k++] = ' ';
        }
        line[k++] = '\n';
        writeAll(2, line, k);
    }
}

void onSignal(int sig)
{
    // Saves the input, then restores the default action and raises the signal again, so the
    // process still ends by that signal.
    saveCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool flag(const std::string& arg, const char* name, long long& value)
{
    // Matches only "-name=" at the start; atoll turns "-runs=500" into 500 and a non-number into
    // 0.
    const std::string prefix = std::string("-") + name + "=";
    if (arg.rfind(prefix, 0) != 0)
        return false;
    value = std::atoll(arg.c_str() + prefix.size());
    return true;
}

void addFile(const std::filesystem::path& p, std::vector<Input>& corpus)
{
    // An unreadable path yields an empty input, which is still added to the corpus.
    std::ifstream f(p, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::size_t maxLen) : rng_(seed), maxLen_(maxLen) {}

    Input next(const std::vector<Input>& corpus)
    {
        // With an empty corpus each input grows from nothing, only by the mutations that insert
        // bytes.
        Input in = corpus.empty() ? Input{} : corpus[pick(corpus.size())];
        // pick(8) gives 0..7, so each input gets 1 to 8 mutations.
        const int steps = 1 + int(pick(8));
        for (int s = 0; s < steps; ++s)
            mutate(in, corpus);
        if (in.size() > maxLen_)
            in.resize(maxLen_);
        return in;
    }

private:
    // Returns 0 when n is 0, so callers never take a modulo by zero.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }
    std::uint8_t byte() { return std::uint8_t(rng_()); }

    void mutate(Input& in, const std::vector<Input>& corpus)
    {
        static const std::uint8_t interesting[] = {0, 1, 0x7F, 0x80, 0xFF, '0', '9', ' ', '@', '\r', '\n'};
        // Nine choices: 0 to 7 are the named cases and 8 falls to the default.
        switch (pick(9)) {
        case 0:   // flip a bit
            if (!in.empty())
                in[pick(in.size())] ^= std::uint8_t(1u << pick(8));
            break;
        case 1:   // a random byte
            if (!in.empty())
                in[pick(in.size())] = byte();
            break;
        case 2:   // an interesting byte
            if (!in.empty())
                in[pick(in.size())] = interesting[pick(sizeof interesting)];
            break;
        case 3: {  // insert a few random bytes
            const std::size_t at = pick(in.size() + 1);
            const std::size_t n = 1 + pick(16);
            Input add(n);
            for (auto& b : add)
                b = byte();
            in.insert(in.begin() + std::ptrdiff_t(at), add.begin(), add.end());
            break;
        }
        case 4:   // erase a range
            if (!in.empty()) {
                const std::size_t at = pick(in.size());
                // n stays within the bytes from at to the end, capped at 64; with size 10 and at
                // 7, n is 1..3.
                const std::size_t n = 1 + pick(std::min<std::size_t>(in.size() - at, 64));
                in.erase(in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + n));
            }
            break;
        case 5:   // cut the end off
            in.resize(pick(in.size() + 1));
            break;
        case 6:   // repeat a range
            if (!in.empty()) {
                const std::size_t at = pick(in.size());
                const std::size_t n = 1 + pick(std::min<std::size_t>(in.size() - at, 128));
                // The range is copied first because inserting a vector's own elements into it
                // could invalidate the iterators; the position is picked over size + 1 so the copy
                // may also go at the end.
                const Input part(in.begin() + std::ptrdiff_t(at), in.begin() + std::ptrdiff_t(at + n));
                in.insert(in.begin() + std::ptrdiff_t(pick(in.size() + 1)), part.begin(), part.end());
            }
            break;
        case 7:   // splice in part of another input
            if (!corpus.empty()) {
                const Input& other = corpus[pick(corpus.size())];
                if (!other.empty()) {
                    const std::size_t from = pick(other.size());
                    // n runs from 1 to the bytes left after from, so the slice stays inside the
                    // other input.
                    const std::size_t n = 1 + pick(other.size() - from);
                    const std::size_t at = pick(in.size() + 1);
                    in.insert(in.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(from),
                              other.begin() + std::ptrdiff_t(from + n));
                }
            }
            break;
        default:  // add to a byte
            if (!in.empty())
                in[pick(in.size())] += std::uint8_t(1 + pick(35) - 17);
            break;
        }
    }

    std::mt19937_64 rng_;
    std::size_t maxLen_;
};
}

int main(int argc, char** argv)
{
    // Defaults: no time limit, runs -1 meaning no count limit, seed 1, inputs cut to 4096 bytes.
    long long seconds = 0, runs = -1, seed = 1, maxLen = 4096, value = 0;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (flag(arg, "max_total_time", value))
            seconds = value;
        else if (flag(arg, "runs", value))
            runs = value;
        else if (flag(arg, "seed", value))
            seed = value;
        else if (flag(arg, "max_len", value))
            maxLen = value;
        else if (!arg.empty() && arg[0] == '-')
            std::fprintf(stderr, "ignoring %s\n", arg.c_str());
        else if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(arg))
                if (e.is_regular_file())
                    files.push_back(e.path());
            // Sorted so the corpus order, and with it the mutator's picks for a given seed, is the
            // same on every run.
            std::sort(files.begin(), files.end());
            for (const auto& f : files)
                addFile(f, corpus);
        } else
            addFile(arg, corpus);
    }
    // Set after parsing, from the program's file name, so each target writes its own crash file;
    // snprintf cuts the name to fit 512 bytes.
    std::snprintf(crashPath, sizeof crashPath, "fuzz-crash-%s",
                  std::filesystem::path(argv[0]).filename().c_str());
    // Covers sanitizer reports that end the process without one of the signals below.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(saveCurrentInput);
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onSignal);

    for (const Input& in : corpus) {
        current = &in;
        LLVMFuzzerTestOneInput(in.data(), in.size());
    }
    current = nullptr;
    std::printf("replayed %zu corpus inputs\n", corpus.size());

    // With neither a time nor a run count, only the corpus is replayed.
    if (seconds <= 0 && runs < 0)
        return 0;
    Mutator mutator{std::uint64_t(seed), std::size_t(maxLen)};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long long done = 0;
    // Each limit counts only when set, and the first one reached ends the loop; -runs=0 runs no
    // random input.
    while ((runs < 0 || done < runs) && (seconds <= 0 || std::chrono::steady_clock::now() < end)) {
        const Input in = mutator.next(corpus);
        current = &in;
        LLVMFuzzerTestOneInput(in.data(), in.size());
        // Cleared after each call, so a crash outside the target saves nothing.
        current = nullptr;
        ++done;
    }
    std::printf("ran %lld random inputs (seed %lld)\n", done, seed);
    return 0;
}
