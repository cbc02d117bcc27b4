#pragma once
// Where the file dialogs open: trip files in the trip folder (the recording settings' folder);
// parameter sets and event logs in the folder last chosen for that kind in this run, at first
// the program's root folder. A folder that is not there yet opens its nearest existing parent.
#include <QHash>
#include <QString>

#include "common/client_slot.h"
#include "common/file_dialogs.h"

// The folder in LORVEX4_ROOT, else the home folder.
QString programRootFolder();

class DialogFolders : public ClientSlots {
public:
    explicit DialogFolders(QString root = programRootFolder());

    // The trip folder as the recording settings hold it now (the root folder until connected).
    Required<QString()> tripFolder{this, "tripFolder"};

    QString startFolder(FileKind kind) const;
    // The path a dialog opens with: a name with a folder of its own stays as it is, a bare name
    // (or none) goes into the kind's start folder.
    QString startPath(FileKind kind, const QString& fileName) const;
    // A file was chosen: its folder is where the next dialog of that kind opens.
    void chosen(FileKind kind, const QString& path);

private:
    QString root_;
    QHash<int, QString> lastUsed_;
};
