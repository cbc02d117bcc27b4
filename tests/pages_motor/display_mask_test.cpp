// The display mask's number and entry without a window, under a German and an English locale.
#include <gtest/gtest.h>

#include "pages_motor/display_mask.h"
#include "pages/page_test_support.h"

// signedValue reads the 16 bits as two's complement, so 0x8000 is -32768, 0xFFFF is -1 and 0x1234
// is 4660; displayText writes that number in decimal.
TEST(DisplayMask, TheBoxesReadAsOneSignedNumber)
{
    const struct {
        std::uint16_t bits;
        int value;
    } cases[] = {
        {0x0000, 0},      {0x8000, -32768}, {0x7FFF, 32767}, {0xFFFF, -1},
        {0x1234, 4660},   {0x8001, -32767}, {0x0001, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayMask::signedValue(c.bits), c.value) << c.bits;
        EXPECT_EQ(DisplayMask::displayText(c.bits), QString::number(c.value));
    }
}

TEST(DisplayMask, AnEntryGivesSixteenBitsOrNothing)
{
    const struct {
        bool german;
        const char* text;
        int bits;   // -1: refused
    } cases[] = {
        {true, "-1", 0xFFFF},      {true, "-32768", 0x8000},  {true, "32767", 0x7FFF},
        {true, "0", 0x0000},       {true, "+5", 0x0005},      {true, "005", 0x0005},
        {true, "4660", 0x1234},    {true, "32768", -1},       {true, "-32769", -1},
        {true, "", -1},            {true, "Maske", -1},       {true, "12x", -1},
        // Fractions round half to even.
        {true, "2,5", 0x0002},     {true, "3,5", 0x0004},     {false, "2.5", 0x0002},
        {false, "2,5", -1},        {true, "2.5", -1},
        // The number at the start is within range, the typed number rounds past it.
        {true, "32767,5", -1},     {false, "-32768.5", -1},
    };
    // Each case runs under its own locale, which decides whether the comma or the point is the
    // decimal separator: 2,5 is read under German and refused under English.
    for (const auto& c : cases) {
        const LocaleScope scope = c.german ? german() : english();
        const std::optional<std::uint16_t> bits =
            DisplayMask::bitsFromEntry(QString::fromUtf8(c.text));
        // A negative expected value means the entry is refused. value_or(0xDEAD) makes an
        // unexpected refusal fail as a mismatch instead of passing.
        if (c.bits < 0)
            EXPECT_FALSE(bits.has_value()) << c.text;
        else
            EXPECT_EQ(int(bits.value_or(0xDEAD)), c.bits) << c.text;
    }
}

TEST(DisplayMask, BoxVariablesAreThoseOfTheFieldTables)
{
    // Box n belongs to bit n%8 of byte 174 for n below 8, and of byte 175 from 8 on: box 9 has
    // offset 175 and mask 2.
    for (int n = 0; n < DisplayMask::Bits; ++n) {
        const FieldSpec* f = findField(DisplayMask::boxVar(n));
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(QString::fromUtf8(f->check), QStringLiteral("Check_%1").arg(n));
        EXPECT_EQ(f->offset, n < 8 ? 174 : 175);
        EXPECT_EQ(f->bitMask, 1 << (n % 8));
    }
}
