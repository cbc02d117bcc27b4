#pragma once
// Trip recording as a module: it takes the records the link fetches, runs the automatic fetch's
// Timer_FAZ and keeps the evaluation's model. It serves TripRecordReceiver to the link.
#include "common/app_context.h"
#include "common/ui/module.h"
#include "trip/trip_clients.h"
#include "trip/trip_evaluation_model.h"
#include "trip/trip_intake.h"

class FrameModel;
class LinkModule;

class TripModule : public Module {
public:
    TripModule(AppContext& ctx, FrameModel& frame, LinkModule& link);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;

    // Whose windows the trip recording writes; the program connects them.
    TripClients& clients() { return clients_; }
    TripRecordReceiver& receiver() { return intake_; }
    const TripEvaluationModel& evaluation() const { return evaluation_; }

private:
    TripClients clients_;
    TripRecordIntake intake_;
    TripEvaluationModel evaluation_;
};
