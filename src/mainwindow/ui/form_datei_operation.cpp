/*
 * Implements the hidden dialog holder's file and printer dialogs. The constructor copies design
 * settings for each dialog id into settings_. showOpen and showSave build a QFileDialog from those
 * settings and run it through execCounted, so the modal wait counts while it is open. On
 * acceptance they pass the chosen path to remember, which updates folders_ and the stored name, so
 * the next dialog of that kind starts where startPath then points. showPrinter reads only its id's
 * flags and sets up QPrintDialog on the caller's QPrinter.
 */
#include "mainwindow/ui/form_datei_operation.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"

Form_Datei_Operation::Form_Datei_Operation(QWidget* parent, ModalWaits* waits)
    : QWidget(parent), waits_(waits)
{
    setObjectName(FormName::Datei_Operation);
    setWindowTitle(QStringLiteral("Datei Operation"));
    resize(twipsSize(this, 9795, 1080));
    // Each listed id gets its design settings up front. settings() and the show methods use
    // std::map::operator[], so an id not listed here would get a default-constructed
    // DialogSettings instead.
    for (DialogId id : {DialogId::CommonDialog1, DialogId::CommonDialog2, DialogId::CommonDialog_Drucker,
                        DialogId::CommonDialog_Grafik_speichern, DialogId::CommonDialog_Grafik_lesen,
                        DialogId::CommonDialog_Datei_speichern, DialogId::CommonDialog_Datei_öffnen})
        settings_[id] = designDialogSettings(id);
    // The form only holds dialog state and stays hidden; the dialogs are parented to window().
    hide();
}

namespace {
// Qt's own dialog, in the program's language, never the desktop's.
void useOwnDialog(QFileDialog& dialog) { dialog.setOption(QFileDialog::DontUseNativeDialog, true); }
}

int Form_Datei_Operation::execCounted(QDialog& dialog)
{
    // The Open guard lives in the optional until the function returns, so the wait counts just
    // while exec runs; with no waits_ nothing is counted.
    std::optional<ModalWaits::Open> waiting;
    if (waits_)
        waiting.emplace(*waits_);
    return dialog.exec();
}

void Form_Datei_Operation::remember(DialogId id, const QString& path)
{
    // operator[] returns the stored settings, so the name written below is the one the next dialog
    // of this id proposes.
    DialogSettings& s = settings_[id];
    // folders_ takes the chosen path for this kind of file; later startPath calls for the kind
    // read it.
    folders_.chosen(s.kind, path);
    // A kind with a folder of its own proposes the name again there, wherever it was chosen.
    s.fileName = s.kind == FileKind::Other ? path : QFileInfo(path).fileName();
}

std::optional<QString> Form_Datei_Operation::showOpen(DialogId id)
{
    const DialogSettings& s = settings_[id];
    // The dialog starts at the folder and name folders_ gives for this kind, for example the name
    // stored by the last remember of this id.
    QFileDialog dialog(window(), s.title, folders_.startPath(s.kind, s.fileName),
                       qtFilterFromDialogFilter(s.filter));
    useOwnDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancel, or an accept with no file selected, returns nullopt and leaves the remembered
    // folder and name as they were.
    if (execCounted(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    remember(id, path);
    return path;
}

std::optional<QString> Form_Datei_Operation::showSave(DialogId id)
{
    const DialogSettings& s = settings_[id];
    QFileDialog dialog(window(), s.title, folders_.startPath(s.kind, s.fileName),
                       qtFilterFromDialogFilter(s.filter));
    useOwnDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask themselves unless they set the overwrite prompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(s.flags & DialogFlags::OverwritePrompt));
    // A name typed without an extension gets the one of the filter in force (so the dialog's
    // own overwrite prompt looks at the name that is written).
    const auto suffixOf = [&s](const QString& filter) {
        // Example: if filterExtension gives ".csv", the suffix is "csv", because setDefaultSuffix
        // takes no dot; an empty result falls back to defaultExt, stripped the same way.
        QString ext = filterExtension(filter);
        if (ext.isEmpty())
            ext = s.defaultExt;
        return ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
    };
    // The suffix is set for the filter selected at start and reset by the connection below when
    // the user picks another filter. The lambda copies suffixOf, which holds s by reference; the
    // map entry outlives the dialog, which exists only inside this call.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (execCounted(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The open dialog's filter lists the file.
    const QString path = withSaveExtension(dialog.selectedFiles().first(),
                                           dialog.selectedNameFilter(), s.defaultExt);
    // Only an accepted, extended path is remembered for the next dialog.
    remember(id, path);
    return path;
}

bool Form_Datei_Operation::showPrinter(DialogId id, QPrinter& printer)
{
    // Only the flags are read; the title, filter and folder in the settings play no part in the
    // printer dialog.
    const int flags = settings_[id].flags;
    QPrintDialog dialog(&printer, window());
    // The page range is offered unless NoPageNumbers is set. A selection is offered, and
    // preselected, only with PrintSelection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & DialogFlags::NoPageNumbers));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags & DialogFlags::PrintSelection) != 0);
    if (flags & DialogFlags::PrintSelection)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    // On acceptance the caller's printer holds the choices made; a cancel returns false.
    return execCounted(dialog) == QDialog::Accepted;
}
