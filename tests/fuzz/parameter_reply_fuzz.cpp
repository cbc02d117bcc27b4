// The parameter reply ("AP?"): accepted exactly when it holds 514 bytes or more and image bytes
// 2..513 sum to 0 modulo 256. A refused reply leaves the image and every variable as they were;
// an accepted one becomes the image, and packing it into a write frame and loading that again
// changes nothing. Option bit 0 makes the sum valid first.
#include "parameter_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Split in = fuzz::split(data, size);
    QByteArray& reply = in.rest;
    if (in.options & 1)
        fuzz::sealSum(reply, 2, ParameterImage::Size, 2 + ParameterImage::CheckByteIndex);

    bool valid = reply.size() >= ParamReplySize;
    if (valid) {
        unsigned sum = 0;
        for (int i = 2; i < ParamReplySize; ++i)
            sum += std::uint8_t(reply[i]);
        valid = sum % 256 == 0;
    }

    fuzz::ParameterRig rig;
    const ParameterModel modelBefore = rig.set.model();
    const ParameterImage imageBefore = rig.set.image();
    rig.set.Parameter_einlesen(reply);
    FUZZ_CHECK(rig.set.lastLoadAccepted() == valid);
    if (!valid) {
        FUZZ_CHECK(rig.set.model() == modelBefore);
        FUZZ_CHECK(rig.set.image() == imageBefore);
        FUZZ_CHECK(rig.ctx.state.req.ReadParamsRequest);
        return 0;
    }
    FUZZ_CHECK(rig.set.image().toByteArray() == reply.mid(2, ParameterImage::Size));
    rig.checkRoundTrip();
    return 0;
}
