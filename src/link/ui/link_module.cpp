#include "link/ui/link_module.h"

#include <QCoreApplication>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/language.h"
#include "common/link_busy.h"
#include "common/ui/form_registry.h"
#include "link/ui/form_modemeinstellungen.h"
#include "link/ui/form_schnittstelle.h"
#include "link/ui/terminal_forms.h"
#include "parameters/ui/parameters_module.h"

namespace {
// How often a start procedure held off by a busy link looks again.
constexpr int DeferredRestartMs = 100;
}

LinkModule::LinkModule(AppContext& ctx, FrameModel& frame, CommandTable& commands,
                       ParametersModule& parameters, const QString& settingsPath)
    : ctx_(ctx),
      frame_(frame),
      commands_(commands),
      parameters_(parameters),
      settings_(ctx, settingsPath),
      modem_(ctx, port_, timers_, line_, clients_, *this),
      modemPage_(parameters.set().image(), parameters.changes()),
      startup_(ctx, frame, *this, startupView_),
      portChoice_(ctx, frame, *this, *this),
      deferredRestart_(ctx.scheduler, QStringLiteral("Programmstart_verzögert"), DeferredRestartMs)
{
    clients_.portOptions = this;

    // A tick that comes while a request outside the tick waits in a message box returns at
    // once, as a second tick does; the watchdog's restart waits for the link.
    timers_.setMainLoopTick([this] {
        if (!comm_.transferInProgress())
            loop_.MainLoopTick();
    });
    timers_.setProgrammstart0([this] { restartWhenFree(); });
    timers_.setHandler(LinkTimer::Timer_Grafikdatensätze, [this] { line_.lookAtTripRecord(); });
    timers_.setHandler(LinkTimer::Timer_Rest_Ereignislog, [this] { line_.lookAtEventLog(); });
    const auto startSteps = [this] { return startup_.timer1().isEnabled() || startup_.timer2().isEnabled(); };
    loop_.setStartProcedureRunning(startSteps);
    loop_.setStartRearranging([this] { return frame_.startRunning(); });
    line_.setStartPending(startSteps);
    // A terminal window that takes the line from the start ends the start's remaining steps.
    line_.setStartStepsEnd([this] { startup_.endRemainingSteps(); });
    timers_.setProfileTimers({.Startseite_Timer1 = &startup_.timer1(),
                              .Startseite_Timer2 = &startup_.timer2(),
                              .Startseite_Timer_Weiter = &startup_.timerWeiter()});
    deferredRestart_.setHandler([this] {
        if (linkBusy())
            return;
        deferredRestart_.setEnabled(false);
        if (line_.owner() == LineOwner::Terminal)
            return;   // a terminal window has the line again: its close restarts the link
        Programmstart_0();
        // As after a restart straight from the watchdog: its countdown begins again with the
        // interval the restart set, so a short one left by a closed terminal window does not
        // run the restart a second time.
        timers_.WatchdogReset();
    });

    // The write step enables TimerCheckParameter: the confirmation runs on it.
    parameters.driveConfirmation(timers_.timer(LinkTimer::TimerCheckParameter),
                                 [this] { return linkBusy(); });

    // A terminal window hidden any other way frees the link all the same, but only when
    // neither window is left open: a window hidden that was never shown must not free the link
    // the other one holds.
    frame.listenToWindows([this](const QString& form) {
        const bool modemWindow = form == FormName::Terminalfenster_minimiert;
        if (!modemWindow && form != FormName::Terminal_Emulation)
            return;
        if (frame_.isShown(FormName::Terminalfenster_minimiert)
            || frame_.isShown(FormName::Terminal_Emulation))
            return;
        modem_.windowHidden(modemWindow ? TerminalWindow::Modem : TerminalWindow::Terminal);
    });

    startWindow_.keyDown = [this](int key, Qt::KeyboardModifiers m) {
        startup_.startWindowKeyDown(key, m);
    };
    startWindow_.ended = [this] { endProgram(); };
}

LinkModule::~LinkModule()
{
    startWindow_.keyDown = nullptr;
    startWindow_.ended = nullptr;
    closePort();
}

void LinkModule::registerForms(FormRegistry& forms)
{
    forms_ = &forms;
    startupView_.setRegistry(&forms);
    forms.registerForm(FormName::Schnittstelle, [this] {
        auto* page = new Form_Schnittstelle(ctx_.state.sw.ComPort);
        page->portChosen = [this](int digit) { portChoice_.choosePort(digit); };
        page->closeClicked = [this] { portChoice_.close(); };
        return page;
    }, [this] { portChoice_.close(); });
    forms.registerForm(FormName::Terminalfenster_minimiert,
                       [this] { return new Form_Terminalfenster_minimiert(modem_); },
                       [this] { modem_.closeWindow(TerminalWindow::Modem); });
    forms.registerForm(FormName::Terminal_Emulation,
                       [this] { return new Form_Terminal_Emulation(modem_); },
                       [this] { modem_.closeWindow(TerminalWindow::Terminal); });
    // The modem page closes as the page bar's close does.
    const auto pageClose = [this] { commands_.invoke(Ctl::Command_Schließen); };
    forms.registerForm(FormName::Modemeinstellungen, [this, pageClose] {
        auto* form = new Form_Modemeinstellungen(modemPage_, parameters_.model());
        QObject::connect(form, &Form_Modemeinstellungen::closeRequested, form, pageClose);
        return form;
    }, pageClose);
}

