#include "common/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const ErrorWords BackupFailed{QStringLiteral("Sicherungsdatei kann nicht angelegt werden"),
                              QStringLiteral("The backup file cannot be made")};
constexpr int NameAttempts = 100;

QByteArray folderOf(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

// "<folder>/.<name>.<six characters>": beside the name, hidden, distinct from it.
QByteArray temporaryPattern(const QString& path)
{
    const QFileInfo info(path);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName())
           + QByteArrayLiteral(".XXXXXX");
}

QByteArray randomName(const QString& path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = temporaryPattern(path);
    for (qsizetype i = name.size() - 6; i < name.size(); ++i)
        name[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// The permissions the new file gets: the replaced file's, else the usual ones for a new file.
mode_t permissionsFor(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}

FileReplacement::FileReplacement(const QString& path, Temporary temporary)
    : path_(path), temporary_(temporary)
{
    // A link at the name stays a link: the file it points to is the one replaced.
    const QFileInfo info(path);
    if (info.isSymLink())
        path_ = info.symLinkTarget();
}

FileReplacement::~FileReplacement()
{
    if (!committed_)
        discard();
}

void FileReplacement::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempName_.isEmpty())
        ::unlink(tempName_.constData());
    tempName_.clear();
}

bool FileReplacement::fail(const AppError& error)
{
    failed_ = true;
    error_ = error;
    discard();
    return false;
}

bool FileReplacement::fail(int err)
{
    return fail(AppError::ofFile(err, path_));
}

bool FileReplacement::open()
{
    const QByteArray target = QFile::encodeName(path_);
    // A file the user may not write is not replaced either.
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0)
        return fail(errno);
    const mode_t mode = permissionsFor(target);
    // An unnamed file first: nothing is left at all if the program ends before the commit. It
    // gets its name through /proc, so without /proc the file is named from the start.
    if (temporary_ == Temporary::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0)
        fd_ = ::open(folderOf(path_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        tempName_ = temporaryPattern(path_);
        fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int err = errno;
            tempName_.clear();
            return fail(err);
        }
    }
    if (::fchmod(fd_, mode) != 0)
        return fail(errno);
    return true;
}

bool FileReplacement::write(const QByteArray& bytes)
{
    if (failed_ || committed_)
        return false;
    if (fd_ < 0 && !open())
        return false;
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        p += n;
        left -= n;
    }
    return true;
}

bool FileReplacement::keepBackup(const QString& backupPath)
{
    if (failed_)
        return false;
    if (!QFileInfo::exists(path_))
        return true;
    // The second name is made beside the backup and renamed over it, so an older backup stays
    // whole until the new one replaces it.
    const QString second = backupPath + QStringLiteral(".neu");
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(second);
    ::unlink(to.constData());
    if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(path_, second)) {
        QFile::remove(second);
        return fail(AppError(ErrorNumber::DeviceIo, BackupFailed));
    }
    if (std::rename(to.constData(), QFile::encodeName(backupPath).constData()) != 0) {
        const int err = errno;
        ::unlink(to.constData());
        return fail(AppError(errorNumberOfErrno(err, backupPath), BackupFailed,
                             QString::fromLocal8Bit(std::strerror(err))));
    }
    return true;
}

bool FileReplacement::commit()
{
    if (failed_ || committed_)
        return false;
    if (fd_ < 0 && !open())   // nothing written: an empty file
        return false;
    // A disk that fills while the written bytes are flushed says so here, not in write().
    if (::fsync(fd_) != 0 && errno != EINVAL)
        return fail(errno);
    if (tempName_.isEmpty()) {
        // The unnamed file gets a name of its own beside the target first.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < NameAttempts && tempName_.isEmpty(); ++attempt) {
            const QByteArray name = randomName(path_);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                tempName_ = name;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (tempName_.isEmpty())
            return fail(EEXIST);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (std::rename(tempName_.constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(errno);
    tempName_.clear();
    committed_ = true;
    return true;
}

std::optional<AppError> writeFileReplacing(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path);
    if (file.write(bytes) && file.commit())
        return std::nullopt;
    return file.error();
}
