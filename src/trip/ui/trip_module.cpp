/*
 * Builds the trip module and wires its parts together. The constructor hands each part references
 * to the shared data, graph, clients and link. It then plugs callbacks into the builder, settings,
 * timers and frame, so that fetched records, settings changes and service-mode changes reach the
 * right part. The private TripRecordReceiver overrides pass the link's events on: records go to
 * the builder, while failures, cuts and status replies go to the automatic recording.
 */
#include "trip/ui/trip_module.h"

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "link/ui/link_module.h"
#include "parameters/ui/parameters_module.h"
#include "trip/trip_fetch_timer.h"
#include "trip/ui/form_fahrtaufzeichnung_auswertung.h"
#include "trip/ui/form_fahrtaufzeichnung_daten.h"
#include "trip/ui/form_fahrtaufzeichnung_einstellungen.h"
#include "trip/ui/form_fahrtaufzeichnung_export.h"
#include "trip/ui/form_fahrtaufzeichnung_grafik.h"

// Members are constructed in their declaration order in the header, not in this list's order. Each
// member passed to another one here is declared earlier, so it already exists when the later one
// receives it.
TripModule::TripModule(AppContext& ctx, FrameModel& frame, LinkModule& link,
                       ParametersModule& parameters)
    : ctx_(ctx),
      frame_(frame),
      pause_(ctx),
      graph_(ctx, frame, data_, clients_),
      builder_(ctx, data_, evaluation_, graph_, clients_, flags_),
      commands_(ctx, frame, data_, graph_, builder_, evaluationModel_, clients_, link.line()),
      settings_(ctx.state, [&link] { link.Initialisierungsdatei_schreiben(); }),
      files_(ctx, data_, graph_, builder_, clients_, link, settings_, link.line()),
      notKept_(ctx,
               [this](const QString& note) {
                   // The note goes through clients_.mainWindow when it arrives, so the main window
                   // must be connected before the first note is raised.
                   clients_.mainWindow->setStandingNote(StandingNote::TripsNotKept, note);
               }),
      recording_(ctx, files_, notKept_,
                 [this](StandingNote which, const QString& note) {
                     clients_.mainWindow->setStandingNote(which, note);
                 }),
      export_(ctx, frame, data_, clients_, link),
      outputs_(ctx, frame, graph_, files_, export_, clients_, link)
{
    LinkTimerSet& timers = link.timers();
    builder_.setLampYellow([&timers] { timers.ActivityLampYellow(); });
    // The pauses before a trip is tabulated and inside the graph print hold the link on the
    // program's clock; the window keeps running.
    const auto pause = [this](int ms, std::function<void()> then) {
        pause_.pause(ms, std::move(then));
    };
    builder_.setPause(pause);
    outputs_.setPause(pause);
    builder_.setSaver(&recording_);
    // Switched on, the recording begins at once: what the live state does not show from then on
    // is a span of its own.
    settings_.listen([this] { recording_.settingsChanged(); });
    builder_.setRecordingFetchBuilt([this] { recording_.fetchEnded(); });
    // The serial number is read from the parameter model at each call, so files and export get the
    // value read last, not the one present at construction.
    const auto serial = [&parameters] { return parameters.model().text(Var::SerialNumberRead); };
    files_.setSerialNumber(serial);
    export_.setSerialNumber(serial);
    files_.setParameterFileWriter(
        [&parameters](const QString& path) { return parameters.files().Parameter_Schreiben(path); });
    // The automatic fetch: Timer_FAZ asks for the samples the status has just reported.
    timers.setHandler(LinkTimer::Timer_FAZ, [this, &ctx, &timers] {
        Timer_FAZ_Timer(ctx.state, timers, recording_, *clients_.mainWindow);
    });
    // The start-up's timer profile sets the graph's Timer1.
    LinkTimerSet::ProfileTimers profile = timers.profileTimers();
    profile.Fahrtaufzeichnung_Grafik_Timer1 = &graph_.timer1();
    timers.setProfileTimers(profile);
    frame.listenToServiceMode([this](std::uint8_t serviceMode) {
        // Copy buttons show only in service mode 1; notify lets the evaluation window follow the
        // change.
        evaluationModel_.copyButtonsVisible = serviceMode == 1;
        evaluationModel_.notify();
    });
}

