#pragma once
// Trip recording as a module: the shown trip's samples, the evaluation, the graph and the
// build that fills them from a record, trip files with the automatic recording and its
// settings, the export, the trip commands of the main window and the five windows (graph,
// table, evaluation, export, recording settings). It serves TripRecordReceiver to the link
// (each record it fetched is built, as fetched by hand or automatically), the graph's progress
// text and the recording settings the start procedure sets, and runs the automatic fetch's
// Timer_FAZ.
#include "common/app_context.h"
#include "common/link_pause.h"
#include "common/link_seams.h"
#include "common/ui/module.h"
#include "trip/automatic_recording.h"
#include "trip/trip_builder.h"
#include "trip/trip_clients.h"
#include "trip/trip_commands.h"
#include "trip/trip_data.h"
#include "trip/trip_evaluation.h"
#include "trip/trip_evaluation_model.h"
#include "trip/trip_export.h"
#include "trip/trip_files.h"
#include "trip/trip_graph.h"
#include "trip/trip_output_commands.h"
#include "trip/trip_recording_settings.h"

class FrameModel;
class LinkModule;
class ParametersModule;

class TripModule : public Module, private TripRecordReceiver {
public:
    TripModule(AppContext& ctx, FrameModel& frame, LinkModule& link, ParametersModule& parameters);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override;

    // Whose windows the trip recording writes; the program connects them.
    TripClients& clients() { return clients_; }
    TripRecordReceiver& receiver() { return *this; }
    TripProgressView& progressView() { return graph_; }
    TripRecordingSettings& settings() { return settings_; }
    // The pauses that hold the link before a trip is tabulated and inside the graph print.
    LinkPause& linkPause() { return pause_; }

    TripFlags& flags() { return flags_; }
    TripData& data() { return data_; }
    TripEvaluationModel& evaluation() { return evaluationModel_; }
    TripGraph& graph() { return graph_; }
    TripBuilder& builder() { return builder_; }
    TripCommands& commands() { return commands_; }
    TripFiles& files() { return files_; }
    TripsNotKept& notKept() { return notKept_; }
    AutomaticRecording& recording() { return recording_; }
    // The language shown changed: the notes on the status line follow it.
    void languageChanged();
    TripExport& exporter() { return export_; }
    TripOutputCommands& outputs() { return outputs_; }

private:
    // A record the link fetched, for the technician, the automatic recording or both.
    void tripRecordReceived(const QByteArray& record, int expectedLength, TripRecordFor whom) override;
    // A fetch that brought no trip: the recording fetches it once more.
    void tripRecordFailed(TripRecordFor whom, TripFetchFailure why) override;
    void tripRecordCut(TripRecordFor whom, const QByteArray& begun, int expectedLength) override;
    void liveStateSeen(bool tripRunning) override { recording_.liveStateSeen(tripRunning); }
    void statusReplied(const QByteArray& statusRecord) override { recording_.statusReplied(statusRecord); }
    bool recordingWantsTrip() const override { return recording_.wantsTrip(); }
    bool recordingOwesTrip() const override { return recording_.owesTrip(); }
    bool recordingTakesFetch() override { return recording_.takesFetch(); }
    void recordingFetchEnded() override { recording_.fetchEnded(); }
    void recordingTripTooLong() override { recording_.tooLong(); }

    AppContext& ctx_;
    FrameModel& frame_;
    LinkPause pause_;
    TripClients clients_;
    TripFlags flags_;
    TripData data_;
    TripEvaluationModel evaluationModel_;
    TripEvaluation evaluation_{evaluationModel_};
    TripGraph graph_;
    TripBuilder builder_;
    TripCommands commands_;
    TripRecordingSettings settings_;
    TripFiles files_;
    TripsNotKept notKept_;
    AutomaticRecording recording_;
    TripExport export_;
    TripOutputCommands outputs_;
};
