#pragma once
// The modem window and the service-mode terminal window. Both bind to ModemLink; their close
// buttons run ModemLink::closeWindow (the program routes the title bar there too).
#include <QWidget>

#include "common/ui/language_text_target.h"

class ModemLink;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TerminalMonitor;

// The caption of either window: its language text, and while the window keeps trips from
// being recorded, the note that says so.
class TerminalCaption : public LanguageTextTarget {
public:
    TerminalCaption(QWidget& window, ModemLink& link, int which);
    ~TerminalCaption() override;
    bool takeLanguageRow(const QString& control, TextProperty property,
                         const QVariant& value) override;

private:
    void show();
    QWidget& window_;
    ModemLink& link_;
    int which_;
    QString base_ = QStringLiteral("Terminal Emulation");
};

// Form_Terminalfenster_minimiert: answer, hang up, set up the PC's modem, close.
class Form_Terminalfenster_minimiert : public QWidget, public TerminalCaption {
    Q_OBJECT
public:
    explicit Form_Terminalfenster_minimiert(ModemLink& link, QWidget* parent = nullptr);
    ~Form_Terminalfenster_minimiert() override;

    QPlainTextEdit* Text_Monitor() const { return monitor_; }
    QPushButton* button(const QString& objectName) const;

private:
    ModemLink& link_;
    QPlainTextEdit* monitor_ = nullptr;
};

// Form_Terminal_Emulation: input line, on-screen keyboard, answer, hang up, close.
class Form_Terminal_Emulation : public QWidget, public TerminalCaption {
    Q_OBJECT
public:
    explicit Form_Terminal_Emulation(ModemLink& link, QWidget* parent = nullptr);
    ~Form_Terminal_Emulation() override;

    QLineEdit* Text_Eingabe() const { return input_; }
    QPlainTextEdit* Text_Monitor() const { return monitor_; }
    QPushButton* button(const QString& objectName) const;

private:
    ModemLink& link_;
    QLineEdit* input_ = nullptr;
    QPlainTextEdit* monitor_ = nullptr;
};

// Shows a monitor's text in a box and follows its changes.
void bindMonitor(QPlainTextEdit* box, TerminalMonitor& monitor);
