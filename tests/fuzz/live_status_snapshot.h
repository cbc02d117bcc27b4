#pragma once
// Everything the live-status core shows or keeps, as one comparable value: what a refused
// record must leave as it was.
#include <QStringList>
#include <vector>

#include "mainwindow/live_status.h"
#include "sim_records.h"

namespace fuzz {

struct LiveStatusSnapshot {
    QStringList display;
    QStringList page;
    std::vector<long long> values;
    bool operator==(const LiveStatusSnapshot&) const = default;
};

inline LiveStatusSnapshot snapshot(LiveStatus& ls, const ProgramState& st)
{
    LiveStatusSnapshot s;
    for (const QString& box : StatusBox::all())
        s.display << ls.display().text(box);
    for (int n = 1; n <= 40; ++n)
        s.page << ls.statusPage().text(n);
    const ControllerStatusValues& v = ls.controllerStatus();
    s.values = {v.MinBrakingDistance[0], v.MinBrakingDistance[1], v.MinBrakingDistance[2],
                v.MinBrakingDistance[3], v.LastTripPulses, v.CorrectionDistance,
                v.pulseBytesValid, v.pulseBytes[0], v.pulseBytes[1], v.pulseBytes[2],
                v.pulseBytes[3], ls.display().faultBackground, ls.display().faultForeground,
                st.sw.TripActive, bool(st.req.ReadTripRecordsRequest), st.link.TripSampleCount,
                st.confirm.NextSequenceNumber};
    return s;
}

// A live status that has shown one record of each kind, as the simulator sends them.
inline void showSimulatorRecords(LiveStatus& ls)
{
    sim::LiveState state = sim::scriptedTripState(3000, 8000);
    ls.Statusanzeige_aktualisieren(sim::stateRecord(state));
    ls.V25_Status_aktualisieren(sim::statusRecord(sim::StatusInfo{}, 7, 120));
}

}  // namespace fuzz
