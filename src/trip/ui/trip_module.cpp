#include "trip/ui/trip_module.h"

#include "common/frame_model.h"
#include "link/ui/link_module.h"
#include "trip/trip_fetch_timer.h"

TripModule::TripModule(AppContext& ctx, FrameModel& frame, LinkModule& link)
    : intake_(ctx, clients_, [&link] { link.timers().ActivityLampYellow(); })
{
    // The automatic fetch: Timer_FAZ asks for the samples the status has just reported.
    LinkTimerSet& timers = link.timers();
    timers.setHandler(LinkTimer::Timer_FAZ, [&ctx, &timers] { Timer_FAZ_Timer(ctx.state, timers); });
    frame.listenToServiceMode(
        [this](std::uint8_t serviceMode) { evaluation_.copyButtonsVisible = serviceMode == 1; });
}

// The trip windows come with the trip table, graph and files.
void TripModule::registerForms(FormRegistry&) {}
void TripModule::addCommands(CommandTable&) {}
