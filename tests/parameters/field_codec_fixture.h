#pragma once
// Helpers for the field-table tests: images built from little-endian values, a decode into a
// fresh model and a pack into a copy of the received image.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "parameters/field_table.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

struct StoredValue {
    int offset;
    int width;
    std::int64_t value;
};

inline void putLE(ParameterImage& img, int offset, int width, std::int64_t v)
{
    for (int i = 0; i < width; ++i)
        img.set(offset + i, std::uint8_t((v >> (8 * i)) & 0xFF));
}

inline std::int64_t getLE(const ParameterImage& img, int offset, int width)
{
    std::int64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v * 256 + img.at(offset + i);
    return v;
}

inline ParameterImage imageWith(std::initializer_list<StoredValue> values)
{
    ParameterImage img;
    for (const StoredValue& s : values)
        putLE(img, s.offset, s.width, s.value);
    return img;
}

inline ParameterModel decoded(const ParameterImage& img, LoadKind kind = LoadKind::Read)
{
    ParameterModel m;
    decodeAll(m, img, kind);
    return m;
}

// Validates and encodes the model into a copy of `received`; nullopt when the pack fails.
inline std::optional<ParameterImage> packed(ParameterModel& m, const ParameterImage& received,
                                            const PackInputs& in = {})
{
    if (validateAll(m, in))
        return std::nullopt;
    ParameterImage out = received;
    encodeAll(m, out, in);
    return out;
}

// Sets the default locale for one test and restores it.
class LocaleGuard {
public:
    explicit LocaleGuard(QLocale::Language lang, QLocale::Territory t) : saved_(QLocale())
    {
        QLocale::setDefault(QLocale(lang, t));
    }
    ~LocaleGuard() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// One stored field value, what its variable holds after a load, and what the next write puts
// back into the same bytes (nullopt: not checked).
struct DecodeCase {
    const char* what;
    StoredValue stored;
    Var var;
    std::int64_t expected;
    std::optional<std::int64_t> writtenBack;
};

inline void runDecodeCases(std::initializer_list<DecodeCase> cases,
                           std::initializer_list<StoredValue> background = {})
{
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterImage img = imageWith(background);
        putLE(img, c.stored.offset, c.stored.width, c.stored.value);
        ParameterModel m = decoded(img);
        EXPECT_EQ(m.value(c.var), c.expected);
        if (c.writtenBack) {
            const auto out = packed(m, img);
            ASSERT_TRUE(out.has_value());
            EXPECT_EQ(getLE(*out, c.stored.offset, c.stored.width), *c.writtenBack);
        }
    }
}

// A variable's value and the bytes the write puts at `offset` for it.
struct EncodeCase {
    const char* what;
    Var var;
    std::int64_t value;
    int offset;
    std::vector<std::uint8_t> bytes;
};

inline void runEncodeCases(std::initializer_list<EncodeCase> cases)
{
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterImage received;
        for (int i = 0; i < ParameterImage::Size; ++i)
            received.set(i, 0xA5);  // a write must not take what it encodes from here
        ParameterModel m = decoded(received);
        m.setValue(c.var, c.value);
        const auto out = packed(m, received);
        ASSERT_TRUE(out.has_value());
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(out->at(c.offset + int(i)), c.bytes[i]) << "byte " << c.offset + int(i);
        EXPECT_EQ(m.value(c.var), c.value) << "the encoder must not change the variable";
    }
}
