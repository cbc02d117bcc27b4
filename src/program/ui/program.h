#pragma once
// The running program: the shared models (context, frame, command table, window registry) and
// one module per subsystem, built in the order they use each other and connected once they
// all exist.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/app_context.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/ui/form_registry.h"
#include "eventlog_print/ui/eventlog_module.h"
#include "eventlog_print/ui/printout_module.h"
#include "link/settings_file.h"
#include "link/ui/link_module.h"
#include "mainwindow/ui/main_window_module.h"
#include "pages_motor/ui/pages_motor_module.h"
#include "pages_travel/ui/pages_travel_module.h"
#include "parameters/ui/parameters_module.h"
#include "texts/ui/texts_module.h"
#include "trip/ui/trip_module.h"
#include "wizard/ui/wizard_module.h"

class Reporter;

class Program {
public:
    // The program shows its boxes through `reporter` (a MessageBoxReporter; tests record).
    explicit Program(Reporter& reporter, const QString& settingsPath = SettingsFile::defaultPath());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the start window, which runs the start procedure.
    void start() { link_.start(); }

    AppContext& ctx() { return ctx_; }
    ProgramState& state() { return ctx_.state; }
    FrameModel& frame() { return frame_; }
    CommandTable& commands() { return commands_; }
    FormRegistry& forms() { return forms_; }
    ParametersModule& parameters() { return parameters_; }
    LinkModule& link() { return link_; }
    TripModule& trip() { return trip_; }
    MainWindowModule& mainWindow() { return main_; }
    EventLogModule& eventLog() { return eventLog_; }
    PagesTravelModule& pagesTravel() { return pagesTravel_; }
    PagesMotorModule& pagesMotor() { return pagesMotor_; }
    PrintoutModule& printouts() { return printouts_; }
    WizardModule& wizard() { return wizard_; }
    TextsModule& texts() { return texts_; }

    // The client slots the command table and every module need that connectModules() left
    // unconnected, each as "owner.slot", and each module missing from a list it belongs in, as "owner.list without
    // module"; empty in a program wired completely.
    QStringList unconnectedClients() const;

    // How the program ends after the port is closed (the application's quit unless set).
    std::function<void()> onEnd;

private:
    // A module under the name the wiring check gives it.
    struct ListedModule {
        const char* name;
        Module* module;
    };

    void connectModules();
    QStringList unlistedModules() const;

    AppContext ctx_;
    FrameModel frame_;
    CommandTable commands_{frame_};
    FormRegistry forms_;
    ParametersModule parameters_;
    LinkModule link_;
    TripModule trip_;
    MainWindowModule main_;
    EventLogModule eventLog_;
    PagesTravelModule pagesTravel_;
    PagesMotorModule pagesMotor_;
    PrintoutModule printouts_;
    WizardModule wizard_;
    TextsModule texts_;
    std::vector<ListedModule> modules_;
};
