#pragma once
// A parameter set on a fresh program state, loaded with the simulator's image, for the readers
// of parameter replies and parameter files.
#include <QDateTime>

#include "common/app_context.h"
#include "fuzz_support.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_set.h"
#include "sim_records.h"

namespace fuzz {

struct ParameterRig {
    CountingReporter reporter;
    AppContext ctx{reporter};
    ParameterClients clients;
    ParameterSet set{ctx, clients};
    ParameterFiles files{ctx, set, clients};

    ParameterRig()
    {
        ctx.clock.setManual(QDateTime(QDate(2026, 7, 4), QTime(9, 5, 30)));
        set.Parameter_einlesen(sim::paramReadReply(sim::defaultParameterImage()));
        FUZZ_CHECK(set.lastLoadAccepted());
    }

    // A set that was accepted is a fixed point of packing and loading: the frame it packs
    // loads again to the same variables and the same image.
    void checkRoundTrip()
    {
        const ParameterModel model = set.model();
        const std::optional<QByteArray> frame = set.Parameter_übernehmen();
        FUZZ_CHECK(frame.has_value() && frame->size() == WriteFrameSize);
        const ParameterImage packed = set.image();
        FUZZ_CHECK(packed.sumValid());
        FUZZ_CHECK(frame->mid(4) == packed.toByteArray());
        set.Parameter_einlesen(QByteArray("@P") + frame->mid(4));
        FUZZ_CHECK(set.lastLoadAccepted());
        FUZZ_CHECK(set.image() == packed);
        FUZZ_CHECK(set.model() == model);
    }
};

}  // namespace fuzz
