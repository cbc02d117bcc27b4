// The common dialogs' filters and the extension a saved name receives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "common/file_dialogs.h"
#include "mainwindow/ui/form_datei_operation.h"

namespace {

struct FilterCase {
    const char* dialogFilter;
    const char* qtFilter;
};

TEST(FileDialogs, EachFilterReadsItsPatternOnce)
{
    const FilterCase cases[] = {
        {"(*.ap4) |*.ap4|", "(*.ap4)"},
        {"(*.txt) |*.txt|", "(*.txt)"},
        {"Trip |*.fa4|", "Trip (*.fa4)"},
        {"(*.fa4) |*.fa4|Fehlerfahrt |*.ff4|", "(*.fa4);;Fehlerfahrt (*.ff4)"},
        {"*.fa4", "*.fa4"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(qtFilterFromDialogFilter(QString::fromUtf8(c.dialogFilter)),
                  QString::fromUtf8(c.qtFilter))
            << c.dialogFilter;
}

struct SaveNameCase {
    const char* typed;
    const char* filterInForce;
    const char* defaultExt;
    const char* saved;
};

TEST(FileDialogs, ANameTypedWithoutExtensionGetsTheFiltersOne)
{
    const SaveNameCase cases[] = {
        {"/home/t/12345678 - 2024-07-04--09-05-30", "(*.ap4)", ".apx",
         "/home/t/12345678 - 2024-07-04--09-05-30.ap4"},
        {"/home/t/Fahrt-1", "(*.fa4)", ".fax", "/home/t/Fahrt-1.fa4"},
        {"/home/t/Satz", "Parameter (*.ap4 *.bak)", ".apx", "/home/t/Satz.ap4"},
        {"/home/t/Satz.", "(*.ap4)", ".apx", "/home/t/Satz.ap4"},
        // A typed extension stays, whatever the filter.
        {"/home/t/Satz.ap4", "(*.ap4)", ".apx", "/home/t/Satz.ap4"},
        {"/home/t/Satz.bin", "(*.ap4)", ".apx", "/home/t/Satz.bin"},
        // A dot in a folder name is no extension of the file.
        {"/home/t/v1.2/Satz", "(*.ap4)", ".apx", "/home/t/v1.2/Satz.ap4"},
        // A filter without an extension of its own: the dialog's default extension.
        {"/home/t/Satz", "(*)", ".apx", "/home/t/Satz.apx"},
        {"/home/t/Satz", "Alle (*.*)", "", "/home/t/Satz"},
    };
    for (const SaveNameCase& c : cases)
        EXPECT_EQ(withSaveExtension(QString::fromUtf8(c.typed), QString::fromUtf8(c.filterInForce),
                                    QString::fromUtf8(c.defaultExt)),
                  QString::fromUtf8(c.saved))
            << c.typed << " with " << c.filterInForce;
}

// The save dialog itself: a name typed there without an extension comes back with the
// extension of the parameter filter, not the dialog's design default ".apx".
TEST(FileDialogs, TheSaveDialogAddsTheExtensionOfItsFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Form_Datei_Operation holder;
    DialogSettings& s = holder.settings(DialogId::CommonDialog_Datei_speichern);
    ASSERT_EQ(s.defaultExt, QStringLiteral(".apx"));
    s.filter = QStringLiteral("(*.ap4) |*.ap4|");
    s.fileName = dir.filePath(QStringLiteral("vorgeschlagen"));

    QString filterShown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filterShown = dialog->nameFilters().join(QStringLiteral(";;"));
        dialog->selectFile(dir.filePath(QStringLiteral("Anlage7")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<QString> path = holder.showSave(DialogId::CommonDialog_Datei_speichern);
    EXPECT_EQ(filterShown, QStringLiteral("(*.ap4)"));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("Anlage7.ap4")));
}

}
