/*
 * Builds the trip recording's parts around one AppContext so a test can save through TripFiles.
 * Members are initialized in declaration order, and each later member takes earlier ones by
 * reference, so the order of the members must hold.
 */
#pragma once
// The trip recording's parts that the automatic recording saves through, around a context.
#include "common/frame_model.h"
#include "trip/trip_builder.h"
#include "trip/trip_files.h"

struct RecordingParts {
    explicit RecordingParts(AppContext& c) : ctx(c) {}
    AppContext& ctx;
    TripData data;
    TripClients clients;
    FrameModel frame;
    TripGraph graph{ctx, frame, data, clients};
    TripFlags flags;
    TripEvaluationModel boxes;
    TripEvaluation evaluation{boxes};
    TripBuilder builder{ctx, data, evaluation, graph, clients, flags};
    FileCommandTimers timers;
    TripRecordingSettings settings{ctx.state, [] {}};
    ReceptionViews receptions;
    TripFiles files{ctx, data, graph, builder, clients, timers, settings, receptions};
};
