#include "program/ui/program.h"

#include <QCoreApplication>

#include "common/dialog_folders.h"
#include "common/frame_names.h"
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
      modules_{&parameters_, &link_, &trip_, &main_, &eventLog_, &pagesTravel_, &pagesMotor_,
               &printouts_, &wizard_, &texts_}
{
    applyProgramLook();
    connectModules();
    // While a pause holds the link the window runs, but its commands wait (they could start a
    // transfer or another build in between); they run once the pause is over.
    commands_.setHeld([this] { return bool(ctx_.state.sw.LinkPaused); });
    trip_.linkPause().setWhenEnded([this] { commands_.holdEnded(); });
    // A client left unconnected would fail silently at the first call: name it now.
    if (const QStringList missing = unconnectedClients(); !missing.isEmpty())
        qWarning("Client slots left unconnected: %s",
                 qPrintable(missing.join(QStringLiteral(", "))));
    for (Module* module : modules_) {
        module->registerForms(forms_);
        module->addCommands(commands_);
    }
}

Program::~Program() = default;

QStringList Program::unconnectedClients() const
{
    QStringList names;
    for (const Module* module : modules_)
        names += module->unconnectedClients();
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

    eventLog_.setDialogs(main_.fileDialogs(), main_.printerDialogs());
    main_.dialogFolders().setTripFolder([this] { return trip_.settings().folder(); });
    texts_.addTopWindow(FormName::Hauptfenster, &main_.window());
    texts_.addTopWindow(FormName::Startseite, &link_.startWindow());

    StatusDecoderPorts& status = main_.live().ports();
    status.brakingPages = &pagesTravel_;
    status.lastTripPulses = &pagesTravel_;

    link_.setEndProgram([this] {
        if (onEnd)
            onEnd();
        else
            QCoreApplication::quit();
    });
}
