#pragma once
// The link with its real timers (LinkTimerSet) on a given port, with recording windows and
// receivers: the polling loop is driven by its own timer.
#include <QDateTime>
#include <QTemporaryDir>
#include <optional>

#include "common/app_context.h"
#include "link/line.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/settings_file.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"

// Puts the clock in manual mode when a start is given; returns whether it did.
inline bool startManualClock(Clock& clock, const std::optional<QDateTime>& start)
{
    if (start)
        clock.setManual(*start);
    return start.has_value();
}

template <class Port>
struct TimedLink {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    // Set before the timers below are built: a timer armed on the system clock would keep a due
    // time from that clock after the switch to virtual time.
    const bool manualClock;
    ProgramState& st = ctx.state;
    Port port{ctx.clock};
    RecordingLinkView view;
    RecordingSeams seams{ctx.state};
    LinkClients clients = recordingClients(view, seams);
    QTemporaryDir dir;
    SettingsFile settings{ctx, dir.filePath(QStringLiteral("korqmt4.ini"))};
    LinkTimerSet timers{ctx, clients};
    Line line{ctx, port, timers, clients};
    ModulComm comm{ctx, port, timers, line, clients, settings};
    MainLoop loop{ctx, comm, timers, clients};

    // With a start, the link runs in virtual time from that date and time.
    explicit TimedLink(std::optional<QDateTime> manualStart = std::nullopt)
        : manualClock(startManualClock(ctx.clock, manualStart))
    {
        st.colours.setStandard();
        timers.setMainLoopTick([this] { loop.MainLoopTick(); });
        timers.setHandler(LinkTimer::Timer_Grafikdatensätze, [this] { line.lookAtTripRecord(); });
        timers.setHandler(LinkTimer::Timer_Rest_Ereignislog, [this] { line.lookAtEventLog(); });
    }
};
