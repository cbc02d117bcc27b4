#pragma once
// The trip's core and its files on a fresh program state, showing a trip the simulator
// recorded, for the readers of trip records and trip files.
#include <QDateTime>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "fuzz_support.h"
#include "sim_records.h"
#include "trip/trip_builder.h"
#include "trip/trip_evaluation_model.h"
#include "trip/automatic_recording.h"
#include "trip/trip_files.h"
#include "trip/trip_record.h"
#include "trip/trip_recording_settings.h"

namespace fuzz {

struct TripRig {
    CountingReporter reporter;
    AppContext ctx{reporter};
    FrameModel frame;
    TripClients clients;
    TripFlags flags;
    TripData data;
    TripEvaluationModel boxes;
    TripEvaluation evaluation{boxes};
    TripGraph graph{ctx, frame, data, clients};
    TripBuilder builder{ctx, data, evaluation, graph, clients, flags};
    FileCommandTimers timers;
    TripRecordingSettings settings{ctx.state, [] {}};
    ReceptionViews receptions;
    TripFiles files{ctx, data, graph, builder, clients, timers, settings, receptions};
    TripsNotKept notKept{ctx, {}};
    AutomaticRecording recording{ctx, files, notKept};

    TripRig()
    {
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));
        ctx.state.colours.setStandard();
        builder.setPause([](int, std::function<void()> then) { then(); });   // no wait
        builder.setLampYellow([] {});
        builder.setSaver(&recording);
        settings.setFolder(scratchPath("QMT_FAZ"));
        frame.arrangeByServiceMode(0);
        builder.UseReceivedTripRecord(simulatorTrip(), int(simulatorTrip().size()),
                                      TripRecordFor{false, true});
        FUZZ_CHECK(data.sampleCount() == 12);
        // Back to the home view: a fetched record is shown there, not kept from the view.
        graph.timer2().setEnabled(false);
        frame.setVisible(Ctl::ButtonBar3, false);
        frame.setShown(FormName::Statusanzeige, true);
    }
    ~TripRig() { ctx.scheduler.advance(1); }   // a failure's box comes after the build

    static QByteArray simulatorTrip() { return sim::tripRecord(sim::scriptedTripSamples(12)); }

    // The shown trip, as a comparable value.
    struct Shown {
        QByteArray record;
        int samples = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const { return {data.record(), data.sampleCount()}; }

    // The shown trip's samples are the record's, in order.
    void checkSamplesOf(const QByteArray& record) const
    {
        FUZZ_CHECK(data.record() == record);
        for (int k = 0; k < data.sampleCount(); ++k) {
            const std::optional<StateRecord> r =
                decodeStateRecord(record.mid(tripRecordLength(k), TripSampleSize));
            FUZZ_CHECK(r.has_value());
            const StateRecord& s = data.samples()[std::size_t(k)].record();
            FUZZ_CHECK(s.timeMs == r->timeMs && s.phase == r->phase && s.S0 == r->S0
                       && s.cosPhi == r->cosPhi && s.distanceMm == r->distanceMm);
        }
    }
};

}  // namespace fuzz
