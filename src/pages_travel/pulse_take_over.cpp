/*
 * Stores the last trip's pulse count as an edit of the page's pulse value, settles it, raises a
 * parameter write and turns cyclic polling back on.
 */
#include "pages_travel/pulse_take_over.h"

#include "common/program_state.h"
#include "pages_travel/calibration_page_table.h"
#include "pages/edit_sink.h"

void takeOverPulses(EditSink& sink, ProgramState& state, std::uint32_t lastTripPulses)
{
    sink.store(CalibrationPage::Pulses, lastTripPulses);
    sink.settle(CalibrationPage::Pulses);
    state.req.raise(Request::WriteParams);
    state.sw.setPollingActive(true);
}
