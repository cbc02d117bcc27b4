#include "link/ui/terminal_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/ui/twips_widget.h"
#include "link/modem_link.h"
#include "link/terminal_keyboard.h"

namespace {
QPlainTextEdit* monitorBox(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QStringLiteral("Text_Monitor"));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: rgb(128,128,128); }"));
    return m;
}

QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}

void bindMonitor(QPlainTextEdit* box, TerminalMonitor& monitor)
{
    box->setPlainText(monitor.text());
    monitor.appended = [box](const QString& added) {
        QTextCursor c(box->document());
        c.movePosition(QTextCursor::End);
        c.insertText(added);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    };
    monitor.replaced = [box, &monitor] { box->setPlainText(monitor.text()); };
}

// ---- modem window ----------------------------------------------------------------------------

Form_Terminalfenster_minimiert::Form_Terminalfenster_minimiert(ModemLink& link, QWidget* parent)
    : QWidget(parent), link_(link)
{
    setObjectName(QStringLiteral("Form_Terminalfenster_minimiert"));
    setWindowTitle(QStringLiteral("Terminal Emulation"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* buttons = new QHBoxLayout(frame);
    auto* auflegen = namedButton(QStringLiteral("Command_Auflegen"), QString(), frame);
    auflegen->setStyleSheet(QStringLiteral("QPushButton { background: red; }"));
    auto* abheben = namedButton(QStringLiteral("Command_Abheben"), QString(), frame);
    abheben->setStyleSheet(QStringLiteral("QPushButton { background: green; }"));
    auto* konfig = namedButton(QStringLiteral("Command_Modem_konfigurieren"), QStringLiteral("AT"), frame);
    auto* schliessen = namedButton(QStringLiteral("Command_schließen"), QStringLiteral("X"), frame);
    for (QPushButton* b : {auflegen, abheben, konfig, schliessen})
        buttons->addWidget(b);

    monitor_ = monitorBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(monitor_, 1);

    connect(abheben, &QPushButton::clicked, this, [this] { link_.Modem_Command_Abheben(); });
    connect(auflegen, &QPushButton::clicked, this, [this] { link_.Modem_Command_Auflegen(); });
    connect(konfig, &QPushButton::clicked, this, [this] { link_.Modem_Command_Modem_konfigurieren(); });
    connect(schliessen, &QPushButton::clicked, this,
            [this] { link_.closeWindow(TerminalWindow::Modem); });
    bindMonitor(monitor_, link_.monitor(TerminalWindow::Modem));
}

Form_Terminalfenster_minimiert::~Form_Terminalfenster_minimiert()
{
    TerminalMonitor& m = link_.monitor(TerminalWindow::Modem);
    m.appended = nullptr;
    m.replaced = nullptr;
}

QPushButton* Form_Terminalfenster_minimiert::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

// ---- terminal window -------------------------------------------------------------------------

Form_Terminal_Emulation::Form_Terminal_Emulation(ModemLink& link, QWidget* parent)
    : QWidget(parent), link_(link)
{
    setObjectName(QStringLiteral("Form_Terminal_Emulation"));
    setWindowTitle(QStringLiteral("Terminal Emulation"));

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("Text_Eingabe"));
    monitor_ = monitorBox(this);
    monitor_->setFont(QFont(QStringLiteral("Courier New"), 9));

    auto* keys = new QWidget(this);
    auto* main = new QGridLayout;
    auto* pad = new QGridLayout;
    for (const TerminalKey& k : terminalKeys()) {
        // A button takes a lone "&" as a mnemonic marker and would show the "&" key blank.
        const QString caption = QString::fromUtf16(k.caption).replace(QLatin1Char('&'),
                                                                       QStringLiteral("&&"));
        auto* b = namedButton(QStringLiteral("Command%1").arg(k.number), caption, keys);
        const int number = k.number;
        connect(b, &QPushButton::clicked, this, [this, number] { link_.Terminal_Key(number); });
        if (k.numberBlock)
            pad->addWidget(b, k.row, k.column, 1, k.span);
        else if (k.action == TerminalKeyAction::Enter)
            main->addWidget(b, k.row, k.column, k.span, 1);
        else
            main->addWidget(b, k.row, k.column, 1, k.span);
    }
    auto* keyLayout = new QHBoxLayout(keys);
    keyLayout->addLayout(main, 4);
    keyLayout->addLayout(pad, 1);

    auto* abheben = namedButton(QStringLiteral("Command_Abheben"), QStringLiteral("Rufannahme"), this);
    auto* hangUp = namedButton(QStringLiteral("Command_Hang_Up"), QStringLiteral("Abwahl"), this);
    auto* schliessen = namedButton(QStringLiteral("Command_Schließen"), QStringLiteral("Schließen"), this);
    auto* column = new QVBoxLayout;
    column->addWidget(abheben);
    column->addWidget(hangUp);
    column->addStretch(1);
    column->addWidget(schliessen);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(keys, 1);
    bottom->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(input_);
    layout->addWidget(monitor_, 1);
    layout->addLayout(bottom);

    connect(input_, &QLineEdit::textEdited, this,
            [this](const QString& t) { link_.Terminal_InputEdited(t); });
    connect(abheben, &QPushButton::clicked, this, [this] { link_.Terminal_Command_Abheben(); });
    connect(hangUp, &QPushButton::clicked, this, [this] { link_.Terminal_Command_Hang_Up(); });
    connect(schliessen, &QPushButton::clicked, this,
            [this] { link_.closeWindow(TerminalWindow::Terminal); });
    link_.inputTextChanged = [this](const QString& t) { input_->setText(t); };
    bindMonitor(monitor_, link_.monitor(TerminalWindow::Terminal));
    link_.Terminal_Load();
}

Form_Terminal_Emulation::~Form_Terminal_Emulation()
{
    link_.inputTextChanged = nullptr;
    TerminalMonitor& m = link_.monitor(TerminalWindow::Terminal);
    m.appended = nullptr;
    m.replaced = nullptr;
}

QPushButton* Form_Terminal_Emulation::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}
