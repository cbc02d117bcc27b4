/*
 * Builds the modem window and the terminal window and ties both to ModemLink. Their titles come
 * from TerminalCaption, which joins the language caption with the link's recording note. Their
 * monitor boxes follow the link's TerminalMonitor through the appended and replaced callbacks that
 * bindMonitor installs. Their buttons call link methods, and every connection uses the window as
 * context. Each destructor clears the callbacks its constructor handed to the link, so the link
 * never calls into a destroyed box.
 */
#include "link/ui/terminal_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"
#include "link/modem_link.h"
#include "link/terminal_keyboard.h"

namespace {
// Both windows use this box: read-only, with the vertical scroll bar always shown, white text on
// grey, and the object name Text_Monitor.
QPlainTextEdit* monitorBox(QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QStringLiteral("Text_Monitor"));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: rgb(128,128,128); }"));
    return m;
}

// The object name set here is what button() looks up later.
QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}

// Shows the whole text once. After that, an append inserts only the new part, while a replace
// reloads everything. The lambdas hold the raw box pointer and a reference to the monitor, so the
// window must clear them before the box goes away.
void bindMonitor(QPlainTextEdit* box, TerminalMonitor& monitor)
{
    box->setPlainText(monitor.text());
    monitor.appended = [box](const QString& added) {
        // A cursor of its own at the document's end appends the text without moving the box's own
        // cursor. Scrolling to the maximum afterwards keeps the newest output in view.
        QTextCursor c(box->document());
        c.movePosition(QTextCursor::End);
        c.insertText(added);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    };
    monitor.replaced = [box, &monitor] { box->setPlainText(monitor.text()); };
}

// ---- captions --------------------------------------------------------------------------------

TerminalCaption::TerminalCaption(QWidget& window, ModemLink& link, int which)
    : window_(window), link_(link), which_(which)
{
    // From here on, each change of this window's recording note redraws the title. The destructor
    // removes the listener by passing nullptr.
    link_.setRecordingNoteListener(TerminalWindow(which_), [this] { show(); });
    // QWidget comes first in both windows' base lists, so it is already constructed when this sets
    // its title. The first title is the default base "Terminal Emulation".
    show();
}

TerminalCaption::~TerminalCaption() { link_.setRecordingNoteListener(TerminalWindow(which_), nullptr); }

// Accepts only the row with an empty control name and the Caption property, which is the window's
// own caption. Every other row returns false and leaves base_ unchanged.
bool TerminalCaption::takeLanguageRow(const QString& control, TextProperty property,
                                      const QVariant& value)
{
    if (!control.isEmpty() || property != TextProperty::Caption)
        return false;
    base_ = value.toString();
    show();
    return true;
}

void TerminalCaption::show()
{
    const QString note = link_.recordingNote(TerminalWindow(which_));
    // For example, base "Modem" with note "no recording" gives "Modem - no recording". With an
    // empty note, the title is the base alone.
    window_.setWindowTitle(note.isEmpty() ? base_ : base_ + QStringLiteral(" - ") + note);
}

// ---- modem window ----------------------------------------------------------------------------

Form_Terminalfenster_minimiert::Form_Terminalfenster_minimiert(ModemLink& link, QWidget* parent)
    : QWidget(parent), TerminalCaption(*this, link, int(TerminalWindow::Modem)), link_(link)
{
    setObjectName(FormName::Terminalfenster_minimiert);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* buttons = new QHBoxLayout(frame);
    // Picture buttons: hang up (a red receiver), answer (a green one), set up the modem, close.
    auto* auflegen = namedButton(QStringLiteral("Command_Auflegen"), QString(), frame);
    auto* abheben = namedButton(QStringLiteral("Command_Abheben"), QString(), frame);
    auto* konfig = namedButton(QStringLiteral("Command_Modem_konfigurieren"), QString(), frame);
    auto* schliessen = namedButton(QStringLiteral("Command_schließen"), QString(), frame);
    struct Picture {
        QPushButton* button;
        const char* icon;
        const char* fallback;   // where the theme has no such icon
    };
    // Each picture button is fixed at 600 by 600 twips. The fallback text is used where the theme
    // has no icon of that name.
    const Picture pictures[] = {{auflegen, "call-stop", "ATH"},
                                {abheben, "call-start", "ATA"},
                                {konfig, "preferences-system", "AT"},
                                {schliessen, "window-close", "X"}};
    for (const Picture& p : pictures) {
        p.button->setFixedSize(twipsSize(p.button, 600, 600));
        setPicture(p.button, QString::fromLatin1(p.icon), QString::fromLatin1(p.fallback));
        buttons->addWidget(p.button);
    }
    buttons->addStretch(1);
    // The clear button: nothing shows it; the language texts set its tooltip.
    namedButton(QStringLiteral("Command_Clear"), QStringLiteral("CLS"), frame)->hide();

    monitor_ = monitorBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(monitor_, 1);

    connect(abheben, &QPushButton::clicked, this, [this] { link_.Modem_Command_Abheben(); });
    connect(auflegen, &QPushButton::clicked, this, [this] { link_.Modem_Command_Auflegen(); });
    connect(konfig, &QPushButton::clicked, this, [this] { link_.Modem_Command_Modem_konfigurieren(); });
    connect(schliessen, &QPushButton::clicked, this,
            [this] { link_.closeWindow(TerminalWindow::Modem); });
    // The binding comes after monitor_ exists, because the callbacks capture that pointer.
    bindMonitor(monitor_, link_.monitor(TerminalWindow::Modem));
}

