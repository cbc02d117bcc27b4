/*
 * Binds the main window's trip commands to their handlers and steps through the trip windows
 * through the frame model. fetch joins a trip record already coming in or raises a new read
 * request; repeat rebuilds the buffer last shown through the builder. evaluation and efficiency
 * disable their own button and swap windows; back undoes whichever window is shown, one step at a
 * time, and from the graph leaves the trip view and resumes polling.
 */
#include "trip/trip_commands.h"

#include "common/frame_names.h"

namespace {
const QString Grafik = FormName::Fahrtaufzeichnung_Grafik;
const QString Daten = FormName::Fahrtaufzeichnung_Daten;
const QString Auswertung = FormName::Fahrtaufzeichnung_Auswertung;
const QString Export = FormName::Fahrtaufzeichnung_Export;
const QString Wirkungsgrad = FormName::Wirkungsgradbestimmung;
constexpr Ctl Average = Ctl::Command_average;
constexpr Ctl Eta = Ctl::Command_eta;
}

TripCommands::TripCommands(AppContext& ctx, FrameModel& frame, TripData& data, TripGraph& graph,
                           TripBuilder& builder, const TripEvaluationModel& evaluation,
                           const TripClients& clients, ReceptionViews& receptions)
    : ctx_(ctx), frame_(frame), data_(data), graph_(graph), builder_(builder),
      evaluation_(evaluation), c_(clients), receptions_(receptions)
{
}

void TripCommands::addCommands(CommandTable& commands)
{
    // Three controls share each handler, so menu, button bar and graph window fetch or repeat
    // alike.
    for (Ctl command : {Ctl::Command5, Ctl::Menü_Grafik_Grafik_holen, Ctl::Command1})
        commands.add(command, [this] { fetch(); });
    for (Ctl command : {Ctl::Command6, Ctl::Menü_Grafik_letzte_Grafik, Ctl::Command2})
        commands.add(command, [this] { repeat(); });
    commands.add(Average, [this] { evaluation(); });
    commands.add(Eta, [this] { efficiency(); });
    commands.add(Ctl::Command_Grafik_schliessen, [this] { back(); });
}

void TripCommands::visible(std::initializer_list<Ctl> controls, bool on)
{
    for (Ctl c : controls)
        frame_.setVisible(c, on);
}

void TripCommands::fetch()
{
    graph_.setCaption(QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"));
    data_.clear();
    // When a record is already coming in, the technician joins it and no second request is raised.
    if (receptions_.joinTripRecordByHand())
        return;
    ctx_.state.req.raise(Request::ReadTripRecords);
    // Raised together with the request, so the coming record is marked as a fetch by hand that is
    // not saved.
    ctx_.state.link.ManualFetchNoSave = true;
}

void TripCommands::repeat()
{
    // The record shown again takes the place of a fetch by hand still coming.
    receptions_.withdrawTripRecordFromView();
    // The record and its length as it was shown: a fetch under way has its own.
    const QByteArray record = ctx_.state.buf.TripRecordBuffer;
    builder_.Fahrdaten_auswerten_2(record, int(record.size()), TripOrigin::Redisplay);
}

void TripCommands::evaluation()
{
    // Disabled while the evaluation is shown; back re-enables it when leaving that window.
    frame_.setEnabled(Average, false);
    visible({Ctl::Command_eta}, true);
    visible({Ctl::Command_Export}, false);
    show(Auswertung, true);
    show(Daten, false);
}

void TripCommands::efficiency()
{
    frame_.setEnabled(Eta, false);
    show(Wirkungsgrad, true);
    show(Auswertung, false);
    c_.mainWindow->restartEfficiencySampling();
}

void TripCommands::back()
{
    // Checked from the graph outward; only the first window found shown is closed, so each back
    // takes one step.
    if (frame_.isShown(Grafik)) {
        frame_.setVisible(Ctl::ButtonBar1, true);
        frame_.setVisible(Ctl::ButtonBar3, false);
        show(FormName::Statusanzeige, true);
        graph_.timer2().setEnabled(false);   // a drawing's show still to come stays away
        show(Grafik, false);
        // Leaving the graph is the step that resumes the polling a build by hand paused.
        ctx_.state.sw.setPollingActive(true);
    } else if (frame_.isShown(Daten)) {
        show(Daten, false);
        show(Grafik, true);
        c_.mainWindow->setText_Option3(QString());
        visible({Ctl::Command_average, Ctl::Command_Export, Ctl::Command_eta}, false);
        visible({Ctl::Command_Grafik_Drucken, Ctl::Command1, Ctl::Command2, Ctl::Command14}, true);
    } else if (frame_.isShown(Auswertung)) {
        show(Daten, true);
        show(Auswertung, false);
        visible({Ctl::Command_eta}, false);
        visible({Ctl::Command_Export}, true);
        frame_.setEnabled(Average, true);
    } else if (frame_.isShown(Wirkungsgrad)) {
        show(Wirkungsgrad, false);
        show(Auswertung, true);
        frame_.setEnabled(Eta, true);
    } else if (frame_.isShown(Export)) {
        show(Export, false);
        show(Grafik, true);
        visible({Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command_average,
                 Ctl::Command_Export, Ctl::Command1, Ctl::Command2, Ctl::Command14},
                true);
    }
}

void TripCommands::copyToEfficiency(int button)
{
    EfficiencyCopy copy{};
    // Nothing is written when efficiencyCopy reports no values for that button.
    if (efficiencyCopy(evaluation_, button, &copy))
        c_.efficiencyPage->setRunInputs(copy.run, copy.power, copy.speed);
}
