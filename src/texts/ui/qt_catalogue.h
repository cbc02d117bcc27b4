#pragma once
// Qt's own texts (the file and printer dialogs, the boxes' buttons) in the program's language:
// Qt's German catalogue is installed while the program shows German and removed for English.
#include <QString>
#include <QTranslator>

#include "texts/text_table.h"

class QtCatalogue {
public:
    ~QtCatalogue();

    void show(Language language);
    // Whether Qt's German texts are in force now.
    bool germanInstalled() const { return installed_; }

    // The German catalogue's file, from Qt's translations folder.
    static QString germanFile();

private:
    QTranslator german_;
    bool tried_ = false;
    bool loaded_ = false;
    bool installed_ = false;
};
