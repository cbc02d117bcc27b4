// The trip record ("AZA" reply): a record without the "@I" header or with fewer than three
// samples leaves the shown trip as it was; one whose samples are cut short empties the table
// and shows nothing; a whole one is shown sample by sample as the record holds them. Option
// bit 0 builds it as an automatic fetch (which saves it by the recording mode in bits 1-2).
#include "trip_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Split in = fuzz::split(data, size);
    const QByteArray& record = in.rest;
    const int samples = tripSamplesIn(int(record.size()));
    const bool trip = record.size() >= 2 && record[0] == '@' && record[1] == 'I' && samples >= 3;
    const bool whole = trip && record.size() >= tripRecordLength(samples);
    FUZZ_CHECK(checkTripRecord(record, samples)
               == (!trip ? TripRecordCheck::NotATrip
                         : whole ? TripRecordCheck::Valid : TripRecordCheck::Short));

    fuzz::TripRig rig;
    const bool automatic = in.options & 1;
    rig.ctx.state.start.AutoRecordOn = 1;
    rig.ctx.state.start.AutoRecordMode = std::uint8_t((in.options >> 1) & 3);
    const fuzz::TripRig::Shown before = rig.shown();
    rig.builder.UseReceivedTripRecord(record, int(record.size()),
                                      TripRecordFor{automatic, !automatic});
    if (!trip) {
        FUZZ_CHECK(rig.shown() == before);
        return 0;
    }
    if (!whole) {
        FUZZ_CHECK(rig.data.empty());
        return 0;
    }
    FUZZ_CHECK(rig.data.sampleCount() == samples);
    rig.checkSamplesOf(record);
    return 0;
}
