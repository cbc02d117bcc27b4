#pragma once
// The link with its real timers (LinkTimerSet) on a given port, with recording windows and
// receivers: the polling loop is driven by its own timer.
#include <QTemporaryDir>

#include "common/app_context.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/settings_file.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"

template <class Port>
struct TimedLink {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    Port port{ctx.clock};
    RecordingLinkView view;
    RecordingSeams seams{ctx.state};
    LinkClients clients = recordingClients(view, seams);
    QTemporaryDir dir;
    SettingsFile settings{ctx, dir.filePath(QStringLiteral("korqmt4.ini"))};
    LinkTimerSet timers{ctx, port, clients};
    ModulComm comm{ctx, port, timers, clients, settings};
    MainLoop loop{ctx, comm, timers, clients};

    TimedLink()
    {
        st.colours.setStandard();
        timers.setMainLoopTick([this] { loop.MainLoopTick(); });
    }
};
