#include "link/modem_link.h"

#include "common/pause_button.h"
#include "common/reporting.h"
#include "link/terminal_traffic.h"

FormId terminalWindowName(TerminalWindow w)
{
    return w == TerminalWindow::Modem ? FormName::Terminalfenster_minimiert
                                      : FormName::Terminal_Emulation;
}

ModemLink::ModemLink(AppContext& ctx, CommPort& port, LinkTimerSet& timers, Line& line,
                     const LinkClients& clients, TerminalHost& host)
    : ctx_(ctx), port_(port), timers_(timers), line_(line), c_(clients), host_(host)
{
    timers_.setHandler(LinkTimer::TerminalTimer, [this] { TerminalTimer_Timer(); });
}

void ModemLink::TerminalTimer_Timer()
{
    timers_.setTimerEnabled(LinkTimer::TerminalTimer, false);
    try {
        // A port that failed as the window opened is opened again once it can be.
        if (!port_.portOpen())
            port_.setPortOpen(true);
        if (port_.inBufferCount() > 0) {
            const QString shown = terminalDisplayText(port_.input());
            terminalMonitor_.append(shown);
            modemMonitor_.append(shown);
            host_.setText_Option2(QStringLiteral("Terminal"));
            ctx_.state.sw.Online = true;
            c_.view->setText_Online(QStringLiteral("Online"));
        }
    } catch (const AppError&) {
        // A port that fails shows nothing; the next tick opens it again.
        try {
            port_.setPortOpen(false);
        } catch (const AppError&) {
        }
    }
    timers_.setTimerEnabled(LinkTimer::TerminalTimer, true);
}

bool ModemLink::send(const QByteArray& bytes)
{
    try {
        if (!port_.portOpen())
            throw AppError::numbered(ErrorNumber::PortNotOpen);
        port_.output(bytes);
        return true;
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Terminal Emulation"), e, english(ctx_.state)),
                           QStringLiteral("Terminal Emulation"));
        return false;
    }
}

// ---- modem window ----------------------------------------------------------------------------

void ModemLink::Modem_Command_Abheben()
{
    // A call answered in normal mode is read-only; only a call that was really answered counts.
    if (send(ModemCommand::Answer))
        ctx_.state.sw.ModemCallAnswered = ctx_.state.sw.ServiceMode == 0 ? 1 : 0;
}

void ModemLink::Modem_Command_Auflegen()
{
    send(ModemCommand::HangUp);
    ctx_.state.sw.ModemCallAnswered = 0;
}

void ModemLink::Modem_Command_Modem_konfigurieren()
{
    if (send(ModemCommand::Configure))
        send(ModemCommand::Attention);
}

// ---- terminal window -------------------------------------------------------------------------

void ModemLink::Terminal_Load()
{
    keys_.reset();
    if (inputTextChanged)
        inputTextChanged(keys_.inputText());
}

void ModemLink::Terminal_Key(int number)
{
    const TerminalKeyBuffer::Result r = keys_.press(number);
    if (r.clearMonitor)
        terminalMonitor_.clear();
    if (inputTextChanged)
        inputTextChanged(keys_.inputText());
    if (r.send)
        send(terminalLine(*r.send));
}

void ModemLink::Terminal_InputEdited(const QString& text) { keys_.setInputText(text); }

void ModemLink::Terminal_Command_Abheben() { send(ModemCommand::Answer); }

void ModemLink::Terminal_Command_Hang_Up()
{
    keys_.showHangUp();
    if (inputTextChanged)
        inputTextChanged(keys_.inputText());
    send(ModemCommand::HangUp);
}

// ---- opening and closing ---------------------------------------------------------------------

void ModemLink::openWindow(TerminalWindow w)
{
    if (w == TerminalWindow::Modem)
        modemMonitor_.clear();
    host_.showTerminalWindow(terminalWindowName(w));
    timers_.WatchdogReset();
    timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
    // The window takes the line: a trip record coming in is asked for again later, an event
    // log coming in ends where it is.
    line_.take(LineOwner::Terminal, ReceptionEnd::Window);
    open_ = w;
    ctx_.state.req.raise(Request::Terminal);
    noteMayHaveChanged();
}

QString ModemLink::recordingNote(TerminalWindow w) const
{
    if (open_ != w || ctx_.state.start.AutoRecordOn != 1)
        return QString();
    return tripsNotRecordedText(english(ctx_.state));
}

void ModemLink::noteMayHaveChanged()
{
    for (const auto& changed : noteChanged_)
        if (changed)
            changed();
}

void ModemLink::closeOpenWindow()
{
    if (open_)
        closeWindow(*open_);
}

bool ModemLink::terminalHeld() const
{
    return ctx_.state.req.TerminalRequest || timers_.isTimerEnabled(LinkTimer::TerminalTimer);
}

void ModemLink::closeWindow(TerminalWindow w)
{
    if (closing_)
        return;
    closing_ = true;
    host_.hideTerminalWindow(terminalWindowName(w));
    releaseLink();
    closing_ = false;
}

void ModemLink::windowHidden(TerminalWindow)
{
    if (closing_ || !terminalHeld())
        return;
    closing_ = true;
    releaseLink();
    closing_ = false;
}

void ModemLink::releaseLink()
{
    ProgramState& st = ctx_.state;
    timers_.Timer_Verzögerung_Parametersatz().setEnabled(true);
    timers_.timer(LinkTimer::Timer_Watchdog).setInterval(100);
    timers_.WatchdogReset();
    st.req.raise(Request::ReadState);
    st.sw.DeviceIdentified = false;
    st.sw.ParamsLoaded = false;
    st.sw.Online = false;
    // A window closed before the loop served the request must not leave it behind: the loop
    // would later start the terminal mode with no window open and hold the link for good.
    st.req.withdraw(Request::Terminal);
    open_.reset();
    noteMayHaveChanged();
    // The watchdog's restart identifies the converter: a reconnect left from before the call
    // must not identify it a second time in between.
    st.req.withdraw(Request::Reconnect);
    timers_.setTimerEnabled(LinkTimer::Timer_Reconnect, false);
    timers_.setTimerEnabled(LinkTimer::TerminalTimer, false);
    timers_.timer(LinkTimer::Timer_Hauptprogrammschleife).setInterval(500);
    line_.giveBack(LineOwner::Terminal);
}
