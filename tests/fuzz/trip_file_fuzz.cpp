// Trip files (".fa4", ".ff4"): a file that is empty, longer than a record can be, ends inside a
// sample or holds no whole trip record is refused and leaves the shown trip as it was; a good one is shown, saved
// again byte for byte, and that file shows the same trip.
#include "trip_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = fuzz::bytes(data, size);
    const qsizetype samplesBytes = file.size() - TripHeaderSize;
    const bool good = samplesBytes >= 0 && file.size() <= MaxTripFileBytes && samplesBytes % TripSampleSize == 0
                      && checkTripRecord(file, int(samplesBytes / TripSampleSize)) == TripRecordCheck::Valid;

    fuzz::TripRig rig;
    const QString path = fuzz::scratchPath("input.fa4");
    fuzz::writeFile(path, file);
    const fuzz::TripRig::Shown before = rig.shown();
    const int boxes = rig.reporter.boxes;
    rig.files.Grafik_Lesen(path);
    if (!good) {
        FUZZ_CHECK(rig.shown() == before);
        FUZZ_CHECK(rig.reporter.boxes > boxes);
        return 0;
    }
    FUZZ_CHECK(rig.data.sampleCount() == tripSamplesIn(int(file.size())));
    rig.checkSamplesOf(file);

    const QString saved = fuzz::scratchPath("saved.fa4");
    FUZZ_CHECK(rig.files.WriteTripRecordFile(saved, rig.data.record()));
    FUZZ_CHECK(fuzz::readFile(saved) == file);
    rig.files.Grafik_Lesen(saved);
    rig.checkSamplesOf(file);
    return 0;
}
