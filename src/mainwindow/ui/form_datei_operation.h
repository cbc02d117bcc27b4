#pragma once
// The hidden dialog holder: file dialogs on QFileDialog, the printer dialog on QPrintDialog.
#include <QWidget>
#include <map>

#include "mainwindow/file_dialogs.h"

class QPrinter;

class Form_Datei_Operation : public QWidget, public FileDialogs {
    Q_OBJECT
public:
    explicit Form_Datei_Operation(QWidget* parent = nullptr);

    DialogSettings& settings(DialogId id) override { return settings_[id]; }
    std::optional<QString> showOpen(DialogId id) override;
    std::optional<QString> showSave(DialogId id) override;
    // The printer dialog; false when cancelled.
    bool showPrinter(DialogId id, QPrinter& printer);

private:
    std::map<DialogId, DialogSettings> settings_;
};
