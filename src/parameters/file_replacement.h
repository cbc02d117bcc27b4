#pragma once
// Replaces a file so that its name holds a whole file at every moment, the old one until the
// new one takes its place in one step:
//   write()      the new bytes go to a temporary file beside the name;
//   keepBackup() the file at the name gets a second name, the backup's (a hard link, or a copy
//                where the file system has none), which replaces an older backup in one step;
//   commit()     the temporary file is renamed over the name.
// A replacement given up before commit() (a failure, or the object going away) removes its
// temporary file and leaves the name as it was.
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

class FileReplacement {
public:
    explicit FileReplacement(const QString& path);

    bool write(const QByteArray& bytes);
    // Nothing to keep (no file at the name) counts as done.
    bool keepBackup(const QString& backupPath);
    bool commit();

    QFileDevice::FileError error() const { return error_; }
    const QString& errorString() const { return errorString_; }

private:
    bool fail(QFileDevice::FileError error, const QString& why);

    QString path_;
    QSaveFile file_;
    QFileDevice::FileError error_ = QFileDevice::NoError;
    QString errorString_;
};
