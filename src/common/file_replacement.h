#pragma once
// Replaces a file so that its name holds a whole file at every moment, the old one until the
// new one takes its place in one step:
//   write()      the new bytes go to a temporary file beside the name (an unnamed one where the
//                file system offers it), every byte checked as it is written;
//   keepBackup() the file at the name gets a second name, the backup's (a hard link, or a copy
//                where the file system has none), which replaces an older backup in one step;
//   commit()     the temporary file is flushed to the disk and renamed over the name.
// A replacement that fails (a full disk, a file-size limit, no permission) or is given up before
// commit() (the object going away) removes its temporary file and leaves the name as it was.
// Every file the program saves goes through here.
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/reporting.h"

class FileReplacement {
public:
    // Where the new bytes wait: an unnamed file where the file system and /proc allow one (the
    // usual way), or always a hidden named one beside the name (the way without them).
    enum class Temporary { UnnamedWherePossible, Named };

    explicit FileReplacement(const QString& path, Temporary temporary = Temporary::UnnamedWherePossible);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool write(const QByteArray& bytes);
    // Nothing to keep (no file at the name) counts as done.
    bool keepBackup(const QString& backupPath);
    bool commit();

    // The failure: its run-time error number, described by the error table and the system.
    const AppError& error() const { return error_; }

private:
    bool open();
    bool fail(int errnoValue);
    bool fail(const AppError& error);
    void discard();

    QString path_;
    Temporary temporary_;
    int fd_ = -1;
    QByteArray tempName_;     // the temporary file's name; empty while it has none
    bool failed_ = false;
    bool committed_ = false;
    AppError error_{0, QString()};
};

// Writes `bytes` as the whole file at `path` through a FileReplacement. Nothing on success,
// else the failure, with the earlier file at the name unchanged and no temporary file left.
std::optional<AppError> writeFileReplacing(const QString& path, const QByteArray& bytes);
