#pragma once
// The trip bar's file and output commands: load a trip file (Command9, Menü_Grafik_Grafik_laden,
// Command14), save the shown trip or the export (Command_Grafik_speichern), print the graph
// window (Command_Grafik_Drucken) and export the table (Command_Export).
#include <functional>

#include "common/app_context.h"
#include "common/client_slot.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "parameters/parameter_views.h"
#include "trip/trip_clients.h"
#include "trip/trip_export.h"
#include "trip/trip_files.h"
#include "trip/trip_graph.h"

// Its client slot: the pause of the graph print.
class TripOutputCommands : public ClientSlots {
public:
    TripOutputCommands(AppContext& ctx, FrameModel& frame, TripGraph& graph, TripFiles& files,
                       TripExport& exporter, const TripClients& clients, FileCommandTimers& timers);

    // The one-second pauses of the graph print: each holds the link for `ms` and then runs
    // the print's next step (the window keeps running meanwhile).
    using Pause = void(int, std::function<void()>);
    void setPause(std::function<Pause> pause) { pause_ = std::move(pause); }

    void addCommands(CommandTable& commands);

    void load();         // Command9, Menü_Grafik_Grafik_laden, Command14
    void save();         // Command_Grafik_speichern
    void printGraph();   // Command_Grafik_Drucken
    void exportTable();  // Command_Export

private:
    void finishPrint(bool printed, const QString& why);

    AppContext& ctx_;
    FrameModel& frame_;
    TripGraph& graph_;
    TripFiles& files_;
    TripExport& export_;
    const TripClients& c_;
    FileCommandTimers& timers_;
    Required<Pause> pause_{this, "pause"};
};
