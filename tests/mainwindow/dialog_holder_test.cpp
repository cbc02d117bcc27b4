// The dialog holder's dialogs take their options from the settings the callers set: the save
// dialog asks before overwriting only when asked to, the printer dialog offers the selection
// and the page range as the flags say. The file dialogs are Qt's own, speak the language Qt's
// texts are switched to, and open in the folder of their kind of file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>

#include "mainwindow/ui/form_datei_operation.h"
#include "support/modal_watch.h"
#include "texts/ui/qt_catalogue.h"

namespace {

// Runs `look` on the modal dialog as soon as it is open, then cancels it.
void whenOpen(std::function<void(QDialog*)> look)
{
    // look runs while the dialog is still open; the reject then ends it, so every show call
    // returns its cancelled result.
    whenModalOpen<QDialog>([look](QDialog* d) {
        look(d);
        d->reject();
    });
}

TEST(DialogHolder, SaveDialogAsksBeforeOverwritingWhenTheCallerWantsIt)
{
    Form_Datei_Operation holder;
    for (const bool prompt : {true, false}) {
        holder.settings(DialogId::CommonDialog1).flags =
            DialogFlags::HideReadOnly | (prompt ? DialogFlags::OverwritePrompt : 0);
        bool seen = false, confirms = false;
        whenOpen([&](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(f, nullptr);
            seen = true;
            confirms = !f->testOption(QFileDialog::DontConfirmOverwrite);
        });
        // A cancelled save dialog gives an empty optional.
        EXPECT_FALSE(holder.showSave(DialogId::CommonDialog1).has_value());
        EXPECT_TRUE(seen);
        EXPECT_EQ(confirms, prompt);
    }
}

TEST(DialogHolder, PrinterDialogOffersTheSelectionAndNoPageRangeByItsFlags)
{
    Form_Datei_Operation holder;
    struct Case {
        int flags;
        bool selection, pageRange;
    };
    // With PrintSelection the selection is offered and preselected; NoPageNumbers drops the page
    // range; flags 0 offer the page range only.
    const Case cases[] = {
        {DialogFlags::ReturnDc | DialogFlags::NoPageNumbers | DialogFlags::PrintSelection, true, false},
        {DialogFlags::ReturnDc | DialogFlags::NoPageNumbers, false, false},
        {0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        holder.settings(DialogId::CommonDialog2).flags = c.flags;
        QPrinter printer;
        bool seen = false;
        whenOpen([&](QDialog* d) {
            auto* p = qobject_cast<QPrintDialog*>(d);
            ASSERT_NE(p, nullptr);
            seen = true;
            EXPECT_EQ(p->testOption(QAbstractPrintDialog::PrintSelection), c.selection);
            EXPECT_EQ(p->testOption(QAbstractPrintDialog::PrintPageRange), c.pageRange);
            if (c.selection) {
                EXPECT_EQ(p->printRange(), QAbstractPrintDialog::Selection);
            }
        });
        // A cancelled printer dialog returns false.
        EXPECT_FALSE(holder.showPrinter(DialogId::CommonDialog2, printer));
        EXPECT_TRUE(seen);
    }
}

// Each of the holder's dialogs counts as one of the program's modal waits for as long as it is
// open, whichever way it ends.
TEST(DialogHolder, EveryDialogCountsAsAModalWaitWhileItIsOpen)
{
    ModalWaits waits;
    // The holder reports to waits, so waits.any() shows whether one of its dialogs is open.
    Form_Datei_Operation holder(nullptr, &waits);
    QPrinter printer;
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"open", [&] { holder.showOpen(DialogId::CommonDialog_Datei_öffnen); }},
        {"save", [&] { holder.showSave(DialogId::CommonDialog_Datei_speichern); }},
        {"printer", [&] { holder.showPrinter(DialogId::CommonDialog2, printer); }},
    };
    for (const auto& [name, show] : dialogs) {
        SCOPED_TRACE(name);
        bool countedWhileOpen = false;
        whenOpen([&](QDialog*) { countedWhileOpen = waits.any(); });
        show();
        EXPECT_TRUE(countedWhileOpen);
        // Cancelling the dialog ends its wait.
        EXPECT_FALSE(waits.any());
    }
}

// What an open file dialog shows: its folder, its labels and its cancel button.
struct FileDialogView {
    // Stays true if the dialog is not a QFileDialog, so such a dialog fails the native check.
    bool native = true;
    QString folder, lookIn, fileName, cancel;
    QString proposed;
};

