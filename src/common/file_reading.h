#pragma once
// Reads a file whole, up to a limit, for the readers of the program's own file formats: what
// a format allows is at most `limit` bytes, so a larger file is never read further than that
// and only its size is taken. A failure throws AppError with the error number of the system's
// reason (file or folder missing, no access, a folder in the file's place, ...).
#include <QByteArray>
#include <QString>
#include <limits>

struct FileContents {
    QByteArray bytes;   // the file's first bytes, at most the limit
    qint64 size = 0;    // the file's whole size
};

FileContents readFileUpTo(const QString& path, qint64 limit);
// The whole file, however large.
inline QByteArray readWholeFile(const QString& path)
{
    return readFileUpTo(path, std::numeric_limits<qsizetype>::max() / 2).bytes;
}
