/*
 * Builds, fills and tears down the folders FullDisk describes. tmpfsPossible() probes once per
 * process whether a tmpfs can be mounted, after ownMountNamespace() has moved the thread into a
 * private mount namespace. For the Tmpfs kind, the constructor mounts a 1 MiB tmpfs over its
 * temporary folder. fill() either lowers the soft RLIMIT_FSIZE with SIGXFSZ ignored, or writes a
 * filler file until ENOSPC and then shortens it by `room`. release() undoes either, and the
 * destructor calls it before detaching the mount.
 */
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString Filler = QStringLiteral(".filler");

QString errnoText(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// A mount namespace of this thread's own, its mounts private so nothing reaches the host.
bool ownMountNamespace(QString* why)
{
    // The outcome and its reason are kept in statics, so unshare is tried once and later calls
    // repeat the first answer.
    static int state = 0;   // 0 untried, 1 done, -1 refused
    static QString reason;
    if (state == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            reason = errnoText("unshare(CLONE_NEWNS)");
            state = -1;
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason = errnoText("mount --make-rprivate /");
            state = -1;
        } else {
            state = 1;
        }
    }
    if (why)
        *why = reason;
    return state == 1;
}
}

bool FullDisk::tmpfsPossible(QString* why)
{
    static int state = 0;
    static QString reason;
    if (state == 0) {
        // Marked refused before probing, so a failed probe is never retried; only a tmpfs that
        // mounts and detaches again sets 1.
        state = -1;
        QTemporaryDir probe;
        if (ownMountNamespace(&reason)) {
            const QByteArray at = QFile::encodeName(probe.path());
            if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") == 0) {
                ::umount2(at.constData(), MNT_DETACH);
                state = 1;
            } else {
                reason = errnoText("mount -t tmpfs");
            }
        }
    }
    if (why)
        *why = reason;
    return state == 1;
}

const char* FullDisk::kindName(Kind kind)
{
    return kind == Kind::Tmpfs ? "Tmpfs" : "FileSizeLimit";
}

FullDisk::FullDisk(Kind kind) : kind_(kind)
{
    // Without a folder, ready_ stays false, and fill() then returns false.
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    if (kind_ == Kind::Tmpfs) {
        if (!tmpfsPossible(&why_))
            return;
        const QByteArray at = QFile::encodeName(dir_.path());
        if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
            why_ = errnoText("mount -t tmpfs");
            return;
        }
        mounted_ = true;
    }
    ready_ = true;
}

FullDisk::~FullDisk()
{
    release();
    // release() runs first, so the saved file-size limit and SIGXFSZ action are restored before
    // the folder goes.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString FullDisk::filePath(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

bool FullDisk::place(const QString& name, const QByteArray& bytes)
{
    QFile f(filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

bool FullDisk::fill(qint64 room)
{
    if (!ready_)
        return false;
    if (kind_ == Kind::FileSizeLimit) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process; the old action and limit are saved for release().
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (::sigaction(SIGXFSZ, &ignore, &savedAction_) != 0 || ::getrlimit(RLIMIT_FSIZE, &savedLimit_) != 0)
            return false;
        rlimit lower = savedLimit_;
        lower.rlim_cur = rlim_t(room);   // the soft limit only, so it can be raised again
        if (::setrlimit(RLIMIT_FSIZE, &lower) != 0)
            return false;
        limited_ = true;
        return true;
    }
    // Byte by byte at the end, so the last partly used block is taken as well.
    const int fd = ::open(QFile::encodeName(filePath(Filler)).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(64 * 1024, 'F');
    // Large writes until one fails, then single bytes, so the filler takes every byte that is
    // still free.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    while (::write(fd, "F", 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    // The filler ends on a block boundary now: giving back `room` bytes frees whole blocks.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Example with 4096-byte blocks: filler 1,040,384 bytes and room 8192 gives a truncation to
    // 1,032,192, freeing two blocks. With room 0 the filler stays full.
    const bool roomMade = room == 0 || (size >= room && ::ftruncate(fd, size - room) == 0);
    ::close(fd);
    return full && roomMade;
}

void FullDisk::release()
{
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
        limited_ = false;
    }
    // The filler exists only on the tmpfs kind.
    if (mounted_)
        QFile::remove(filePath(Filler));
}

QStringList FullDisk::entries() const
{
    QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot,
                                                    QDir::Name);
    names.removeAll(Filler);
    return names;
}
