/*
 * Binds the trip bar's load, save, print and export commands to handlers that drive the graph,
 * file, export and print clients. Save picks its target by which form is shown. Print asks the
 * user first, then turns the watchdog off and grabs the graph form. It then waits through two
 * injected pauses before printing, and each path after the confirmation ends in finishPrint, which
 * turns the watchdog back on. Export rebuilds the text and switches the frame from the graph and
 * data views to the export view.
 */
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
    // Three separate controls run the same load; each lambda captures this, so the registered
    // commands are valid only while this object lives.
    for (Ctl command : {Ctl::Command9, Ctl::Menü_Grafik_Grafik_laden, Ctl::Command14})
        commands.add(command, [this] { load(); });
    commands.add(Ctl::Command_Grafik_speichern, [this] { save(); });
    commands.add(Ctl::Command_Grafik_Drucken, [this] { printGraph(); });
    commands.add(Ctl::Command_Export, [this] { exportTable(); });
}

void TripOutputCommands::load()
{
    graph_.setCaption(QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"));
    files_.Grafik_Auswahl_Schreiben();
    timers_.WatchdogReset();
}

void TripOutputCommands::save()
{
    // The graph form is checked first: if both forms count as shown, only the trip record file is
    // saved.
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
    // Any answer but Ok ends here, before the watchdog is touched.
    if (answer != MsgResult::Ok)
        return;
    // The watchdog stays off across both pauses; finishPrint is the only place that turns it back
    // on, so every later path must reach it.
    timers_.setWatchdogEnabled(false);
    const bool grabbed = c_.windowPrint->GrabForm(FormName::Fahrtaufzeichnung_Grafik);
    // The grab result is captured by value for the deferred step; a failed grab still waits out
    // the first pause before it is reported.
    pause_(1000, [this, grabbed] {
        if (!grabbed) {
            finishPrint(false, QStringLiteral("Das Grafikfenster ist nicht zu sehen"));
            return;
        }
        pause_(1000, [this] {
            QString why;
            const bool printed = c_.windowPrint->PrintPictureScaled(&why);
            // why goes to finishPrint, which shows it only when printed is false.
            finishPrint(printed, why);
        });
    });
}

void TripOutputCommands::finishPrint(bool printed, const QString& why)
{
    // The count is reset before the watchdog is enabled again, so the seconds spent in the pauses
    // are not counted against it.
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    if (!printed)
        ctx_.reporter.show(QStringLiteral("Das Formular kann nicht gedruckt werden.")
                               + QStringLiteral("\r\n") + why,
                           QStringLiteral("Lorvex4"), MsgButtons::Ok);
}

void TripOutputCommands::exportTable()
{
    // The export text is cleared and built anew on every export.
    export_.clear();
    export_.BuildExportText();
    // Reached from the table: it goes as the graph does, so the way back leads to the graph.
    frame_.setShown(FormName::Fahrtaufzeichnung_Grafik, false);
    frame_.setShown(FormName::Fahrtaufzeichnung_Daten, false);
    frame_.setShown(FormName::Fahrtaufzeichnung_Export, true);
    // Print, export and the other graph-bar controls are hidden while the export view shows, so
    // Command_Export cannot be run again from it.
    for (Ctl hidden : {Ctl::Command15, Ctl::Command_Grafik_Drucken, Ctl::Command_average,
                       Ctl::Command_Export, Ctl::Command_eta, Ctl::Command1, Ctl::Command2,
                       Ctl::Command14})
        frame_.setVisible(hidden, false);
}