QStringList TripModule::unconnectedClients() const
{
    // Each part lists its own unset required clients under its label, and the lists are joined in
    // this order.
    return clients_.unconnectedRequired(QStringLiteral("TripClients"))
           + builder_.unconnectedRequired(QStringLiteral("TripBuilder"))
           + outputs_.unconnectedRequired(QStringLiteral("TripOutputCommands"))
           + pause_.unconnectedRequired(QStringLiteral("LinkPause"));
}

void TripModule::tripRecordReceived(const QByteArray& record, int expectedLength,
                                    TripRecordFor whom)
{
    builder_.UseReceivedTripRecord(record, expectedLength, whom);
}

void TripModule::tripRecordFailed(TripRecordFor whom, TripFetchFailure why)
{
    // Failures of a fetch made only for the technician stop here; only fetches that involve the
    // automatic recording are reported to it.
    if (!whom.recording)
        return;
    const QString com = QStringLiteral("COM") + ctx_.state.sw.ComPort;
    switch (why) {
    case TripFetchFailure::NoAnswer:
    case TripFetchFailure::CutShort:
        // No answer and an answer cut short share the timed-out note, which is told only which of
        // the two happened; no ledger failure kind is passed.
        recording_.fetchFailed(tripFetchTimedOut(com, why == TripFetchFailure::CutShort));
        return;
    case TripFetchFailure::NoStatus:
        // An unusable status and a status reporting nothing stored share one note builder, told
        // apart by its flag, and are recorded as different ledger failures.
        recording_.fetchFailed(tripStatusUnusable(com, false), TripLedger::Failure::NoStatus);
        return;
    case TripFetchFailure::NoSamples:
        recording_.fetchFailed(tripStatusUnusable(com, true), TripLedger::Failure::NothingStored);
        return;
    }
}

void TripModule::tripRecordCut(TripRecordFor whom, const QByteArray& begun, int expectedLength)
{
    // Cut records matter only to the recording; a cut fetch made only for the technician is
    // dropped here.
    if (whom.recording)
        recording_.recordCut(begun, expectedLength);
}

void TripModule::languageChanged() { recording_.showNotesAgain(); }

void TripModule::registerForms(FormRegistry& forms)
{
    // Closing one of them through its title bar steps back as the trip bar's close does.
    const auto back = [this] { commands_.back(); };
    forms.registerForm(FormName::Fahrtaufzeichnung_Grafik,
                       [this] { return new Form_Fahrtaufzeichnung_Grafik(graph_); }, back);
    forms.registerForm(FormName::Fahrtaufzeichnung_Daten,
                       [this] { return new Form_Fahrtaufzeichnung_Daten(data_); }, back);
    // Their captions follow the trip file as well as the language.
    forms.createWithTexts(FormName::Fahrtaufzeichnung_Grafik);
    forms.createWithTexts(FormName::Fahrtaufzeichnung_Daten);
    forms.registerForm(FormName::Fahrtaufzeichnung_Auswertung, [this] {
        return new Form_Fahrtaufzeichnung_Auswertung(
            evaluationModel_, [this](int button) { commands_.copyToEfficiency(button); });
    }, back);
    forms.registerForm(FormName::Fahrtaufzeichnung_Export,
                       [this] { return new Form_Fahrtaufzeichnung_Export(export_); }, back);
    // The settings window's close brings the status display back.
    const auto closeSettings = [this] {
        frame_.setShown(FormName::Statusanzeige, true);
        frame_.setShown(FormName::Fahrtaufzeichnung_Einstellungen, false);
    };
    // The settings window uses closeSettings both for its own close button and for its title-bar
    // close, so both paths show the status display and hide the settings.
    forms.registerForm(FormName::Fahrtaufzeichnung_Einstellungen, [this, closeSettings] {
        auto* form = new Form_Fahrtaufzeichnung_Einstellungen(settings_);
        form->closeClicked = closeSettings;
        return form;
    }, closeSettings);
}

void TripModule::addCommands(CommandTable& commands)
{
    commands_.addCommands(commands);
    outputs_.addCommands(commands);
}
