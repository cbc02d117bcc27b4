#include "mainwindow/ui/program.h"

#include "link/ui/form_modemeinstellungen.h"
#include "link/ui/form_schnittstelle.h"
#include "link/ui/terminal_forms.h"
#include "common/frame_names.h"
#include "mainwindow/password_settings.h"
#include "mainwindow/ui/form_datei_operation.h"
#include "mainwindow/ui/form_passwort.h"
#include "mainwindow/ui/form_schacht.h"
#include "mainwindow/ui/form_seriennummer.h"
#include "mainwindow/ui/form_statusanzeige.h"
#include "mainwindow/ui/form_v25_status.h"
#include "mainwindow/ui/program_parts.h"
#include "parameters/ui/form_parameteruebersicht.h"
#include "trip/trip_fetch_timer.h"

namespace {
// How often a start procedure held off by a busy link looks again.
constexpr int DeferredRestartMs = 100;
}

ProgramParts::ProgramParts(Reporter& reporter, const QString& settingsPath)
    : ctx(reporter),
      settings(ctx, settingsPath),
      passwordPage(setAccess, configuredDefaultPassword()),
      deferredRestart(ctx.scheduler, QStringLiteral("Programmstart_verzögert"), DeferredRestartMs)
{
    // Live status: the main window's fields, the pulse bytes of a valid status record for the
    // parameter image, the watchdog, and the values it reads from the set and the settings.
    StatusDecoderPorts& ports = live.ports();
    ports.mainWindow = &views;
    ports.pulseBytes = &statusPorts;
    ports.sources = &statusPorts;
    ports.watchdogReset = [this] { timers.WatchdogReset(); };

    // Link timers. A tick that comes while a request outside the tick waits in a message box
    // returns at once, as a second tick does; the watchdog's restart waits for the link.
    timers.setMainLoopTick([this] {
        if (!comm.transferInProgress())
            loop.MainLoopTick();
    });
    timers.setProgrammstart0([this] { restartWhenFree(); });
    timers.setProfileTimers({.Startseite_Timer1 = &startup.timer1(),
                             .Startseite_Timer2 = &startup.timer2(),
                             .Startseite_Timer_Weiter = &startup.timerWeiter()});
    deferredRestart.setHandler([this] {
        if (linkBusy())
            return;
        deferredRestart.setEnabled(false);
        services.Programmstart_0();
        // As after a restart straight from the watchdog: its countdown begins again with the
        // interval the restart set, so a short one left by a closed terminal window does not
        // run the restart a second time.
        timers.WatchdogReset();
    });

    // The automatic trip fetch: Timer_FAZ asks for the samples the status has just reported.
    timers.setHandler(LinkTimer::Timer_FAZ, [this] { Timer_FAZ_Timer(st, timers); });

    // The write step enables the main window's TimerCheckParameter: the confirmation runs on it.
    confirmation.useAsTimerCheckParameter(timers.timer(LinkTimer::TimerCheckParameter));
    confirmation.setLinkBusy([this] { return linkBusy(); });

    // Windows.
    dialogs = new Form_Datei_Operation(&mainWindow);
    dialogs->hide();

    FormRegistry& reg = mainWindow.registry();
    auto backToStatus = [this](const QString& form) {
        frame.setShown(form, false);
        frame.setShown(FormName::Statusanzeige, true);
    };
    reg.registerForm(FormName::Statusanzeige, [this] {
        auto* form = new Form_Statusanzeige(live);
        QObject::connect(form, &Form_Statusanzeige::shaftRequested, form, [this] {
            FormRegistry& r = mainWindow.registry();
            if (auto* shaftForm = static_cast<Form_Schacht*>(r.form(FormName::Schacht))) {
                frame.setShown(FormName::Schacht, true);
                shaftForm->openBeside(r.existing(FormName::Statusanzeige));
            }
        });
        return form;
    });
    reg.registerForm(FormName::V25_Status, [this, backToStatus] {
        auto* form = new Form_V25_Status(live);
        QObject::connect(form, &Form_V25_Status::closeRequested, form,
                         [backToStatus] { backToStatus(FormName::V25_Status); });
        return form;
    });
    reg.registerForm(FormName::Schacht, [this] { return new Form_Schacht(shaft); },
                     [this] { frame.setShown(FormName::Schacht, false); });
    reg.registerForm(FormName::Parameterübersicht, [this, backToStatus] {
        auto* form = new Form_Parameterübersicht(ctx);
        form->setOnClose([backToStatus] { backToStatus(FormName::Parameterübersicht); });
        return form;
    });
    reg.registerForm(FormName::Paßwort, [this] {
        auto* form = new Form_Paßwort(passwordPage);
        QObject::connect(form, &PasswordFormSignals::closeRequested, form,
                         [this] { logic.pageClose(); });
        return form;
    });
    reg.registerForm(FormName::Seriennummer, [this, backToStatus] {
        auto* form = new Form_Seriennummer(serialPage);
        QObject::connect(form, &Form_Seriennummer::closed, form,
                         [backToStatus] { backToStatus(FormName::Seriennummer); });
        return form;
    });
    reg.registerForm(FormName::Schnittstelle, [this] {
        auto* page = new Form_Schnittstelle(st.sw.ComPort);
        page->portChosen = [this](int digit) { portChoice.choosePort(digit); };
        page->closeClicked = [this] { portChoice.close(); };
        return page;
    }, [this] { portChoice.close(); });
    wireModem();

    startWindow.keyDown = [this](int key, Qt::KeyboardModifiers m) {
        startup.startWindowKeyDown(key, m);
    };
    startWindow.ended = [this] { services.endProgram(); };
}

