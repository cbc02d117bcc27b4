#pragma once
// Every part of the running program, in the order they are built. The Program owns one; tests
// reach the parts through Program::parts().
#include <functional>

#include "common/app_context.h"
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
#include "common/frame_model.h"
#include "mainwindow/live_status.h"
#include "mainwindow/main_window_logic.h"
#include "mainwindow/password_page.h"
#include "mainwindow/serial_number_page.h"
#include "mainwindow/shaft_animation.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "mainwindow/ui/program_bindings.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_set.h"
#include "parameters/write_confirmation.h"
#include "trip/trip_intake.h"

class Form_Datei_Operation;

// The start-up's view, which also empties the status display's model when the start
// procedure clears its boxes (the window only shows what the model holds).
class ProgramStartupView : public StartupViewQt {
public:
    ProgramStartupView(Form_Startseite& start, Form_Hauptfenster& main, StatusDisplayModel& display)
        : StartupViewQt(start, main), display_(display)
    {
    }
    void clearStatusDisplayFields() override
    {
        display_.clearFields();
        StartupViewQt::clearStatusDisplayFields();
    }

private:
    StatusDisplayModel& display_;
};

struct ProgramParts {
    ProgramParts(Reporter& reporter, const QString& settingsPath);
    ~ProgramParts();

    // Runs the start procedure unless a request or a polling tick is under way (a message box
    // inside it runs a nested event loop); then it runs once they have ended.
    void restartWhenFree();
    // Registers the modem and terminal windows and the modem page, and follows their hiding.
    void wireModem();
    bool linkBusy() const { return comm.transferInProgress() || loop.tickInProgress(); }

    AppContext ctx;
    ProgramState& st = ctx.state;
    PosixCommPort port{ctx.clock};
    SettingsFile settings;
    FrameModel frame;

    ProgramViews views{*this};
    ProgramReceivers receivers{*this};
    ProgramStatusPorts statusPorts{*this};
    ProgramParameterBindings paramBindings{*this};
    ProgramServices services{*this};
    ProgramSetAccess setAccess{*this, ctx.state};
    ProgramTerminalHost terminalHost{*this};

    LiveStatus live{ctx.state};
    LinkTimerSet timers{ctx, port, views, receivers, receivers};
    TripRecordIntake tripIntake{ctx, views, [this] { timers.ActivityLampYellow(); }};
    ParameterSet params{ctx, views, paramBindings, paramBindings};
    ModulComm comm{ctx, port, timers, views, live, params, settings};
    MainLoop loop{ctx, comm, timers, views, params};
    WriteConfirmation confirmation{ctx, paramBindings, live, params, views};
    PasswordPage passwordPage;
    SerialNumberPage serialPage{setAccess};
    ShaftAnimation shaft{ctx.scheduler, live.display(), ctx.state.sw};
    ModemLink modem{ctx, port, timers, views, terminalHost};   // owns TerminalTimer's handler
    ModemSettingsPage modemPage{ctx, params.image(), timers};

    MainWindowLogic logic{ctx, frame, services};
    Form_Hauptfenster mainWindow{ctx, frame, logic};
    Form_Startseite startWindow;
    ProgramStartupView startupView{startWindow, mainWindow, live.display()};
    StartupSequence startup{ctx, frame, services, startupView};
    PortChoice portChoice{ctx, frame, services, services};
    Form_Datei_Operation* dialogs = nullptr;   // owned by the main window
    ParameterFiles files{ctx, params, paramBindings, paramBindings, views, paramBindings};

    // Holds a start procedure asked for while the link was busy.
    IntervalTimer deferredRestart;
    // How the program ends (the application's quit; tests record it).
    std::function<void()> onEnd;
};