void LinkModule::addCommands(CommandTable& commands)
{
    const auto modemWindow = [this] { modem_.openWindow(TerminalWindow::Modem); };
    commands.add(Ctl::Command8, modemWindow);
    commands.add(Ctl::Menü_Optionen_Modemverbindung, modemWindow);
    commands.add(Ctl::Menü_Terminal,
                 [this] { modem_.openWindow(TerminalWindow::Terminal); });
}

void LinkModule::Programmstart_0()
{
    deferredRestart_.setEnabled(false);
    // A terminal window has the line: it closes as its own close command does, and the start
    // procedure follows through the watchdog as after every terminal session.
    if (line_.owner() == LineOwner::Terminal) {
        modem_.closeOpenWindow();
        return;
    }
    // The restart identifies the converter itself: a reconnect still pending is dropped, so
    // that a restart asks once.
    timers_.setTimerEnabled(LinkTimer::Timer_Reconnect, false);
    ctx_.state.req.withdraw(Request::Reconnect);
    parameters_.model().setText(Var::SerialNumberEdit, QString());
    startup_.Programmstart_0();
}

void LinkModule::takeLineForStart(ReceptionEnd why) { line_.take(LineOwner::Start, why); }

void LinkModule::giveLineBack() { line_.giveBack(LineOwner::Start); }

void LinkModule::restartWhenFree()
{
    // A terminal window has the line (opened again before the restart its last close asked
    // for): its own close restarts the link.
    if (line_.owner() == LineOwner::Terminal)
        return;
    if (linkBusy()) {
        deferredRestart_.setEnabled(true);
        return;
    }
    Programmstart_0();
}

void LinkModule::portOutput(const QByteArray& bytes)
{
    if (!port_.portOpen())
        port_.setPortOpen(true);
    port_.output(bytes);
}

void LinkModule::closePort()
{
    try {
        if (port_.portOpen())
            port_.setPortOpen(false);
    } catch (const AppError&) {
        // Closing is the last thing done with the port.
    }
}

void LinkModule::endProgram()
{
    line_.end(ReceptionEnd::ProgramEnd);
    closePort();
    if (clients_.endProgram.connected())
        clients_.endProgram();
    else
        QCoreApplication::quit();
}

void LinkModule::setReconnectEnabled(bool on)
{
    timers_.setTimerEnabled(LinkTimer::Timer_Reconnect, on);
}

void LinkModule::Initialisierungsdatei_lesen() { settings_.Initialisierungsdatei_lesen(); }
void LinkModule::Initialisierungsdatei_schreiben() { settings_.Initialisierungsdatei_schreiben(); }
void LinkModule::Write_korqmt_Init() { settings_.Write_korqmt_Init(); }
void LinkModule::TimerInit() { timers_.TimerInit(); }
void LinkModule::WatchdogReset() { timers_.WatchdogReset(); }
void LinkModule::ActivityLampRed() { timers_.ActivityLampRed(); }
void LinkModule::ActivityLampYellow() { timers_.ActivityLampYellow(); }

void LinkModule::setMainLoopEnabled(bool on)
{
    if (on)
        line_.resumePolling();
    else
        line_.stopPolling();
}

void LinkModule::selectPort(const QString& comPort)
{
    if (!port_.portOpen())
        return;   // the next identification sets the port up
    port_.setPortOpen(false);
    try {
        port_.setCommPort(comPort.toInt());
    } catch (const AppError&) {
        // A port that cannot be used does not stop the start: the identification's set-up
        // reports it and switches to the other port.
    }
}

void LinkModule::Verbindung_prüfen() { comm_.Verbindung_prüfen(); }
void LinkModule::V25_Versionsstring_anfordern() { comm_.V25_Versionsstring_anfordern(); }

void LinkModule::applyLanguage(std::uint8_t languageCode)
{
    if (english(languageCode))
        clients_.language->Konfig_Englisch();
    else
        clients_.language->Konfig_Deutsch();
}

void LinkModule::V25_Status_anfordern()
{
    if (ctx_.state.sw.CommBusy || linkBusy())
        return;
    comm_.V25_Status_anfordern();
}

void LinkModule::setWatchdogEnabled(bool on) { timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, on); }

void LinkModule::setPollingTimerEnabled(bool on)
{
    // A file dialog holds the polling while it waits; the loop still watches for a trip's end.
    line_.holdPollingForDialog(!on);
}

void LinkModule::setBlinking(bool on)
{
    timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, on);
    if (!on)
        timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_aus, false);
}

bool LinkModule::isBlinking() const
{
    return timers_.isTimerEnabled(LinkTimer::Timer_Blinklicht_ein)
           || timers_.isTimerEnabled(LinkTimer::Timer_Blinklicht_aus);
}

void LinkModule::refreshFromModel()
{
    if (!forms_)
        return;
    if (auto* modem = qobject_cast<Form_Modemeinstellungen*>(forms_->existing(FormName::Modemeinstellungen)))
        modem->refreshFromModel();
}

void LinkModule::markPortPage(const QString& digit)
{
    if (!forms_)
        return;
    if (auto* page = qobject_cast<Form_Schnittstelle*>(forms_->existing(FormName::Schnittstelle)))
        page->markOptions(digit);
}

void LinkModule::setOption_Comm1(bool on)
{
    if (on)
        markPortPage(QStringLiteral("1"));
}

void LinkModule::setOption_Comm2(bool on)
{
    if (on)
        markPortPage(QStringLiteral("2"));
}

void LinkModule::showTerminalWindow(const QString& form)
{
    frame_.setShown(FormName::Statusanzeige, false);
    frame_.setShown(form, true);
}

void LinkModule::hideTerminalWindow(const QString& form) { showHomeInsteadOf(frame_, form); }

void LinkModule::setText_Option2(const QString& text)
{
    frame_.setText(Fld::Text_Option2, text);
}
