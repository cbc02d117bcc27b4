#pragma once
// The trip commands of the main window: fetch the last trip, show the last record again, the
// evaluation and the efficiency page (service mode), and the back command, which steps from
// each trip window to the one it came from and finally leaves the trip view. Also the
// evaluation window's copy buttons.
#include "common/app_context.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "link/reception_views.h"
#include "trip/trip_builder.h"
#include "trip/trip_clients.h"
#include "trip/trip_data.h"
#include "trip/trip_evaluation_model.h"
#include "trip/trip_graph.h"

class TripCommands {
public:
    TripCommands(AppContext& ctx, FrameModel& frame, TripData& data, TripGraph& graph,
                 TripBuilder& builder, const TripEvaluationModel& evaluation,
                 const TripClients& clients, ReceptionViews& receptions);

    void addCommands(CommandTable& commands);

    // Command5, Menü_Grafik_Grafik_holen, Command1: the last trip asked for by hand; a trip
    // record coming in is joined instead (one fetch, one file), and shown once it is in.
    void fetch();
    // Command6, Menü_Grafik_letzte_Grafik, Command2: the record shown last, built again.
    void repeat();
    void evaluation();    // Command_average
    void efficiency();    // Command_eta
    void back();          // Command_Grafik_schliessen
    // Command1 .. Command6 of the evaluation window.
    void copyToEfficiency(int button);

private:
    void show(const QString& form, bool shown) { frame_.setShown(form, shown); }
    void visible(std::initializer_list<Ctl> controls, bool on);

    AppContext& ctx_;
    FrameModel& frame_;
    TripData& data_;
    TripGraph& graph_;
    TripBuilder& builder_;
    const TripEvaluationModel& evaluation_;
    const TripClients& c_;
    ReceptionViews& receptions_;
};
