/*
 * Reads a file through a raw descriptor in chunks of at most 64 KiB, stopping one byte past the
 * limit or at end of file; an interrupted read is retried, while other failures and a folder at
 * the path throw.
 */
#include "common/file_reading.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/reporting.h"

FileContents readFileUpTo(const QString& path, qint64 limit)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw AppError::ofFile(errno, path);
    // Closes the descriptor on each return and on each throw below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw AppError::ofFile(errno, path);
    if (S_ISDIR(st.st_mode))
        throw AppError::ofFile(EISDIR, path);
    // One byte past the limit tells a file that is too large where the size says nothing
    // (a pipe, a device).
    FileContents c;
    constexpr qint64 Chunk = 64 * 1024;
    qint64 got = 0;
    while (got < limit + 1) {
        const qint64 want = std::min(Chunk, limit + 1 - got);
        c.bytes.resize(qsizetype(got + want));
        const ssize_t n = ::read(fd, c.bytes.data() + got, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw AppError::ofFile(errno, path);
        if (n == 0)
            break;
        got += n;
    }
    // With a limit of 100, a 250-byte regular file gives size 250 from fstat and keeps 100 bytes;
    // a 250-byte pipe gives size 101, which is still above the limit.
    c.size = S_ISREG(st.st_mode) ? std::max<qint64>(st.st_size, got) : got;
    c.bytes.truncate(qsizetype(std::min(got, limit)));
    return c;
}