ProgramParts::~ProgramParts()
{
    startWindow.keyDown = nullptr;
    startWindow.ended = nullptr;
    try {
        if (port.portOpen())
            port.setPortOpen(false);
    } catch (const AppError&) {
    }
}

// The modem and terminal windows and the converter's modem page.
void ProgramParts::wireModem()
{
    FormRegistry& reg = mainWindow.registry();
    reg.registerForm(FormName::Terminalfenster_minimiert,
                     [this] { return new Form_Terminalfenster_minimiert(modem); },
                     [this] { modem.closeWindow(TerminalWindow::Modem); });
    reg.registerForm(FormName::Terminal_Emulation,
                     [this] { return new Form_Terminal_Emulation(modem); },
                     [this] { modem.closeWindow(TerminalWindow::Terminal); });
    reg.registerForm(FormName::Modemeinstellungen, [this] {
        auto* form = new Form_Modemeinstellungen(modemPage, params.model());
        QObject::connect(form, &Form_Modemeinstellungen::closeRequested, form,
                         [this] { logic.pageClose(); });
        return form;
    }, [this] { logic.pageClose(); });

    // A terminal window hidden any other way frees the link all the same.
    frame.windowChanged = [this, shown = frame.windowChanged](const QString& form) {
        if (shown)
            shown(form);
        // Only when neither window is left open: a window hidden that was never shown must not
        // free the link the other one holds.
        const bool modemWindow = form == FormName::Terminalfenster_minimiert;
        if (!modemWindow && form != FormName::Terminal_Emulation)
            return;
        if (frame.isShown(FormName::Terminalfenster_minimiert)
            || frame.isShown(FormName::Terminal_Emulation))
            return;
        modem.windowHidden(modemWindow ? TerminalWindow::Modem : TerminalWindow::Terminal);
    };
    // Opening the modem window clears its monitor through the frame.
    const QString modemMonitor = FormName::Terminalfenster_minimiert + QStringLiteral(".Text_Monitor");
    frame.fieldChanged = [this, modemMonitor, changed = frame.fieldChanged](const QString& name) {
        if (changed)
            changed(name);
        if (name == modemMonitor)
            modem.monitor(TerminalWindow::Modem).setText(frame.field(name).text);
    };
}

void ProgramParts::restartWhenFree()
{
    if (linkBusy()) {
        deferredRestart.setEnabled(true);
        return;
    }
    services.Programmstart_0();
}

Program::Program(Reporter& reporter, const QString& settingsPath)
    : parts_(std::make_unique<ProgramParts>(reporter, settingsPath))
{
}

Program::~Program() = default;

void Program::start() { parts_->startup.loadStartWindow(); }
