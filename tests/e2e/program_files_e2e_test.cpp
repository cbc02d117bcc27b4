// Parameter files through the program's own save and open buttons and their real dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include "program_fixture.h"

namespace {

// Answers the next file dialog by typing `name` into it, and notes the filter it offers.
void typeIntoNextFileDialog(const QString& name, QString* filterShown)
{
    QTimer::singleShot(0, [name, filterShown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *filterShown = dialog->selectedNameFilter();
        dialog->selectFile(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// A set saved under a name typed without an extension lands in a ".ap4" file, which the open
// dialog's filter lists and which loads again.
TEST_F(ProgramE2E, ParameterSetSavedWithoutTypedExtensionGetsTheFilterExtension)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    reporter.boxes.clear();

    QString saveFilter;
    typeIntoNextFileDialog(dir.filePath(QStringLiteral("Anlage Nord")), &saveFilter);
    ASSERT_TRUE(p->commands.run(Ctl::Command11));
    EXPECT_EQ(saveFilter, QStringLiteral("(*.ap4)"));
    const QString saved = dir.filePath(QStringLiteral("Anlage Nord.ap4"));
    ASSERT_TRUE(QFile::exists(saved)) << QDir(dir.path()).entryList().join(' ').toStdString()
                                      << " | " << boxTexts().toStdString();
    EXPECT_EQ(QFileInfo(saved).size(), 512);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Anlage Nord"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Anlage Nord.apx"))));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.ap4")}, QDir::Files),
              QStringList{QStringLiteral("Anlage Nord.ap4")});
}

}
