#pragma once
// The event-log view's commands beside the main window's own commands, on a frame model in the
// home view, with the link's timers recorded.
#include <gtest/gtest.h>

#include "common/command_table.h"
#include "common/frame_names.h"
#include "eventlog_print/event_log_commands.h"
#include "fake_frame_services.h"
#include "mainwindow/main_window_logic.h"
#include "support/control_print.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"

struct EventLogViewCommands : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    FakeFrameServices services;
    RecordingLinkTimers timers;
    EventLogModel log;
    MainWindowLogic logic{ctx, model, services};
    RecordingReceptionViews receptions;
    EventLogCommands eventLog{ctx, model, receptions, log};
    CommandTable commands{model};
    ProgramState& st = ctx.state;

    void SetUp() override
    {
        logic.addCommands(commands);
        eventLog.addCommands(commands);
        ctx.state.colours.setStandard();
        model.arrangeByServiceMode(0);
        model.setShown(FormName::Statusanzeige, true);   // home view, as after the start
        st.sw.setPollingActive(true);
    }
    bool enabled(Ctl c) const { return model.control(c).enabled; }
    bool visible(Ctl c) const { return model.control(c).visible; }
    bool receptionStarted() const { return timers.on(LinkTimer::Timer_Rest_Ereignislog); }
};
