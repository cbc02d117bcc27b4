#pragma once
// The default-printer dialog "Drucker ändern": the printers in a list, "OK" makes the selected
// one the default, "ESC" changes nothing. Both hide the dialog.
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;

class Form_Drucker : public QWidget {
    Q_OBJECT
public:
    explicit Form_Drucker(const QStringList& printers = {}, QWidget* parent = nullptr);

    void setPrinters(const QStringList& printers);

    std::function<void(int selected)> okClicked;   // Command1; -1 with nothing selected
    std::function<void()> escClicked;              // Command2 (and the Escape key)

private:
    QListWidget* list_;
};
