/*
 * Picks the folder a file dialog opens in: the trip folder from its slot, or the folder last
 * chosen for parameter sets and event logs, else the root. It then climbs to the nearest existing
 * parent, and each chosen file sets its kind's folder for later dialogs in this run.
 */
#include "common/dialog_folders.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The folder itself when it is there, else its nearest parent that is.
QString existingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        // At the filesystem root path() answers the path itself, so the climb stops there;
        // "/data/a/b" with only "/data" present gives "/data".
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}
}

QString programRootFolder()
{
    const QString root = qEnvironmentVariable("LORVEX4_ROOT");
    // An unset and an empty variable both fall back to the home folder.
    return root.isEmpty() ? QDir::homePath() : root;
}

DialogFolders::DialogFolders(QString root) : root_(std::move(root)) {}

QString DialogFolders::startFolder(FileKind kind) const
{
    QString folder;
    switch (kind) {
    case FileKind::TripRecord:
        folder = tripFolder();
        break;
    case FileKind::ParameterSet:
    case FileKind::EventLog:
        folder = lastUsed_.value(int(kind));
        break;
    case FileKind::Other:
        break;
    }
    return existingFolder(folder.isEmpty() ? root_ : folder);
}

QString DialogFolders::startPath(FileKind kind, const QString& fileName) const
{
    // A name whose file-name part differs from it carries a folder, such as "sub/x.apx", and is
    // returned unchanged.
    if (!fileName.isEmpty() && QFileInfo(fileName).fileName() != fileName)
        return fileName;
    const QString folder = startFolder(kind);
    return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}

void DialogFolders::chosen(FileKind kind, const QString& path)
{
    // Trip records and other kinds keep no last folder; trip dialogs always follow the slot.
    if (kind == FileKind::ParameterSet || kind == FileKind::EventLog)
        lastUsed_.insert(int(kind), QFileInfo(path).absolutePath());
}
