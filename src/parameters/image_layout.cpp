/*
 * Builds a map of every image byte, naming the field row, special, frame or carried range that
 * owns it, and collects each inconsistency as a line of text. buildMap walks the tables in order:
 * it checks each row, then the row claims its bytes or its single bit. Specials with a byte range
 * come next, then frame and carried ranges. The first claimant keeps a byte, so an overlap is
 * reported against the earlier owner. Unclaimed bytes are reported last.
 */
#include "parameters/image_layout.h"

#include <bitset>

#include "parameters/field_table.h"
#include "parameters/parameter_image.h"

namespace {
// Inclusive byte ranges that no row decodes. They are claimed after every table, so a field
// reaching into one is reported as an overlap.
constexpr ByteRange kCarried[] = {
    {0, 3},     {5, 15},    {38, 39},   {52, 53},   {56, 63},   {74, 75},   {78, 79},
    {98, 103},  {118, 171}, {173, 173}, {177, 177}, {179, 179}, {194, 211}, {288, 339},
    {357, 359}, {361, 361}, {365, 365}, {369, 373}, {375, 375}, {381, 381}, {385, 385},
    {389, 389}, {397, 397}, {399, 399}, {401, 401}, {403, 405}, {407, 407}, {409, 409},
    {411, 411}, {413, 413}, {416, 419}, {421, 421}, {427, 427}, {432, 437}, {460, 491},
    {494, 511},
};
constexpr ByteRange kFrame[] = {{4, 4}, {193, 193}, {212, 219}};

// A signed row always covers two bytes, whatever its width says.
int fieldWidth(const FieldSpec& f) { return f.kind == FieldKind::Signed ? 2 : f.width; }

QString ownerText(const ByteUse& u)
{
    return u.name.isEmpty() ? QStringLiteral("?") : u.name;
}

struct Builder {
    std::array<ByteUse, ParameterImage::Size> map{};
    QStringList problems;

    // For example, claim(20, 21) when byte 21 is already held sets byte 20 and reports only byte
    // 21. A span outside the image claims nothing.
    void claim(int first, int last, ByteOwner owner, const QString& name)
    {
        if (first < 0 || last >= ParameterImage::Size || first > last) {
            problems << QStringLiteral("%1: bytes %2..%3 outside the image")
                            .arg(name).arg(first).arg(last);
            return;
        }
        for (int i = first; i <= last; ++i) {
            ByteUse& u = map[std::size_t(i)];
            if (u.owner != ByteOwner::None) {
                problems << QStringLiteral("byte %1: %2 overlaps %3")
                                .arg(i).arg(name, ownerText(u));
                continue;
            }
            u.owner = owner;
            u.name = name;
        }
    }

    void claimBit(const FieldSpec& f)
    {
        const QString name = QString::fromUtf8(varName(f.var));
        if (f.offset < 0 || f.offset >= ParameterImage::Size) {
            problems << QStringLiteral("%1: byte %2 outside the image").arg(name).arg(f.offset);
            return;
        }
        // x & (x - 1) clears the lowest set bit, so it is zero only for one bit: 0x08 & 0x07 is 0,
        // but 0x0C & 0x0B is 0x08.
        if (f.bitMask <= 0 || f.bitMask > 0xFF || (f.bitMask & (f.bitMask - 1)) != 0)
            problems << QStringLiteral("%1: bit mask %2 is not one bit").arg(name).arg(f.bitMask);
        ByteUse& u = map[std::size_t(f.offset)];
        // A byte first taken by a bit row can be shared only with further bit rows; any other
        // owner makes the bit row an overlap.
        if (u.owner == ByteOwner::None) {
            u.owner = ByteOwner::BitField;
            u.name = name;
        } else if (u.owner != ByteOwner::BitField) {
            problems << QStringLiteral("byte %1: %2 overlaps %3")
                            .arg(f.offset).arg(name, ownerText(u));
            return;
        } else if (u.bitsUsed & f.bitMask) {
            problems << QStringLiteral("byte %1: bit %2 of %3 used twice")
                            .arg(f.offset).arg(f.bitMask).arg(name);
        }
        u.bitsUsed |= f.bitMask;
    }

