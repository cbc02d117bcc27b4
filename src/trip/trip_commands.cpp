#include "trip/trip_commands.h"

#include "common/frame_names.h"

namespace {
const QString Grafik = FormName::Fahrtaufzeichnung_Grafik;
const QString Daten = FormName::Fahrtaufzeichnung_Daten;
const QString Auswertung = FormName::Fahrtaufzeichnung_Auswertung;
const QString Export = FormName::Fahrtaufzeichnung_Export;
const QString Wirkungsgrad = FormName::Wirkungsgradbestimmung;
const QString Average = QStringLiteral("Command_average");
const QString Eta = QStringLiteral("Command_eta");
}

TripCommands::TripCommands(AppContext& ctx, FrameModel& frame, TripData& data, TripGraph& graph,
                           TripBuilder& builder, const TripEvaluationModel& evaluation,
                           const TripClients& clients, TripFlags& flags)
    : ctx_(ctx), frame_(frame), data_(data), graph_(graph), builder_(builder),
      evaluation_(evaluation), c_(clients), flags_(flags)
{
}

void TripCommands::addCommands(CommandTable& commands)
{
    for (const char16_t* name : {u"Command5", u"Menü_Grafik_Grafik_holen", u"Command1"})
        commands.add(QString::fromUtf16(name), [this] { fetch(); });
    for (const char16_t* name : {u"Command6", u"Menü_Grafik_letzte_Grafik", u"Command2"})
        commands.add(QString::fromUtf16(name), [this] { repeat(); });
    commands.add(Average, [this] { evaluation(); });
    commands.add(Eta, [this] { efficiency(); });
    commands.add(QStringLiteral("Command_Grafik_schliessen"), [this] { back(); });
}

void TripCommands::visible(std::initializer_list<const char*> controls, bool on)
{
    for (const char* c : controls)
        frame_.setVisible(QString::fromLatin1(c), on);
}

void TripCommands::fetch()
{
    graph_.setCaption(QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"));
    data_.clear();
    ctx_.state.req.raise(Request::ReadTripRecords);
    flags_.ManualFetchNoSave = 1;
}

void TripCommands::repeat()
{
    const auto& st = ctx_.state;
    builder_.Fahrdaten_auswerten_2(st.buf.TripRecordBuffer, st.link.TripRecordLength,
                                   TripOrigin::Redisplay);
}

void TripCommands::evaluation()
{
    frame_.setEnabled(Average, false);
    visible({"Command_eta"}, true);
    visible({"Command_Export"}, false);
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
    if (frame_.isShown(Grafik)) {
        frame_.setVisible(BarName::Bar1, true);
        frame_.setVisible(BarName::Bar3, false);
        show(FormName::Statusanzeige, true);
        show(Grafik, false);
        ctx_.state.sw.setPollingActive(true);
    } else if (frame_.isShown(Daten)) {
        show(Daten, false);
        show(Grafik, true);
        c_.mainWindow->setText_Option3(QString());
        visible({"Command_average", "Command_Export", "Command_eta"}, false);
        visible({"Command_Grafik_Drucken", "Command1", "Command2", "Command14"}, true);
    } else if (frame_.isShown(Auswertung)) {
        show(Daten, true);
        show(Auswertung, false);
        visible({"Command_eta"}, false);
        visible({"Command_Export"}, true);
        frame_.setEnabled(Average, true);
    } else if (frame_.isShown(Wirkungsgrad)) {
        show(Wirkungsgrad, false);
        show(Auswertung, true);
        frame_.setEnabled(Eta, true);
    } else if (frame_.isShown(Export)) {
        show(Export, false);
        show(Grafik, true);
        visible({"Command15", "Command_Grafik_Drucken", "Command_average", "Command_Export",
                 "Command1", "Command2", "Command14"},
                true);
    }
}

void TripCommands::copyToEfficiency(int button)
{
    EfficiencyCopy copy{};
    if (efficiencyCopy(evaluation_, button, &copy))
        c_.efficiencyPage->setRunInputs(copy.run, copy.power, copy.speed);
}
