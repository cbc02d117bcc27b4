#pragma once
// The hidden dialog holder: file dialogs on Qt's own QFileDialog, each opening where its kind
// of file lives, the printer dialog on QPrintDialog.
#include <QWidget>
#include <optional>
#include <map>

#include "common/dialog_folders.h"
#include "common/file_dialogs.h"
#include "common/modal_waits.h"
#include "common/ui/printer_dialogs.h"

class QDialog;

class Form_Datei_Operation : public QWidget, public FileDialogs, public PrinterDialogs {
    Q_OBJECT
public:
    // Each dialog counts in `waits` (when given) for as long as it is open.
    explicit Form_Datei_Operation(QWidget* parent = nullptr, ModalWaits* waits = nullptr);

    DialogSettings& settings(DialogId id) override { return settings_[id]; }
    std::optional<QString> showOpen(DialogId id) override;
    std::optional<QString> showSave(DialogId id) override;
    bool showPrinter(DialogId id, QPrinter& printer) override;

    DialogFolders& folders() { return folders_; }

private:
    // The chosen file's folder and name for the next dialog of its kind.
    void remember(DialogId id, const QString& path);
    // Runs the dialog until it is answered, counted as a modal wait.
    int execCounted(QDialog& dialog);

    ModalWaits* waits_;
    DialogFolders folders_;
    std::map<DialogId, DialogSettings> settings_;
};
