#include "mainwindow/ui/form_datei_operation.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "common/ui/twips_widget.h"

Form_Datei_Operation::Form_Datei_Operation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Datei_Operation"));
    setWindowTitle(QStringLiteral("Datei Operation"));
    resize(twipsSize(this, 9795, 1080));
    for (DialogId id : {DialogId::CommonDialog1, DialogId::CommonDialog2, DialogId::CommonDialog_Drucker,
                        DialogId::CommonDialog_Grafik_speichern, DialogId::CommonDialog_Grafik_lesen,
                        DialogId::CommonDialog_Datei_speichern, DialogId::CommonDialog_Datei_öffnen})
        settings_[id] = designDialogSettings(id);
    hide();
}

std::optional<QString> Form_Datei_Operation::showOpen(DialogId id)
{
    const DialogSettings& s = settings_[id];
    const QString path = QFileDialog::getOpenFileName(window(), s.title, s.fileName,
                                                      qtFilterFromDialogFilter(s.filter));
    if (path.isEmpty())
        return std::nullopt;
    settings_[id].fileName = path;
    return path;
}

std::optional<QString> Form_Datei_Operation::showSave(DialogId id)
{
    const DialogSettings& s = settings_[id];
    QFileDialog dialog(window(), s.title, s.fileName, qtFilterFromDialogFilter(s.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask themselves unless they set the overwrite prompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(s.flags & DialogFlags::OverwritePrompt));
    if (!s.defaultExt.isEmpty())
        dialog.setDefaultSuffix(s.defaultExt.mid(s.defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    settings_[id].fileName = dialog.selectedFiles().first();
    return settings_[id].fileName;
}

bool Form_Datei_Operation::showPrinter(DialogId id, QPrinter& printer)
{
    const int flags = settings_[id].flags;
    QPrintDialog dialog(&printer, window());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & DialogFlags::NoPageNumbers));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags & DialogFlags::PrintSelection) != 0);
    if (flags & DialogFlags::PrintSelection)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    return dialog.exec() == QDialog::Accepted;
}
