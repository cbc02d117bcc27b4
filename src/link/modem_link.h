#pragma once
// The modem link's terminal mode: the modem window (Form_Terminalfenster_minimiert) and the
// service-mode terminal window (Form_Terminal_Emulation) share one raw port. TerminalTimer
// shows what arrives in both monitors; the buttons send modem commands; closing either window
// frees the link and lets the watchdog restart the start procedure, with the modem timer
// profile held from then on.
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "common/frame_names.h"
#include "link/comm_port.h"
#include "link/line.h"
#include "link/link_clients.h"
#include "link/link_timer_set.h"
#include "link/terminal_keyboard.h"
#include "link/terminal_monitor.h"

enum class TerminalWindow { Modem, Terminal };

// FormName::Terminalfenster_minimiert or FormName::Terminal_Emulation.
FormId terminalWindowName(TerminalWindow w);

// What the terminal mode changes on the main window.
class TerminalHost {
public:
    virtual ~TerminalHost() = default;
    // Hides the status display and shows the window.
    virtual void showTerminalWindow(const QString& form) = 0;
    // Hides the window and shows the status display.
    virtual void hideTerminalWindow(const QString& form) = 0;
    // Text_Option2 of the main window ("Terminal" while terminal bytes arrive).
    virtual void setText_Option2(const QString& text) = 0;
};

class ModemLink {
public:
    // Installs the TerminalTimer handler on `timers`.
    ModemLink(AppContext& ctx, CommPort& port, LinkTimerSet& timers, Line& line,
              const LinkClients& clients, TerminalHost& host);

    // TerminalTimer: shows the received bytes in both monitors.
    void TerminalTimer_Timer();

    // Modem window.
    void Modem_Command_Abheben();
    void Modem_Command_Auflegen();
    void Modem_Command_Modem_konfigurieren();

    // Terminal window.
    void Terminal_Load();
    void Terminal_Key(int number);                       // Command1..Command56
    void Terminal_InputEdited(const QString& text);      // typed into Text_Eingabe
    void Terminal_Command_Abheben();
    void Terminal_Command_Hang_Up();
    const TerminalKeyBuffer& keys() const { return keys_; }

    // Opens either window (the modem window with an empty monitor) and hands the line to the
    // terminal mode: a reply coming in ends, the watchdog is off and the line held until the
    // window closes.
    void openWindow(TerminalWindow w);
    // Closes whichever of the two windows is open, as its close command does.
    void closeOpenWindow();
    // The close command of either window (and its title bar): hide it, free the link, and let
    // the watchdog restart the start procedure 100 ms later with the modem profile held.
    void closeWindow(TerminalWindow w);
    // The window was hidden some other way: the link is freed all the same if the terminal
    // mode still holds it.
    void windowHidden(TerminalWindow w);
    // Whether the terminal mode holds the link (requested, or its timer runs).
    bool terminalHeld() const;

    TerminalMonitor& monitor(TerminalWindow w) { return w == TerminalWindow::Modem ? modemMonitor_ : terminalMonitor_; }

    // While a window has the line with automatic recording on, no trip is recorded: its
    // caption says so ("Fahrten werden nicht aufgezeichnet !"); empty otherwise. `changed`
    // runs whenever that may have changed.
    QString recordingNote(TerminalWindow w) const;
    void setRecordingNoteListener(TerminalWindow w, std::function<void()> changed)
    {
        noteChanged_[int(w)] = std::move(changed);
    }

    // Called after Text_Eingabe of the terminal window changed through the link.
    std::function<void(const QString&)> inputTextChanged;

private:
    bool send(const QByteArray& bytes);
    void releaseLink();

    AppContext& ctx_;
    CommPort& port_;
    LinkTimerSet& timers_;
    Line& line_;
    const LinkClients& c_;
    TerminalHost& host_;
    TerminalKeyBuffer keys_;
    TerminalMonitor modemMonitor_;
    TerminalMonitor terminalMonitor_;
    bool closing_ = false;
    std::optional<TerminalWindow> open_;   // the window that has the line
    std::function<void()> noteChanged_[2];
    void noteMayHaveChanged();
};
