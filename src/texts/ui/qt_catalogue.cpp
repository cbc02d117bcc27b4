/*
 * Keeps Qt's German catalogue installed only while the program shows German. show() loads the file
 * once, then installs or removes the translator. The destructor takes it out again, so the
 * application never keeps a pointer to a destroyed translator.
 */
#include "texts/ui/qt_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtCatalogue::~QtCatalogue()
{
    if (installed_)
        QCoreApplication::removeTranslator(&german_);
}

QString QtCatalogue::germanFile()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
}

void QtCatalogue::show(Language language)
{
    if (language == Language::German) {
        if (installed_)
            return;
        // Without the catalogue Qt's dialogs keep their English texts.
        if (!tried_) {
            // The file is tried at most once: after a failed load later switches to German neither
            // retry nor warn again.
            tried_ = true;
            loaded_ = german_.load(germanFile());
            if (!loaded_)
                qWarning("Qt's German texts not found: %s", qPrintable(germanFile()));
        }
        if (loaded_)
            installed_ = QCoreApplication::installTranslator(&german_);
    } else if (installed_) {
        QCoreApplication::removeTranslator(&german_);
        installed_ = false;
    }
}
