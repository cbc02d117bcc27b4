// Parameter-set files (".ap4"): a file is loaded exactly when it holds 512 bytes, no more and no
// fewer, that sum to 0 modulo 256; a refused file leaves the image and every variable as they
// were. A loaded set saved again gives the image's bytes, and that file loads to the same
// variables. Option bit 0 makes the sum valid first.
#include "parameter_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Split in = fuzz::split(data, size);
    QByteArray& file = in.rest;
    if (in.options & 1)
        fuzz::sealSum(file, 0, ParameterImage::Size, ParameterImage::CheckByteIndex);

    bool valid = file.size() == ParameterImage::Size;
    if (valid) {
        unsigned sum = 0;
        for (int i = 0; i < ParameterImage::Size; ++i)
            sum += std::uint8_t(file[i]);
        valid = sum % 256 == 0;
    }

    fuzz::ParameterRig rig;
    const QString path = fuzz::scratchPath("input.ap4");
    fuzz::writeFile(path, file);
    const ParameterModel modelBefore = rig.set.model();
    const ParameterImage imageBefore = rig.set.image();
    const bool loaded = rig.files.Parameter_Lesen(path);
    FUZZ_CHECK(loaded == valid);
    if (!loaded) {
        FUZZ_CHECK(rig.set.model() == modelBefore);
        FUZZ_CHECK(rig.set.image() == imageBefore);
        FUZZ_CHECK(rig.reporter.boxes > 0);   // the technician is told
        return 0;
    }
    FUZZ_CHECK(rig.set.image().toByteArray() == file);

    const ParameterModel model = rig.set.model();
    const QString saved = fuzz::scratchPath("saved.ap4");
    FUZZ_CHECK(rig.files.Parameter_Schreiben(saved));
    FUZZ_CHECK(fuzz::readFile(saved) == file);
    FUZZ_CHECK(rig.files.Parameter_Lesen(saved));
    FUZZ_CHECK(rig.set.model() == model);
    rig.checkRoundTrip();
    return 0;
}
