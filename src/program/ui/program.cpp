#include "program/ui/program.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/dialog_folders.h"
#include "common/ui/program_look.h"

Program::Program(Reporter& reporter, const QString& settingsPath)
    : ctx_(reporter),
      parameters_(ctx_, frame_),
      link_(ctx_, frame_, commands_, parameters_, settingsPath),
      trip_(ctx_, frame_, link_, parameters_),
      main_(ctx_, frame_, commands_, forms_, parameters_, link_),
      eventLog_(ctx_, frame_, link_, parameters_),
      pagesTravel_(ctx_, frame_, parameters_),
      pagesMotor_(ctx_, frame_, parameters_),
      printouts_(ctx_, frame_, parameters_, link_),
      wizard_(ctx_, frame_, parameters_),
      texts_(ctx_, forms_, parameters_.model()),
      modules_{{"ParametersModule", &parameters_},
               {"LinkModule", &link_},
               {"TripModule", &trip_},
               {"MainWindowModule", &main_},
               {"EventLogModule", &eventLog_},
               {"PagesTravelModule", &pagesTravel_},
               {"PagesMotorModule", &pagesMotor_},
               {"PrintoutModule", &printouts_},
               {"WizardModule", &wizard_},
               {"TextsModule", &texts_}}
{
    applyProgramLook();
    connectModules();
    // A client left unconnected would fail silently at the first call: name it now.
    if (const QStringList missing = unconnectedClients(); !missing.isEmpty())
        qWarning("Program wiring incomplete, not wired: %s",
                 qPrintable(missing.join(QStringLiteral(", "))));
    for (const ListedModule& listed : modules_) {
        listed.module->registerForms(forms_);
        listed.module->addCommands(commands_);
    }
}

Program::~Program() = default;

QStringList Program::unconnectedClients() const
{
    QStringList names = commands_.unconnectedRequired(QStringLiteral("CommandTable"));
    for (const ListedModule& listed : modules_)
        names += listed.module->unconnectedClients();
    return names + unlistedModules();
}

// The lists a module keeps of the others: every module that shows the parameter set is among
// the pages the set refreshes, and every module whose boxes can hold an entry is among those
// the page bar's commands apply first.
QStringList Program::unlistedModules() const
{
    QStringList names;
    const std::vector<ParameterPages*>& pages = parameters_.clients().pages;
    for (const ListedModule& listed : modules_) {
        const QString name = QString::fromUtf8(listed.name);
        auto* shows = dynamic_cast<ParameterPages*>(listed.module);
        if (shows && std::find(pages.begin(), pages.end(), shows) == pages.end())
            names << QStringLiteral("ParameterClients.pages without ") + name;
        auto* edits = dynamic_cast<PendingEdits*>(listed.module);
        if (edits && !main_.logic().appliesPendingEdits(*edits))
            names << QStringLiteral("MainWindowLogic.pendingEdits without ") + name;
    }
    return names;
}

// Who serves whom: each line hands a lower module's client to the module that implements it.
void Program::connectModules()
{
    LinkClients& link = link_.clients();
    link.view = &main_;
    link.eventLog = &eventLog_.model();
    link.events = &eventLog_.decoder();
    link.status = &main_.statusDecoders();
    link.parameters = &parameters_.set();
    link.trips = &trip_.receiver();
    link.tripProgress = &trip_.progressView();
    link.startupHost = &main_;
    link.language = &texts_;
    link.tripSettings = &trip_.settings();
    link.endProgram = [this] {
        if (onEnd)
            onEnd();
        else
            QCoreApplication::quit();
    };

    ParameterClients& parameters = parameters_.clients();
    parameters.status = &main_;
    parameters.blink = &link_;
    parameters.statusRequester = &link_;
    parameters.statusDecoders = &main_.statusDecoders();
    parameters.timers = &link_;
    parameters.dialogs = &main_;
    parameters.saveResult = &wizard_.saveResult();
    parameters.language = &texts_;
    parameters_.addPages(link_);
    parameters_.addPages(main_);
    parameters_.addPages(pagesTravel_);
    parameters_.addPages(pagesMotor_);
    main_.logic().addPendingEdits(pagesTravel_);
    main_.logic().addPendingEdits(pagesMotor_);
    main_.live().ports().efficiencyPage = &pagesMotor_.efficiency();
    pagesMotor_.efficiency().restartSampling = [this] { main_.live().efficiency().reset(); };

    TripClients& trip = trip_.clients();
    trip.mainWindow = &main_;
    trip.dialogs = &main_;
    trip.windowPrint = &printouts_.windowPrint();
    trip.efficiencyPage = &pagesMotor_.efficiency();

    EventLogClients& eventLog = eventLog_.clients();
    eventLog.fileDialogs = &main_.fileDialogs();
    eventLog.printerDialogs = &main_.printerDialogs();
    main_.dialogFolders().tripFolder = [this] { return trip_.settings().folder(); };

    TextsClients& texts = texts_.clients();
    texts.mainWindow = &main_.window();
    texts.startWindow = &link_.startWindow();
    texts.applied = [this] { trip_.languageChanged(); };

    StatusDecoderPorts& status = main_.live().ports();
    status.brakingPages = &pagesTravel_;
    status.lastTripPulses = &pagesTravel_;

    // While a pause holds the link the window runs, but its commands wait (they could start a
    // transfer or another build in between); they run once the pause is over.
    commands_.held = [this] { return bool(ctx_.state.sw.LinkPaused); };
    trip_.linkPause().whenEnded = [this] { commands_.holdEnded(); };
}