FileDialogView lookAt(QDialog* d)
{
    FileDialogView v;
    auto* f = qobject_cast<QFileDialog*>(d);
    if (!f)
        return v;
    v.native = !f->testOption(QFileDialog::DontUseNativeDialog);
    v.folder = f->directory().absolutePath();
    // Labels and the button box are looked up by object name; any not found stays empty and fails
    // its comparison.
    if (auto* l = f->findChild<QLabel*>(QStringLiteral("lookInLabel")))
        v.lookIn = l->text();
    if (auto* l = f->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        v.fileName = l->text();
    if (auto* box = f->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        if (QPushButton* b = box->button(QDialogButtonBox::Cancel))
            v.cancel = b->text();
    // Empty when nothing is selected, since value(0) falls back to an empty string.
    v.proposed = f->selectedFiles().value(0);
    return v;
}

TEST(DialogHolder, FileDialogsAreQtsOwnInTheLanguageOfQtsTexts)
{
    // The German catalogue must be present, or the German rows could not pass.
    ASSERT_TRUE(QFile::exists(QtCatalogue::germanFile())) << QtCatalogue::germanFile().toStdString();
    Form_Datei_Operation holder;
    QtCatalogue qtTexts;
    struct Case {
        Language language;
        const char* lookIn;
        const char* fileName;
        const char* cancel;
    };
    // German comes again after English to check that switching back takes effect.
    const Case cases[] = {
        {Language::German, "Suchen in:", "Datei&name:", "Abbrechen"},
        {Language::English, "Look in:", "File &name:", "Cancel"},
        {Language::German, "Suchen in:", "Datei&name:", "Abbrechen"},
    };
    for (const Case& c : cases) {
        qtTexts.show(c.language);
        EXPECT_EQ(qtTexts.germanInstalled(), c.language == Language::German);
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(c.lookIn) + (save ? " save" : " open"));
            FileDialogView v;
            whenOpen([&](QDialog* d) { v = lookAt(d); });
            const DialogId id = save ? DialogId::CommonDialog_Datei_speichern
                                     : DialogId::CommonDialog_Datei_öffnen;
            EXPECT_FALSE((save ? holder.showSave(id) : holder.showOpen(id)).has_value());
            // The labels can only be read from Qt's own widget dialog, not from a native one.
            EXPECT_FALSE(v.native);
            EXPECT_EQ(v.lookIn, QString::fromUtf8(c.lookIn));
            EXPECT_EQ(v.fileName, QString::fromUtf8(c.fileName));
            EXPECT_EQ(v.cancel, QString::fromUtf8(c.cancel));
        }
    }
    // Leaves Qt's texts in English for the tests that follow.
    qtTexts.show(Language::English);
}

// Looks at the file dialog as soon as it is open, then chooses `choose` in it or, without one,
// cancels it.
void whenFileDialogOpen(FileDialogView& seen, const QString& choose = QString())
{
    // choose is captured by copy, while seen must outlive the show call that runs this.
    whenModalOpen<QFileDialog>([&seen, choose](QFileDialog* f) {
        seen = lookAt(f);
        if (choose.isEmpty()) {
            f->reject();
        } else {
            f->selectFile(choose);
            // Calls the dialog's accept slot, so the chosen file becomes the show call's result.
            QMetaObject::invokeMethod(f, "accept");
        }
    });
}

TEST(DialogHolder, FileDialogsOpenInTheFolderOfTheirKind)
{
    // A temporary root holds the three subfolders, so no real user folder is touched.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QDir(dir.path()).absolutePath();
    const QString trips = root + QStringLiteral("/QMT_FAZ");
    const QString sets = root + QStringLiteral("/Sätze");
    const QString logs = root + QStringLiteral("/Logs");
    for (const QString& f : {trips, sets, logs})
        ASSERT_TRUE(QDir().mkpath(f));

    Form_Datei_Operation holder;
    holder.folders() = DialogFolders(root);
    // Trip dialogs take their folder from this function rather than from the root.
    holder.folders().tripFolder = [&] { return trips; };

    struct Step {
        const char* name;
        DialogId id;
        FileKind kind;
        bool save;
        QString proposal, folder, choose;
    };
    // Each kind remembers its own last folder, whichever DialogId opens it: event logs and the
    // trip export share CommonDialog1 yet open in different folders. A save into Sätze or Logs
    // moves only that kind's next dialog there.
    const Step steps[] = {
        {"trip save", DialogId::CommonDialog_Grafik_speichern, FileKind::TripRecord, true, "Fahrt-1", trips, {}},
        {"trip open", DialogId::CommonDialog_Grafik_lesen, FileKind::TripRecord, false, {}, trips, {}},
        {"trip export", DialogId::CommonDialog1, FileKind::TripRecord, true, "Kurve-1", trips, {}},
        {"parameter open", DialogId::CommonDialog_Datei_öffnen, FileKind::ParameterSet, false, {}, root, {}},
        {"event-log open", DialogId::CommonDialog1, FileKind::EventLog, false, {}, root, {}},
        {"parameter save into Sätze", DialogId::CommonDialog_Datei_speichern, FileKind::ParameterSet,
         true, "Anlage", root, sets + "/Anlage.ap4"},
        {"parameter open after it", DialogId::CommonDialog_Datei_öffnen, FileKind::ParameterSet, false, {}, sets, {}},
        {"event-log save into Logs", DialogId::CommonDialog1, FileKind::EventLog, true, "Errorlog-1",
         root, logs + "/Errorlog-1"},
        {"event-log open after it", DialogId::CommonDialog1, FileKind::EventLog, false, {}, logs, {}},
        {"parameter save again", DialogId::CommonDialog_Datei_speichern, FileKind::ParameterSet, true, "B", sets, {}},
        {"trip save again", DialogId::CommonDialog_Grafik_speichern, FileKind::TripRecord, true, "Fahrt-2", trips, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        DialogSettings& s = holder.settings(step.id);
        s.kind = step.kind;
        s.fileName = step.proposal;
        FileDialogView seen;
        whenFileDialogOpen(seen, step.choose);
        const auto chosen = step.save ? holder.showSave(step.id) : holder.showOpen(step.id);
        // Compared as std::string so a failure prints both paths.
        EXPECT_EQ(seen.folder.toStdString(), step.folder.toStdString());
        // The proposed name stands in that folder (with the dialog's extension added).
        if (step.save) {
            EXPECT_TRUE(seen.proposed.startsWith(step.folder + QLatin1Char('/') + step.proposal))
                << seen.proposed.toStdString();
        }
        // A cancelled step gives an empty name; an accepted one gives the file chosen in it.
        EXPECT_EQ(chosen.value_or(QString()).toStdString(), step.choose.toStdString());
    }
}

}  // namespace
