/*
 * Walks the group tables of allFieldTables() to move values between the 512-byte image and the
 * model. decodeAll reads each table's rows in order, then its specials. validateAll checks every
 * row and special that encodes, and encodeAll writes them in the same order; encodeAll assumes
 * validateAll found nothing. The remaining helpers convert a value to what the pages show and
 * back.
 */
#include "parameters/field_table.h"

#include <cstring>

#include "common/number_format.h"
#include "common/win1252.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

const std::vector<const FieldTable*>& allFieldTables()
{
    static const std::vector<const FieldTable*> tables = {
        &fieldsInstallation(), &fieldsMotor(),   &fieldsTravel(),
        &fieldsController(),   &fieldsService(), &fieldsCore(),
    };
    return tables;
}

namespace {
// The last byte is read first and shifted up, so bytes 0x34, 0x12 at width 2 give 0x1234 = 4660.
std::int64_t readUnsigned(const ParameterImage& image, int offset, int width)
{
    std::int64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v * 256 + image.at(offset + i);
    return v;
}

void writeUnsigned(ParameterImage& image, int offset, int width, std::int64_t v)
{
    for (int i = 0; i < width; ++i) {
        image.set(offset + i, std::uint8_t(v & 0xFF));
        v >>= 8;
    }
}

// Width 1 gives 255 and width 2 gives 65535; width 4 or more is capped at the unsigned 32-bit
// maximum.
std::int64_t maxForWidth(int width)
{
    return width >= 4 ? 0xFFFFFFFFLL : (std::int64_t(1) << (8 * width)) - 1;
}
}

// Bar units times barScale: min 0, max 1000 with barScale 10 allow 0..10000.
std::int64_t lowerBound(const FieldSpec& f) { return std::int64_t(f.min) * f.barScale; }

std::int64_t upperBound(const FieldSpec& f, const ParameterModel& model)
{
    // maxFrom reads the model when it is called, so during decodeAll it sees the rows decoded
    // before it in table order.
    const int m = f.maxFrom ? f.maxFrom(model) : f.max;
    return std::int64_t(m) * f.barScale;
}

std::int64_t decodeValue(const FieldSpec& f, const ParameterImage& image,
                         const ParameterModel& model)
{
    switch (f.kind) {
    case FieldKind::Number: {
        std::int64_t v = readUnsigned(image, f.offset, f.width);
        const std::int64_t lo = lowerBound(f);
        const std::int64_t hi = upperBound(f, model);
        // A stored 70000 with a bound of 5000 loads as 5000.
        if (v < lo)
            v = lo;
        else if (v > hi)
            v = hi;
        return v;
    }
    case FieldKind::Signed: {
        const std::int64_t raw = readUnsigned(image, f.offset, 2);
        // With signedLimit 100, raw 65436 gives -100, raw 40 gives 40, and raw 150 falls between
        // both ranges and gives 0.
        if (raw <= f.signedLimit)
            return raw;
        if (raw >= 65536 - f.signedLimit)
            return raw - 65536;
        return 0;
    }
    case FieldKind::Bit:
        return (image.at(f.offset) & f.bitMask) ? 1 : 0;
    case FieldKind::Option: {
        const std::int64_t v = image.at(f.offset);
        return v > f.maxCode ? f.fallback : v;
    }
    case FieldKind::Raw:
        return readUnsigned(image, f.offset, f.width);
    case FieldKind::Text:
    case FieldKind::EncodeOnly:
    case FieldKind::Constant:
        // decodeAll handles these kinds itself and never passes them here; they give 0.
        break;
    }
    return 0;
}

std::optional<AppError> checkFits(const FieldSpec& f, std::int64_t value)
{
    // Signed always occupies two bytes, whatever width says.
    const int width = f.kind == FieldKind::Signed ? 2 : f.width;
    if (f.offset < 0 || f.offset + width > ParameterImage::Size)
        return AppError::subscriptOutOfRange();
    switch (f.kind) {
    // Bit and Text only need the offset check: a Bit sets its mask for exactly 1, and encodeAll
    // pads or cuts Text.
    case FieldKind::Bit:
    case FieldKind::Text:
        return std::nullopt;
    case FieldKind::Signed: {
        // -100 is stored as 65436, while 70000, or any value below -65536, fails as overflow.
        const std::int64_t stored = value < 0 ? value + 65536 : value;
        if (stored < 0 || stored > 65535)
            return AppError::overflow();
        return std::nullopt;
    }
    default:
        // At width 2 the value must lie in 0..65535, and negatives always fail.
        if (value < 0 || value > maxForWidth(width))
            return AppError::overflow();
        return std::nullopt;
    }
}

void encodeValue(const FieldSpec& f, std::int64_t value, ParameterImage& image)
{
    if (f.kind == FieldKind::Signed) {
        std::int64_t stored = value;  // a local copy: the variable keeps its sign
        if (stored < 0)
            stored += 65536;
        writeUnsigned(image, f.offset, 2, stored);
        return;
    }
    writeUnsigned(image, f.offset, f.width, value);
}

void decodeAll(ParameterModel& model, const ParameterImage& image, LoadKind kind)
{
    decodeAll(allFieldTables(), model, image, kind);
}

