/*
 * Builds one whole link on a scripted port and a manual clock: a context around a recording
 * reporter, a fake port on the context's clock, recording timers, view and seams, a settings file
 * in a temporary directory, and then Line, ModulComm and MainLoop built from those members. C++
 * builds members in declaration order, so each member may only take the ones declared above it.
 * online() sets the state a loaded, polling converter leaves, and tick() runs one loop tick
 * directly, without any timer.
 */
#pragma once
// A link on a scripted port with recording windows, timers and receivers, on a manual clock.
#include <QTemporaryDir>

#include "common/app_context.h"
#include "link/line.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/settings_file.h"
#include "support/fake_comm_port.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

struct LinkRig {
    RecordingReporter reporter;
    // Declared after the reporter it takes; st below is only a reference into this context's
    // state.
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    FakeCommPort port{ctx.clock};
    RecordingLinkTimers timers;
    RecordingLinkView view;
    RecordingSeams seams{ctx.state};
    LinkClients clients = recordingClients(view, seams);
    // Must stay above settings, whose file path is built inside this directory.
    QTemporaryDir dir;
    SettingsFile settings{ctx, dir.filePath(QStringLiteral("korqmt4.ini"))};
    Line line{ctx, port, timers, clients};
    ModulComm comm{ctx, port, timers, line, clients, settings};
    MainLoop loop{ctx, comm, timers, clients};

    explicit LinkRig(const QDateTime& start = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)))
    {
        // The clock is made manual before anything reads the time.
        ctx.clock.setManual(start);
        st.colours.setStandard();
    }

    // Identified, parameter set loaded, polling the live state.
    void online()
    {
        st.sw.Online = true;
        st.sw.DeviceIdentified = true;
        st.sw.ParamsLoaded = true;
        st.sw.setPollingActive(true);
        st.req.raise(Request::ReadState);
    }
    void tick() { loop.MainLoopTick(); }
    QStringList log() const { return port.commandLog(); }
};
