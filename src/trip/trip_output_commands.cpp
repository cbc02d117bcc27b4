#include "trip/trip_output_commands.h"

#include "common/frame_names.h"

TripOutputCommands::TripOutputCommands(AppContext& ctx, FrameModel& frame, TripGraph& graph,
                                       TripFiles& files, TripExport& exporter,
                                       const TripClients& clients, FileCommandTimers& timers)
    : ctx_(ctx), frame_(frame), graph_(graph), files_(files), export_(exporter), c_(clients),
      timers_(timers)
{
}

void TripOutputCommands::addCommands(CommandTable& commands)
{
    for (const char16_t* name : {u"Command9", u"Menü_Grafik_Grafik_laden", u"Command14"})
        commands.add(QString::fromUtf16(name), [this] { load(); });
    commands.add(QStringLiteral("Command_Grafik_speichern"), [this] { save(); });
    commands.add(QStringLiteral("Command_Grafik_Drucken"), [this] { printGraph(); });
    commands.add(QStringLiteral("Command_Export"), [this] { exportTable(); });
}

void TripOutputCommands::load()
{
    graph_.setCaption(QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"));
    files_.Grafik_Auswahl_Schreiben();
    timers_.WatchdogReset();
}

void TripOutputCommands::save()
{
    if (frame_.isShown(FormName::Fahrtaufzeichnung_Grafik))
        files_.SaveTripRecordFile();
    else if (frame_.isShown(FormName::Fahrtaufzeichnung_Export))
        export_.save();
}

void TripOutputCommands::printGraph()
{
    const MsgResult answer = ctx_.reporter.show(
        QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"),
        QStringLiteral("Hinweis"), MsgButtons::OkCancel);
    if (answer != MsgResult::Ok)
        return;
    timers_.setWatchdogEnabled(false);
    QString why;
    bool printed = c_.windowPrint->GrabForm(FormName::Fahrtaufzeichnung_Grafik);
    if (!printed)
        why = QStringLiteral("Das Grafikfenster ist nicht zu sehen");
    pause(1000);
    if (printed) {
        pause(1000);
        printed = c_.windowPrint->PrintPictureScaled(&why);
    }
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    if (!printed)
        ctx_.reporter.show(QStringLiteral("Das Formular kann nicht gedruckt werden.")
                               + QStringLiteral("\r\n") + why,
                           QStringLiteral("Lorvex4"), MsgButtons::Ok);
}

void TripOutputCommands::exportTable()
{
    export_.clear();
    export_.BuildExportText();
    frame_.setShown(FormName::Fahrtaufzeichnung_Grafik, false);
    frame_.setShown(FormName::Fahrtaufzeichnung_Export, true);
    for (const char* hidden : {"Command15", "Command_Grafik_Drucken", "Command_average",
                               "Command_Export", "Command_eta", "Command1", "Command2", "Command14"})
        frame_.setVisible(QString::fromLatin1(hidden), false);
}