// Removes the callbacks that capture monitor_. Without this, a later output from the link would
// write into a deleted box.
Form_Terminalfenster_minimiert::~Form_Terminalfenster_minimiert()
{
    TerminalMonitor& m = link_.monitor(TerminalWindow::Modem);
    m.appended = nullptr;
    m.replaced = nullptr;
}

// findChild searches recursively, so it also finds buttons inside Frame1. An unknown name returns
// null.
QPushButton* Form_Terminalfenster_minimiert::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

// ---- terminal window -------------------------------------------------------------------------

Form_Terminal_Emulation::Form_Terminal_Emulation(ModemLink& link, QWidget* parent)
    : QWidget(parent), TerminalCaption(*this, link, int(TerminalWindow::Terminal)), link_(link)
{
    setObjectName(FormName::Terminal_Emulation);

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("Text_Eingabe"));
    monitor_ = monitorBox(this);
    // A fixed-width font keeps the terminal output's columns lined up.
    monitor_->setFont(QFont(QStringLiteral("Courier New"), 9));

    // The keys in one grid of equal columns: the typewriter block in columns 0 to 11 (Enter in
    // column 11, four rows tall), a narrow gap, the number block in columns 13 to 15.
    auto* keys = new QWidget(this);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    constexpr int PadColumn = 13;
    // Each entry of the key table becomes one button named "Command<number>". Its grid position
    // comes from the entry's row, column and span.
    for (const TerminalKey& k : terminalKeys()) {
        // A button takes a lone "&" as a mnemonic marker and would show the "&" key blank.
        const QString caption = QString::fromUtf16(k.caption).replace(QLatin1Char('&'),
                                                                       QStringLiteral("&&"));
        auto* b = namedButton(QStringLiteral("Command%1").arg(k.number), caption, keys);
        // Keys share the room of the window instead of taking a push button's usual width.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // The minimum width is the caption's width plus 10, and the minimum height is 22, so
        // captions stay readable even though the size policy is Ignored.
        b->setMinimumSize(b->fontMetrics().horizontalAdvance(caption) + 10, 22);
        b->setAutoDefault(false);
        // The number is copied out, so the lambda holds a plain value rather than a reference into
        // the key table.
        const int number = k.number;
        connect(b, &QPushButton::clicked, this, [this, number] { link_.Terminal_Key(number); });
        // Number-block columns are shifted by PadColumn, so column 0 lands in grid column 13.
        // Enter spans k.span rows in one column. Every other key spans k.span columns in one row.
        if (k.numberBlock)
            grid->addWidget(b, k.row, PadColumn + k.column, 1, k.span);
        else if (k.action == TerminalKeyAction::Enter)
            grid->addWidget(b, k.row, k.column, k.span, 1);
        else
            grid->addWidget(b, k.row, k.column, 1, k.span);
    }
    // Columns 0 to 15 stretch equally, except column 12. Column 12 is the gap: it gets no stretch
    // and a minimum width of 8.
    for (int column = 0; column < PadColumn + 3; ++column)
        grid->setColumnStretch(column, column == PadColumn - 1 ? 0 : 1);
    grid->setColumnMinimumWidth(PadColumn - 1, 8);

    auto* abheben = namedButton(QStringLiteral("Command_Abheben"), QStringLiteral("Rufannahme"), this);
    auto* hangUp = namedButton(QStringLiteral("Command_Hang_Up"), QStringLiteral("Abwahl"), this);
    // The dial button: nothing shows it; the language texts set its caption.
    namedButton(QStringLiteral("Command_Wählen"), QStringLiteral("Anwahl"), this)->hide();
    auto* schliessen = namedButton(QStringLiteral("Command_Schließen"), QStringLiteral("Schließen"), this);
    auto* column = new QVBoxLayout;
    column->addWidget(abheben);
    column->addWidget(hangUp);
    column->addStretch(1);
    column->addWidget(schliessen);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(keys, 1);
    bottom->addSpacing(8);
    bottom->addLayout(column);
    // Five key rows of 24 plus four spacings of 3 give a minimum height of 132.
    keys->setMinimumHeight(5 * 24 + 4 * 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(input_);
    layout->addWidget(monitor_, 1);
    layout->addLayout(bottom);

    // textEdited fires only on user edits, not on setText. The link's echo through
    // inputTextChanged therefore does not loop back into Terminal_InputEdited.
    connect(input_, &QLineEdit::textEdited, this,
            [this](const QString& t) { link_.Terminal_InputEdited(t); });
    connect(abheben, &QPushButton::clicked, this, [this] { link_.Terminal_Command_Abheben(); });
    connect(hangUp, &QPushButton::clicked, this, [this] { link_.Terminal_Command_Hang_Up(); });
    connect(schliessen, &QPushButton::clicked, this,
            [this] { link_.closeWindow(TerminalWindow::Terminal); });
    link_.inputTextChanged = [this](const QString& t) { input_->setText(t); };
    bindMonitor(monitor_, link_.monitor(TerminalWindow::Terminal));
    // Called last, once the input callback and the monitor binding are in place, so whatever the
    // load produces reaches this window.
    link_.Terminal_Load();
}

// Clears both of the link's callbacks that capture input_ and monitor_.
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