void decodeAll(FieldTableList tables, ParameterModel& model, const ParameterImage& image,
               LoadKind kind)
{
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            switch (f.kind) {
            // Exactly width bytes are taken and decoded untrimmed, trailing blanks included.
            case FieldKind::Text: {
                QByteArray bytes;
                for (int i = 0; i < f.width; ++i)
                    bytes.append(char(image.at(f.offset + i)));
                model.setText(f.var, Win1252::decode(bytes));
                continue;
            }
            case FieldKind::EncodeOnly:
                continue;
            case FieldKind::Constant:
                // Only a set from outside takes constValue; Restore keeps whatever the model
                // already holds.
                if (kind == LoadKind::Read)
                    model.setValue(f.var, f.constValue);
                continue;
            default: {
                const std::int64_t v = decodeValue(f, image, model);
                model.setValue(f.var, v);
                // The copy receives the clamped value, the same one the variable got.
                if (f.loadedCopy)
                    model.setValue(*f.loadedCopy, v);
            }
            }
        }
        // Specials run after all of their own table's rows, so they see those rows' decoded
        // values.
        for (const SpecialField& s : t->specials)
            if (s.decode)
                s.decode(model, image, kind);
    }
}

std::optional<PackFailure> validateAll(const ParameterModel& model, const PackInputs& in)
{
    return validateAll(allFieldTables(), model, in);
}

std::optional<PackFailure> validateAll(FieldTableList tables, const ParameterModel& model,
                                       const PackInputs& in)
{
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            // A row with encode false is skipped; encodeAll skips it too, so its bytes go back as
            // read.
            if (!f.encode)
                continue;
            // Text is checked with 0, so only its offset range can fail.
            const std::int64_t v = f.kind == FieldKind::Text ? 0 : model.value(f.var);
            if (auto e = checkFits(f, v))
                return PackFailure{QString::fromUtf8(varName(f.var)), *e};
        }
        for (const SpecialField& s : t->specials)
            if (s.validate)
                if (auto e = s.validate(model, in))
                    return PackFailure{QString::fromUtf8(varName(s.var)), *e};
    }
    return std::nullopt;
}

void encodeAll(ParameterModel& model, ParameterImage& image, const PackInputs& in)
{
    encodeAll(allFieldTables(), model, image, in);
}

void encodeAll(FieldTableList tables, ParameterModel& model, ParameterImage& image,
               const PackInputs& in)
{
    // Bit bytes are rebuilt from their known bits alone.
    for (const FieldTable* t : tables)
        for (const FieldSpec& f : t->fields)
            if (f.kind == FieldKind::Bit && f.encode)
                image.set(f.offset, 0);
    // Every bit byte of every table is zeroed before any bit is set, so tables that share a byte
    // do not wipe each other's bits.
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            if (!f.encode)
                continue;
            switch (f.kind) {
            case FieldKind::Bit:
                // Only exactly 1 sets the bit; 0, or any other value, leaves it clear.
                if (model.value(f.var) == 1)
                    image.set(f.offset, std::uint8_t(image.at(f.offset) | f.bitMask));
                break;
            case FieldKind::Text: {
                const QByteArray bytes = Win1252::encode(model.text(f.var));
                for (int i = 0; i < f.width; ++i)
                    image.set(f.offset + i, i < bytes.size() ? std::uint8_t(bytes[i]) : 32);
                break;
            }
            default:
                encodeValue(f, model.value(f.var), image);
            }
        }
        // Specials run after their table's rows and may overwrite bytes those rows wrote.
        for (const SpecialField& s : t->specials)
            if (s.encode)
                s.encode(model, image, in);
    }
}

QString displayText(const FieldSpec& f, std::int64_t value)
{
    switch (f.kind) {
    case FieldKind::Number:
    case FieldKind::Raw:
    case FieldKind::EncodeOnly:
    case FieldKind::Constant:
        return f.divisor > 1 ? formatScaled(value, f.divisor) : QString::number(value);
    case FieldKind::Signed:
        // A value held as unsigned 16-bit is shown with its sign: 65436 shows as -100.
        return QString::number(value > 32767 ? value - 65536 : value);
    default:
        return QString::number(value);
    }
}

int barPosition(const FieldSpec& f, std::int64_t value)
{
    // With limit 100, -100 puts the bar at 0 and +100 at 200.
    if (f.kind == FieldKind::Signed)
        return int((value > 32767 ? value - 65536 : value) + f.signedLimit);
    if (f.barScale > 1)
        return int(roundHalfEven(double(value) / f.barScale));
    return int(value);
}

std::int64_t valueFromBar(const FieldSpec& f, int position)
{
    if (f.kind == FieldKind::Signed)
        return std::int64_t(position) - f.signedLimit;
    // Not an exact inverse of barPosition: 25 goes to bar 2 and comes back as 20.
    return std::int64_t(position) * f.barScale;
}

const FieldSpec* findField(Var var)
{
    // A linear search that returns the first row naming the variable, in allFieldTables() order.
    for (const FieldTable* t : allFieldTables())
        for (const FieldSpec& f : t->fields)
            if (f.var == var)
                return &f;
    return nullptr;
}
