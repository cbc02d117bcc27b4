// The layout check over the program's tables, and that it catches broken tables.
#include <gtest/gtest.h>

#include "parameters/field_table.h"
#include "parameters/image_layout.h"

// With no argument, checkImageLayout checks the program's own tables. Joining the problems into
// the failure message shows every one of them, not just that some exist.
TEST(ImageLayout, ProgramTablesAccountForEveryByteOnce)
{
    const QStringList problems = checkImageLayout();
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QLatin1Char('\n')));
}

TEST(ImageLayout, CarriedBytesAreTheUncoveredOnes)
{
    int carried = 0;
    // Ranges are inclusive, so a range whose first equals its last, such as a lone byte 177, adds
    // one.
    for (const ByteRange& r : carriedRanges())
        carried += r.last - r.first + 1;
    EXPECT_EQ(carried, 248 + 2);  // the bytes no field covers, plus 177 and 179

    const auto map = imageByteMap();
    // Bytes 177 and 179 must stay carried even though the bit bytes 176 and 178 sit beside them.
    for (int b : {0, 3, 5, 173, 177, 179, 361, 421, 500, 511})
        EXPECT_EQ(map[std::size_t(b)].owner, ByteOwner::Carried) << b;
    for (int b : {4, 193, 212, 219})
        EXPECT_EQ(map[std::size_t(b)].owner, ByteOwner::Frame) << b;
    EXPECT_EQ(map[92].owner, ByteOwner::Special);
    // A byte inside a field carries that field's variable name. The broken row at 429 below is
    // reported against ParRatedSpeed, which holds byte 428.
    EXPECT_EQ(map[18].name, QStringLiteral("ParSyncSpeed"));
    EXPECT_EQ(map[428].name, QStringLiteral("ParRatedSpeed"));
    EXPECT_EQ(map[189].name, QStringLiteral("ParStopOnAnyFault"));
}

TEST(ImageLayout, KnownBitsOfTheBitBytes)
{
    const auto map = imageByteMap();
    struct Case {
        int byte;
        int bits;
    };
    // bitsUsed is the mask of bits that rows claim on the byte. Byte 176 has 0x87, so its top bit
    // 0x80 is taken, which the bitTwice case below relies on.
    for (const Case c : {Case{172, 0x0F}, Case{174, 0xFF}, Case{175, 0xFF}, Case{176, 0x87},
                         Case{178, 0x02}, Case{420, 0x01}}) {
        EXPECT_EQ(map[std::size_t(c.byte)].owner, ByteOwner::BitField) << c.byte;
        EXPECT_EQ(map[std::size_t(c.byte)].bitsUsed, c.bits) << c.byte;
    }
}

namespace {
// A real variable that no program row names stands for the broken rows.
constexpr Var Broken = Var::ParSlip;

// The extra table's span points into the caller's array, so it is valid only during this call.
// Each call overwrites the one static table.
QStringList problemsOf(std::span<const FieldSpec> fields)
{
    // The program's tables plus one broken table.
    std::vector<const FieldTable*> tables = allFieldTables();
    static FieldTable extra;
    extra = FieldTable{.name = "broken", .fields = fields};
    tables.push_back(&extra);
    return checkImageLayout(tables);
}

bool mentions(const QStringList& problems, const char* what)
{
    return problems.join(QLatin1Char('\n')).contains(QLatin1String(what));
}
}

TEST(ImageLayout, CatchesBrokenTables)
{
    // Two bytes from 511 reach byte 512, one past the last byte the map holds.
    const FieldSpec pastEnd[] = {{.var = Broken, .offset = 511, .width = 2}};
    EXPECT_TRUE(mentions(problemsOf(pastEnd), "outside the image"));

    const FieldSpec onField[] = {{.var = Broken, .offset = 429, .width = 2}};
    EXPECT_TRUE(mentions(problemsOf(onField), "overlaps ParRatedSpeed"));

    // Byte 500 is carried, as checked above, so a field on it is reported by byte number rather
    // than by a field name.
    const FieldSpec onCarried[] = {{.var = Broken, .offset = 500, .width = 1}};
    EXPECT_TRUE(mentions(problemsOf(onCarried), "byte 500"));

    const FieldSpec bitTwice[] = {
        {.var = Broken, .offset = 176, .kind = FieldKind::Bit, .bitMask = 0x80}};
    EXPECT_TRUE(mentions(problemsOf(bitTwice), "used twice"));

    // Byte 172 already has bits 0x0F claimed, so a whole-byte field there overlaps.
    const FieldSpec numberOnBitByte[] = {{.var = Broken, .offset = 172, .width = 1}};
    EXPECT_TRUE(mentions(problemsOf(numberOnBitByte), "overlaps"));

    const FieldSpec sameVar[] = {{.var = Var::ParSpeedV3, .offset = 0, .width = 1}};
    EXPECT_TRUE(mentions(problemsOf(sameVar), "variable named by two rows"));

    const FieldSpec tooWide[] = {
        {.var = Broken, .offset = 0, .width = 1, .min = 0, .max = 100, .barScale = 10}};
    EXPECT_TRUE(mentions(problemsOf(tooWide), "does not fit its width"));

    // A table that drops a field leaves its bytes unaccounted for.
    std::vector<const FieldTable*> missing;
    // Leaving out fieldsTravel must leave byte 30 reported, so no other program table covers that
    // byte.
    for (const FieldTable* t : allFieldTables())
        if (t != &fieldsTravel())
            missing.push_back(t);
    EXPECT_TRUE(checkImageLayout(missing).join(QLatin1Char('\n')).contains(
        QStringLiteral("byte 30: not accounted for")));
}
