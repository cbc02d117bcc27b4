#pragma once
// What the fuzz targets share: a check that aborts (so the fuzzer keeps the input), a reporter
// that answers every box at once, and a scratch folder for the readers of files.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/reporting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A property of the reader that does not hold: say which and abort.
#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The first byte of an input chooses how the rest is used (bit 0: make its sum valid, so the
// fuzzer reaches the paths behind the sum test); the rest is the reader's bytes.
struct Split {
    std::uint8_t options = 0;
    QByteArray rest;
};
inline Split split(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    return {data[0], bytes(data + 1, size - 1)};
}

// Sets byte `at` so that bytes [from, from + length) sum to 0 modulo 256 (when they are there).
inline void sealSum(QByteArray& b, int from, int length, int at)
{
    if (b.size() < from + length || at < from || at >= from + length)
        return;
    b[at] = 0;
    unsigned sum = 0;
    for (int i = from; i < from + length; ++i)
        sum += std::uint8_t(b[i]);
    b[at] = char((256 - (sum & 0xFF)) & 0xFF);
}

// Answers every box with its first button and counts them.
class CountingReporter : public Reporter {
public:
    int boxes = 0;

protected:
    MsgResult ask(const ReportBox&) override
    {
        ++boxes;
        return MsgResult::Ok;
    }
    void openNotice(const ReportBox& box) override
    {
        ++boxes;
        noticeClosed(box);
    }
    // Its boxes close as they open: none is ever on screen to be taken back.
    void closeNotice(const ReportBox&) override {}
};

// One scratch folder for the whole run.
inline QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}
inline QString scratchPath(const char* name) { return scratch().filePath(QString::fromLatin1(name)); }

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(content) == content.size());
}
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace fuzz
