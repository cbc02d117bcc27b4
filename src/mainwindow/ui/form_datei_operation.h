#pragma once
// The hidden dialog holder: file dialogs on QFileDialog, the printer dialog on QPrintDialog.
#include <QWidget>
#include <map>

#include "mainwindow/file_dialogs.h"

class QPrinter;

// The printer dialog of the holder; tests replace it.
class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // Shows the printer dialog with the flags of `id`'s settings; false when cancelled.
    virtual bool showPrinter(DialogId id, QPrinter& printer) = 0;
};

class Form_Datei_Operation : public QWidget, public FileDialogs, public PrinterDialogs {
    Q_OBJECT
public:
    explicit Form_Datei_Operation(QWidget* parent = nullptr);

    DialogSettings& settings(DialogId id) override { return settings_[id]; }
    std::optional<QString> showOpen(DialogId id) override;
    std::optional<QString> showSave(DialogId id) override;
    bool showPrinter(DialogId id, QPrinter& printer) override;

private:
    std::map<DialogId, DialogSettings> settings_;
};
