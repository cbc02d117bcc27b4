#pragma once
// A folder on a full file system, for the failure paths of the saves. Two kinds:
//   Tmpfs          a small tmpfs mounted over the folder in a mount namespace of the test
//                  thread's own (needs the right to mount; otherwise tmpfsPossible() says no
//                  and the test skips), filled to the last block by fill();
//   FileSizeLimit  an ordinary folder; fill() sets the process's file-size limit
//                  (RLIMIT_FSIZE, SIGXFSZ ignored), so a file stops growing part-way with
//                  EFBIG.
// Files placed before fill() are written while there is room. The destructor (or release())
// lifts the limit, unmounts the tmpfs and removes the folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

class FullDisk {
public:
    enum class Kind { Tmpfs, FileSizeLimit };

    // Whether this process may mount a tmpfs (tries once, and says why not).
    static bool tmpfsPossible(QString* why = nullptr);

    explicit FullDisk(Kind kind);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return ready_; }
    const QString& why() const { return why_; }
    QString folder() const { return dir_.path(); }
    QString filePath(const QString& name) const;

    // Writes `bytes` as the file `name` in the folder (before fill()).
    bool place(const QString& name, const QByteArray& bytes);
    // From now on a file can grow to `room` bytes and no further (on a tmpfs in whole blocks:
    // room / 4096 of them; the rest of the file system is taken by a filler).
    bool fill(qint64 room = 0);
    // Room again: the limit lifted, the filler removed.
    void release();
    // Every name in the folder, hidden ones included, the filler left out.
    QStringList entries() const;

    static const char* kindName(Kind kind);

private:
    Kind kind_;
    QTemporaryDir dir_;
    bool ready_ = false;
    bool mounted_ = false;
    bool limited_ = false;
    QString why_;
    rlimit savedLimit_ {};
    struct sigaction savedAction_ {};
};
