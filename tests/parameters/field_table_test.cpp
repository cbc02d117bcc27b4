/*
 * Tests the field-table codec against a small probe table of thirteen rows built from real
 * variables. decodeValue turns stored bytes into a clamped value, and displayText, barPosition and
 * valueFromBar convert between that value, its shown text and its slider position. decodeAll,
 * validateAll and encodeAll move a whole ParameterModel to and from a ParameterImage, and a pack
 * only makes sense after validateAll passes. Only variables named in a row or in the numbers list
 * exist in the model. The fixture switches to the German locale before each test, which is why the
 * expected texts use decimal commas.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "parameters/derived_values.h"
#include "parameters/field_table.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

namespace {
// Real variables stand for the probe table's fields.
constexpr Var Tens = Var::ParBrakingDistanceV3;
constexpr Var Whole = Var::ParEncoderPulsesPerRev;
constexpr Var Byte = Var::ParStopTolerance;
constexpr Var Offset = Var::ParBrakeReleaseOffset;
constexpr Var OffsetSigned = Var::ParBrakeReleaseOffsetSigned;
constexpr Var Bit0 = Var::ParInvertDoorRelay;
constexpr Var Bit2 = Var::ParInvertMotorDirection;
constexpr Var Mode = Var::ParCalibrationMode;
constexpr Var Pulses = Var::ParCalibrationPulses;
constexpr Var Rated = Var::ParRatedSpeed;
constexpr Var Fixed = Var::ParImageByte187;
constexpr Var Derived = Var::ParSyncSpeed;
constexpr Var Modem = Var::ParModemInitString;
constexpr Var Name = Var::ConverterPassword;
constexpr Var Limit = Var::ParSlip;
constexpr Var NoSuchVariable = Var::ParSpeedV3;  // held by no probe row

// Gives Rated a dynamic upper bound taken from Limit's value at decode time, so a decode of Rated
// changes with whatever the model holds for Limit at that moment.
int maxFromModel(const ParameterModel& m) { return int(m.value(Limit)); }

// The two Bit rows share byte 172, so encoding rebuilds that byte from both masks. Modem has
// encode = false, so its bytes go back as received. Tens keeps the raw value and divides only for
// display and the bar.
constexpr FieldSpec kRows[] = {
    {.var = Tens, .offset = 20, .width = 2, .min = 0, .max = 1000, .barScale = 10,
     .divisor = 10},
    {.var = Whole, .offset = 16, .width = 2, .min = 60, .max = 5000},
    {.var = Byte, .offset = 180, .width = 1, .min = 0, .max = 100},
    {.var = Offset, .offset = 70, .kind = FieldKind::Signed, .signedLimit = 1000,
     .loadedCopy = OffsetSigned},
    {.var = Bit0, .offset = 172, .kind = FieldKind::Bit, .bitMask = 1},
    {.var = Bit2, .offset = 172, .kind = FieldKind::Bit, .bitMask = 4},
    {.var = Mode, .offset = 192, .kind = FieldKind::Option, .maxCode = 3, .fallback = 1},
    {.var = Pulses, .offset = 92, .width = 4, .kind = FieldKind::Raw},
    {.var = Rated, .offset = 428, .width = 2, .min = 100, .max = 6000,
     .maxFrom = maxFromModel},
    {.var = Fixed, .offset = 187, .kind = FieldKind::Constant, .constValue = 2},
    {.var = Derived, .offset = 18, .width = 2, .kind = FieldKind::EncodeOnly},
    {.var = Modem, .offset = 240, .width = 4, .kind = FieldKind::Text, .encode = false},
    {.var = Name, .offset = 224, .width = 4, .kind = FieldKind::Text},
};
// Limit has no row; listing it here is the only thing that gives the model a numeric slot for it,
// as ModelHoldsTheTablesVariables checks.
constexpr Var kExtra[] = {Limit};
const FieldTable kTable{.name = "test", .fields = kRows, .numbers = kExtra};
const FieldTable* const kTables[] = {&kTable};

struct TableFixture : ::testing::Test {
    ParameterImage img;
    ParameterModel model{kTables};
    // Default-constructed when the fixture is built, before SetUp changes the default, so it holds
    // the locale that TearDown puts back.
    QLocale saved;
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(saved); }
    // Stores v low byte first, e.g. 1600 = 0x0640 puts 0x40 at `at` and 0x06 at `at + 1`; bits
    // above 16 are dropped.
    void put2(int at, int v)
    {
        img.set(at, std::uint8_t(v & 0xFF));
        img.set(at + 1, std::uint8_t(v >> 8));
    }
    // Linear search by variable; throws for any variable without a row, such as Limit or
    // NoSuchVariable.
    const FieldSpec& row(Var var)
    {
        for (const FieldSpec& f : kRows)
            if (f.var == var)
                return f;
        throw std::logic_error("row");
    }
};
}

TEST_F(TableFixture, ModelHoldsTheTablesVariables)
{
    EXPECT_TRUE(model.hasValue(Tens));
    EXPECT_TRUE(model.hasValue(OffsetSigned));
    EXPECT_TRUE(model.hasValue(Limit));
    EXPECT_TRUE(model.hasText(Name));
    // Name is a Text row, so the model holds it as text only and has no numeric value for it.
    EXPECT_FALSE(model.hasValue(Name));
    EXPECT_THROW(model.value(NoSuchVariable), std::logic_error);
}

TEST_F(TableFixture, NumbersClampScaleAndShow)
{
    struct Case { Var var; int stored; std::int64_t value; QString text; int bar; };
    // Tens stores the raw value and shows it divided by 10 (987 shows as "98,7"). Its bar is the
    // value over 10, rounded half to even: 98,7 gives 99, 98,5 gives 98, 97,5 gives 98. The clamp
    // is max times divisor, so 12000 becomes 1000 × 10 = 10000. Whole lifts 0 to its min 60 and
    // cuts 65535 to 5000.
    const Case cases[] = {
        {Tens, 987, 987, "98,7", 99},     // the variable keeps millimetres
        {Tens, 985, 985, "98,5", 98},     // a half to the even neighbour
        {Tens, 975, 975, "97,5", 98},
        {Tens, 12000, 10000, "1000", 1000},
        {Whole, 0, 60, "60", 60},
        {Whole, 65535, 5000, "5000", 5000},
        {Byte, 150, 100, "100", 100},
    };
    for (const Case& c : cases) {
        const FieldSpec& f = row(c.var);
        // Only the width-2 rows need both bytes; Byte's row has width 1.
        if (f.width == 2)
            put2(f.offset, c.stored);
        else
            img.set(f.offset, std::uint8_t(c.stored));
        const std::int64_t v = decodeValue(f, img, model);
        EXPECT_EQ(v, c.value) << c.var << " " << c.stored;
        EXPECT_EQ(displayText(f, v), c.text) << c.var << " " << c.stored;
        EXPECT_EQ(barPosition(f, v), c.bar) << c.var << " " << c.stored;
    }
    // The inverse of the bar: 99 × 10 = 990, so the millimetre digit of a value like 987 is lost
    // once the bar is moved.
    EXPECT_EQ(valueFromBar(row(Tens), 99), 990);
}

// synchronousSpeed(50, 2) = 1500 replaces the static max of 6000, so a stored 1600 decodes as
// 1500.
TEST_F(TableFixture, DynamicUpperBound)
{
    model.setValue(Limit, synchronousSpeed(50, 2));
    put2(428, 1600);
    EXPECT_EQ(decodeValue(row(Rated), img, model), 1500);
    model.setValue(Limit, synchronousSpeed(10, 7));  // 86: below Min
    // A bound of 86 still caps 1600 at 86; the upper clamp is not raised to Min.
    EXPECT_EQ(decodeValue(row(Rated), img, model), 86);
    put2(428, 50);
    // Below Min the lower clamp still applies: 50 becomes 100.
    EXPECT_EQ(decodeValue(row(Rated), img, model), 100);
}

TEST_F(TableFixture, SignedFieldsDecodeWithinTheirLimit)
{
    struct Case { int lo, hi; std::int64_t value; int bar; };
    // Two bytes read as two's complement, low byte first: FC18 is -1000 and FFFF is -1. 03E9
    // (1001) and FC17 (-1001) fall outside signedLimit 1000, and both decode to 0 instead of being
    // clamped. The bar is value + 1000, so -1000 gives 0 and 1000 gives 2000.
    const Case cases[] = {
        {0x18, 0xFC, -1000, 0}, {0xFF, 0xFF, -1, 999}, {0xE8, 0x03, 1000, 2000},
        {0xE9, 0x03, 0, 1000},  {0x17, 0xFC, 0, 1000}, {0, 0, 0, 1000},
    };
    const FieldSpec& f = row(Offset);
    for (const Case& c : cases) {
        img.set(70, std::uint8_t(c.lo));
        img.set(71, std::uint8_t(c.hi));
        const std::int64_t v = decodeValue(f, img, model);
        EXPECT_EQ(v, c.value) << c.lo << "," << c.hi;
        EXPECT_EQ(barPosition(f, v), c.bar);
    }
    // The inverse of the bar: 999 - 1000 = -1.
    EXPECT_EQ(valueFromBar(f, 999), -1);
    EXPECT_EQ(displayText(f, -200), "-200");
}

TEST_F(TableFixture, NegativeValuesAreEncodedFromACopy)
{
    decodeAll(kTables, model, img, LoadKind::Read);
    model.setValue(Offset, -200);
    model.setValue(Whole, 60);
    ASSERT_FALSE(validateAll(kTables, model, {}));
    encodeAll(kTables, model, img, {});
    // -200 in two's complement is 0xFF38, written low byte first.
    EXPECT_EQ(img.at(70), 0x38);
    EXPECT_EQ(img.at(71), 0xFF);
    EXPECT_EQ(model.value(Offset), -200);  // the model keeps the sign
    // A second encode from the same model gives the same high byte, so the first encode left no
    // converted value behind.
    encodeAll(kTables, model, img, {});
    EXPECT_EQ(img.at(71), 0xFF);
}

TEST_F(TableFixture, BitBytesAreRebuiltFromKnownBits)
{
    // 0xF5 has bits 0 and 2 set along with several bits that no row owns.
    img.set(172, 0xF5);
    decodeAll(kTables, model, img, LoadKind::Read);
    EXPECT_EQ(model.value(Bit0), 1);
    EXPECT_EQ(model.value(Bit2), 1);
    // Only the masks 1 and 4 are written back from the model; the unowned bits of the received
    // byte come out as 0, which gives 0x05.
    encodeAll(kTables, model, img, {});
    EXPECT_EQ(img.at(172), 0x05);
    model.setValue(Bit0, 2);  // only exactly 1 sets the bit
    encodeAll(kTables, model, img, {});
    EXPECT_EQ(img.at(172), 0x04);
}

TEST_F(TableFixture, OptionsFallBackAndKeepUnlistedCodes)
{
    const FieldSpec& f = row(Mode);
    // maxCode 3 with fallback 1: 9 and 4 become 1, while 0 and 3 stay as stored.
    for (auto [stored, expected] : {std::pair{9, 1}, {0, 0}, {3, 3}, {4, 1}}) {
        img.set(192, std::uint8_t(stored));
        EXPECT_EQ(decodeValue(f, img, model), expected) << stored;
    }
}

TEST_F(TableFixture, FourByteRawFieldIsUnsigned)
{
    // These bytes are 0x80002710. The top bit makes this 2147493648 read as unsigned, not a
    // negative number.
    img.set(92, 0x10); img.set(93, 0x27); img.set(94, 0); img.set(95, 0x80);
    EXPECT_EQ(decodeValue(row(Pulses), img, model), 0x80000000LL + 10000);
    // checkFits is true (a failure) only from 2^32, one past the largest unsigned 32-bit count.
    EXPECT_FALSE(checkFits(row(Pulses), 4294967295LL));
    EXPECT_TRUE(checkFits(row(Pulses), 4294967296LL));
}

TEST_F(TableFixture, ConstantsOnlyOnRead)
{
    img.set(187, 77);
    // Restore leaves the constant at the model's initial 0; only Read sets constValue 2, and the
    // stored 77 is ignored either way.
    decodeAll(kTables, model, img, LoadKind::Restore);
    EXPECT_EQ(model.value(Fixed), 0);
    decodeAll(kTables, model, img, LoadKind::Read);
    EXPECT_EQ(model.value(Fixed), 2);
}

TEST_F(TableFixture, TextsKeepEveryCharacterAndDecodeOnlyFieldsGoBackAsRead)
{
    const char* bytes = "AB  xyz\x01";
    for (int i = 0; i < 4; ++i) {
        img.set(224 + i, std::uint8_t(bytes[i]));
        img.set(240 + i, std::uint8_t(bytes[4 + i]));
    }
    decodeAll(kTables, model, img, LoadKind::Read);
    // Trailing spaces are kept.
    EXPECT_EQ(model.text(Name), "AB  ");
    model.setText(Name, "Z");
    model.setText(Modem, "QQQQ");
    model.setValue(Whole, 60);
    encodeAll(kTables, model, img, {});
    // "Z" is padded with spaces to the width of four, so 225 turns from 'B' into ' '.
    EXPECT_EQ(img.at(224), 'Z');
    EXPECT_EQ(img.at(225), ' ');
    EXPECT_EQ(img.at(240), 'x');  // not encoded: stays as received
}

TEST_F(TableFixture, ValidationNamesTheFirstFieldThatDoesNotFit)
{
    model.setValue(Byte, 300);
    model.setValue(Derived, 70000);
    const auto failure = validateAll(kTables, model, {});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, varName(Byte));
    EXPECT_EQ(failure->error.number(), 6);
    model.setValue(Byte, 255);
    EXPECT_EQ(validateAll(kTables, model, {})->field, varName(Derived));
    model.setValue(Derived, 0);
    // -70000 lies outside the signed two-byte field, so Offset is named once the earlier rows fit.
    model.setValue(Offset, -70000);
    EXPECT_EQ(validateAll(kTables, model, {})->field, varName(Offset));
}

TEST(SynchronousSpeedTest, HalfToEven)
{
    // Every case agrees with 60 × first / second rounded half to even: 37.5 gives 38 and 82.5
    // gives 82. A second argument of 0 gives 0 instead of dividing by zero.
    EXPECT_EQ(synchronousSpeed(50, 2), 1500);
    EXPECT_EQ(synchronousSpeed(10, 16), 38);   // 37.5
    EXPECT_EQ(synchronousSpeed(11, 8), 82);    // 82.5
    EXPECT_EQ(synchronousSpeed(50, 0), 0);
}
