#pragma once
// The converter link as a module: the serial port, the settings file, the request procedures,
// the polling loop and its timers, the start window and the start procedure, the port page, the
// modem link with its terminal windows and the converter's modem page. It serves the link's
// side of the parameter set (status request, timers, blinking) and its own windows; the windows
// it writes and the receivers of its replies are its clients, connected by the program.

#include "common/app_context.h"
#include "common/interval_timer.h"
#include "common/ui/module.h"
#include "link/link_clients.h"
#include "link/line.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link/modem_link.h"
#include "link/modem_settings_page.h"
#include "link/modul_comm.h"
#include "link/port_choice.h"
#include "link/posix_comm_port.h"
#include "link/settings_file.h"
#include "link/startup_sequence.h"
#include "link/ui/form_startseite.h"
#include "link/ui/startup_view_qt.h"
#include "parameters/parameter_views.h"

class FrameModel;
class ParametersModule;

class LinkModule : public Module,
                   public StartupServices,
                   public StartProcedure,
                   public StatusRequester,
                   public FileCommandTimers,
                   public ParameterBlink,
                   public ParameterPages,
                   private PortOptionsView,
                   private TerminalHost {
public:
    LinkModule(AppContext& ctx, FrameModel& frame, CommandTable& commands,
               ParametersModule& parameters, const QString& settingsPath);
    ~LinkModule() override;

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override
    {
        return clients_.unconnectedRequired(QStringLiteral("LinkClients"));
    }

    // Whom the link hands its replies to and whose windows it writes.
    LinkClients& clients() { return clients_; }
    // Ends the program at once: the main window's exit, closing the start window. The port is
    // closed first.
    void endProgram();

    // Loads the start window, which runs the start procedure.
    void start() { startup_.loadStartWindow(); }
    // StartProcedure: the reset and the port page's restart (the serial number taken over is
    // forgotten; a restart held off for a busy link is served by this run).
    void Programmstart_0() override;
    // The watchdog's restart: held off while a request or a polling tick is under way (a
    // message box inside it runs a nested event loop), then run once they have ended; none while
    // a terminal window has the line.
    void restartWhenFree();
    bool linkBusy() const { return comm_.transferInProgress() || loop_.tickInProgress(); }

    // For the main window's commands.
    void portOutput(const QByteArray& bytes);   // opens a closed port; throws AppError
    void closePort();                           // never throws
    void setReconnectEnabled(bool on);

    // StartupServices (also the main window's use of the settings file and the timers)
    void Initialisierungsdatei_lesen() override;
    void Initialisierungsdatei_schreiben() override;
    void Write_korqmt_Init() override;
    void TimerInit() override;
    void WatchdogReset() override;
    void ActivityLampRed() override;
    void ActivityLampYellow() override;
    void stopParameterBlink() override { setBlinking(false); }
    void setMainLoopEnabled(bool on) override;
    void takeLineForStart(ReceptionEnd why) override;
    void giveLineBack() override;
    bool lineSettling() override { return line_.settling(); }
    void selectPort(const QString& comPort) override;
    void Verbindung_prüfen() override;
    void V25_Versionsstring_anfordern() override;
    void applyLanguage(std::uint8_t languageCode) override;

    // StatusRequester: the controller-status request, held off while the link is busy (the
    // write confirmation asks again one interval later).
    void V25_Status_anfordern() override;
    // FileCommandTimers
    void setWatchdogEnabled(bool on) override;
    void setPollingTimerEnabled(bool on) override;
    // ParameterBlink
    void setBlinking(bool on) override;
    bool isBlinking() const override;
    // ParameterPages: the modem page shows the decoded strings.
    void refreshFromModel() override;

    PosixCommPort& port() { return port_; }
    SettingsFile& settings() { return settings_; }
    LinkTimerSet& timers() { return timers_; }
    ModulComm& comm() { return comm_; }
    Line& line() { return line_; }
    MainLoop& loop() { return loop_; }
    ModemLink& modem() { return modem_; }
    StartupSequence& startup() { return startup_; }
    Form_Startseite& startWindow() { return startWindow_; }
    IntervalTimer& deferredRestart() { return deferredRestart_; }

private:
    // PortOptionsView: the port page, when it exists, marks the port in use.
    void setOption_Comm1(bool on) override;
    void setOption_Comm2(bool on) override;
    // TerminalHost
    void showTerminalWindow(const QString& form) override;
    void hideTerminalWindow(const QString& form) override;
    void setText_Option2(const QString& text) override;

    void markPortPage(const QString& digit);

    AppContext& ctx_;
    FrameModel& frame_;
    CommandTable& commands_;
    ParametersModule& parameters_;
    LinkClients clients_;
    SettingsFile settings_;
    PosixCommPort port_{ctx_.clock};
    LinkTimerSet timers_{ctx_, clients_};
    Line line_{ctx_, port_, timers_, clients_};
    ModulComm comm_{ctx_, port_, timers_, line_, clients_, settings_};
    MainLoop loop_{ctx_, comm_, timers_, clients_};
    ModemLink modem_;   // owns TerminalTimer's handler
    ModemSettingsPage modemPage_;
    Form_Startseite startWindow_;
    StartupViewQt startupView_{startWindow_, clients_};
    StartupSequence startup_;
    PortChoice portChoice_;
    // Holds a start procedure asked for while the link was busy.
    IntervalTimer deferredRestart_;
    FormRegistry* forms_ = nullptr;
};
