/*
 * Implements the replacement on a QSaveFile opened on the target path. write() fills the save
 * file, keepBackup() uses POSIX link, unlink and rename on the encoded names, and commit() leaves
 * the final rename to QSaveFile. Each failure records an error code and text in error_ and
 * errorString_.
 */
#include "parameters/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

FileReplacement::FileReplacement(const QString& path) : path_(path), file_(path) {}

// Records the error, then gives up the pending save so a later commit() cannot replace the name.
// It returns false so callers can return its result directly.
bool FileReplacement::fail(QFileDevice::FileError error, const QString& why)
{
    error_ = error;
    errorString_ = why;
    file_.cancelWriting();
    return false;
}

bool FileReplacement::write(const QByteArray& bytes)
{
    if (!file_.open(QIODevice::WriteOnly))
        return fail(file_.error(), file_.errorString());
    if (file_.write(bytes) != bytes.size())
        return fail(file_.error(), file_.errorString());
    return true;
}

bool FileReplacement::keepBackup(const QString& backupPath)
{
    if (!QFileInfo::exists(path_))
        return true;
    // The second name is made beside the backup and renamed over it, so an older backup stays
    // whole until the new one replaces it.
    const QString second = backupPath + QStringLiteral(".neu");
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(second);
    ::unlink(to.constData());
    // A hard link needs no copying; copy() is tried only when link() fails.
    if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(path_, second)) {
        QFile::remove(second);
        return fail(QFileDevice::CopyError, QStringLiteral("Sicherungsdatei kann nicht angelegt werden"));
    }
    if (std::rename(to.constData(), QFile::encodeName(backupPath).constData()) != 0) {
        // errno is saved before unlink() can overwrite it.
        const int err = errno;
        ::unlink(to.constData());
        return fail(QFileDevice::RenameError,
                    QStringLiteral("Sicherungsdatei kann nicht angelegt werden: ")
                        + QString::fromLocal8Bit(std::strerror(err)));
    }
    return true;
}

bool FileReplacement::commit()
{
    // On failure the code and text come straight from QSaveFile.
    if (!file_.commit()) {
        error_ = file_.error();
        errorString_ = file_.errorString();
        return false;
    }
    return true;
}