    // Range and scaling sanity of one row.
    void checkRow(const FieldSpec& f)
    {
        const QString name = QString::fromUtf8(varName(f.var));
        if ((f.kind == FieldKind::Text) != (varKind(f.var) == VarKind::Text))
            problems << name + (f.kind == FieldKind::Text
                                    ? QStringLiteral(": a number variable in a text row")
                                    : QStringLiteral(": a text variable in a number row"));
        if (f.loadedCopy && varKind(*f.loadedCopy) != VarKind::Number)
            problems << name + QStringLiteral(": a text variable as its loaded copy");
        switch (f.kind) {
        case FieldKind::Number: {
            if (f.width != 1 && f.width != 2 && f.width != 4)
                problems << name + QStringLiteral(": width must be 1, 2 or 4");
            if (f.min > f.max || f.barScale < 1)
                problems << name + QStringLiteral(": empty range or bad scale");
            // Largest stored value for the width. The range is checked after scaling, so max 450
            // with barScale 10 gives 4500, which fits 65535.
            const std::int64_t cap =
                f.width >= 4 ? 0xFFFFFFFFLL : (std::int64_t(1) << (8 * f.width)) - 1;
            if (std::int64_t(f.min) * f.barScale < 0 || std::int64_t(f.max) * f.barScale > cap)
                problems << name + QStringLiteral(": range does not fit its width");
            break;
        }
        case FieldKind::Option:
            // Codes 0..3 match the four option buttons, and the fallback must itself be a valid
            // code.
            if (f.fallback < 0 || f.fallback > f.maxCode || f.maxCode > 3 || f.width != 1)
                problems << name + QStringLiteral(": bad option codes");
            break;
        case FieldKind::Signed:
            if (f.signedLimit <= 0 || f.signedLimit > 32767)
                problems << name + QStringLiteral(": bad sign limit");
            break;
        default:
            break;
        }
        if (f.divisor != 1 && f.divisor != 10 && f.divisor != 100 && f.divisor != 1000)
            problems << name + QStringLiteral(": divisor must be 1, 10, 100 or 1000");
    }
};
}

std::span<const ByteRange> carriedRanges() { return kCarried; }
std::span<const ByteRange> frameRanges() { return kFrame; }

namespace {
Builder buildMap(std::span<const FieldTable* const> tables)
{
    Builder b;
    std::bitset<VarCount> vars;
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            // The bitset spans all tables, so a variable reused in another table is reported too.
            if (vars.test(varIndex(f.var)))
                b.problems << QStringLiteral("%1: variable named by two rows")
                                  .arg(QString::fromUtf8(varName(f.var)));
            vars.set(varIndex(f.var));
            b.checkRow(f);
            if (f.kind == FieldKind::Bit)
                b.claimBit(f);
            else
                b.claim(f.offset, f.offset + fieldWidth(f) - 1, ByteOwner::Field,
                        QString::fromUtf8(varName(f.var)));
        }
        // A special with both ends negative owns no bytes. One negative end alone is reported by
        // claim() as outside the image.
        for (const SpecialField& s : t->specials)
            if (s.first >= 0 || s.last >= 0)
                b.claim(s.first, s.last, ByteOwner::Special, QString::fromUtf8(varName(s.var)));
    }
    for (const ByteRange& r : kFrame)
        b.claim(r.first, r.last, ByteOwner::Frame, QStringLiteral("frame"));
    for (const ByteRange& r : kCarried)
        b.claim(r.first, r.last, ByteOwner::Carried, QStringLiteral("carried"));
    // This runs after every claim, so a byte reported here belongs to no row, special, frame or
    // carried range.
    for (int i = 0; i < ParameterImage::Size; ++i)
        if (b.map[std::size_t(i)].owner == ByteOwner::None)
            b.problems << QStringLiteral("byte %1: not accounted for").arg(i);
    return b;
}
}

// Each call rebuilds the map from all tables and drops the problems.
std::array<ByteUse, 512> imageByteMap() { return buildMap(allFieldTables()).map; }

QStringList checkImageLayout() { return buildMap(allFieldTables()).problems; }

// Checks a chosen set of tables; together with the frame and carried ranges, they must still cover
// every byte.
QStringList checkImageLayout(std::span<const FieldTable* const> tables)
{
    return buildMap(tables).problems;
}
