// Properties of the whole codec over many random images (fixed seed): a decode followed by an
// encode is idempotent, and an image whose fields all lie in range comes back byte for byte
// except the bytes a write rewrites by design.
#include "parameters/field_codec_fixture.h"

#include <random>

#include "parameters/derived_values.h"
#include "parameters/image_layout.h"

namespace {
ParameterImage randomImage(std::mt19937& rng)
{
    std::uniform_int_distribution<int> byte(0, 255);
    ParameterImage img;
    for (int i = 0; i < ParameterImage::Size; ++i)
        img.set(i, std::uint8_t(byte(rng)));
    return img;
}

std::int64_t pick(std::mt19937& rng, std::int64_t lo, std::int64_t hi)
{
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
}

// Overwrites every numeric field of a random image with a value its load keeps as it is.
ParameterImage inRangeImage(std::mt19937& rng)
{
    ParameterImage img = randomImage(rng);
    ParameterModel bounds;  // frequency and pole pairs as chosen, for the rated speed's bound
    for (const FieldTable* t : allFieldTables()) {
        for (const FieldSpec& f : t->fields) {
            switch (f.kind) {
            case FieldKind::Number: {
                const std::int64_t lo = lowerBound(f), hi = upperBound(f, bounds);
                const std::int64_t v = hi < lo ? hi : pick(rng, lo, hi);
                putLE(img, f.offset, f.width, v);
                if (bounds.hasValue(f.var))
                    bounds.setValue(f.var, v);
                break;
            }
            case FieldKind::Signed: {
                const std::int64_t v = pick(rng, -f.signedLimit, f.signedLimit);
                putLE(img, f.offset, 2, v < 0 ? v + 65536 : v);
                break;
            }
            case FieldKind::Option:
                putLE(img, f.offset, 1, pick(rng, 0, f.maxCode));
                break;
            default:
                break;  // bits, raw bytes and texts: any content is in range
            }
        }
    }
    return img;
}

// Mask of the bits of each byte that come back as they were received.
std::array<std::uint8_t, 512> keptBits()
{
    std::array<std::uint8_t, 512> keep{};
    keep.fill(0xFF);
    const auto map = imageByteMap();
    for (int i = 0; i < 512; ++i)
        if (map[std::size_t(i)].owner == ByteOwner::BitField)
            keep[std::size_t(i)] = std::uint8_t(map[std::size_t(i)].bitsUsed);
    for (int i : {18, 19, 92, 93, 94, 95, 187, 188})
        keep[std::size_t(i)] = 0;
    return keep;
}

PackInputs withStatus(std::mt19937& rng)
{
    PackInputs in;
    in.statusPulses = std::array<std::uint8_t, 4>{std::uint8_t(pick(rng, 0, 255)),
                                                  std::uint8_t(pick(rng, 0, 255)),
                                                  std::uint8_t(pick(rng, 0, 255)),
                                                  std::uint8_t(pick(rng, 0, 255))};
    return in;
}
}

TEST(FieldsRoundTrip, DecodeThenEncodeIsIdempotent)
{
    std::mt19937 rng(20240611);
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        const ParameterImage received = randomImage(rng);
        const PackInputs in = withStatus(rng);
        ParameterModel m1 = decoded(received);
        const auto once = packed(m1, received, in);
        ASSERT_TRUE(once.has_value());
        ParameterModel m2 = decoded(*once);
        const auto twice = packed(m2, *once, in);
        ASSERT_TRUE(twice.has_value());
        EXPECT_EQ(*once, *twice);
        // The same variables, but the pulse count, which the first write replaced.
        for (Var v : m1.valueVars()) {
            if (v == Var::ParCalibrationPulses)
                continue;
            ASSERT_EQ(m1.value(v), m2.value(v)) << v;
        }
        for (Var v : m1.textVars())
            ASSERT_EQ(m1.text(v), m2.text(v)) << v;
    }
}

TEST(FieldsRoundTrip, InRangeImageComesBackExceptTheBytesRewrittenByDesign)
{
    std::mt19937 rng(777);
    const auto keep = keptBits();
    const auto map = imageByteMap();
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        const ParameterImage received = inRangeImage(rng);
        const PackInputs in = withStatus(rng);
        ParameterModel m = decoded(received);
        const auto out = packed(m, received, in);
        ASSERT_TRUE(out.has_value());
        for (int i = 0; i < 512; ++i) {
            const auto k = keep[std::size_t(i)];
            ASSERT_EQ(out->at(i) & k, received.at(i) & k) << "byte " << i;
            if (map[std::size_t(i)].owner == ByteOwner::BitField) {
                ASSERT_EQ(out->at(i) & ~k & 0xFF, 0) << "unknown bits of byte " << i;
            }
        }
        // The rewritten bytes: the synchronous speed of the loaded motor, the status record's
        // pulse count and the two fixed bytes.
        EXPECT_EQ(getLE(*out, 18, 2), synchronousSpeed(received.at(426), received.at(374)));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out->at(92 + i), (*in.statusPulses)[std::size_t(i)]);
        EXPECT_EQ(out->at(187), 2);
        EXPECT_EQ(out->at(188), 100);
    }
}
