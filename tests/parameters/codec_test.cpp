/*
 * Checks the parameter image's check byte and the ByteCodec conversions between numbers or texts
 * and the 512-byte image. Number fields are little-endian and one, two or four bytes wide, while
 * texts fill an inclusive byte range padded with spaces or cut. A failure reaches the reporter as
 * one box whose text has three CRLF-separated parts, starting with the operation name and an error
 * number. Reads carry the title "Modul Parameter aktualisieren" and writes "Modul Parameter
 * übernehmen"; reaching past the image reports 9, and overflows report 6.
 */
#include <gtest/gtest.h>

#include "common/reporting.h"
#include "parameters/byte_codec.h"
#include "parameters/parameter_image.h"
#include "support/recording_reporter.h"

namespace {
struct CodecFixture : ::testing::Test {
    ParameterImage img;
    RecordingReporter rep;
    ByteCodec codec{img, rep};

    // Requires exactly one recorded box, so every earlier call in the test must have stayed
    // silent. The third part of the text is not checked.
    void expectError(int number, const char* op, const char* title)
    {
        ASSERT_EQ(rep.boxes.size(), 1);
        const QStringList parts = rep.boxes[0].text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0], QString::fromUtf8(op));
        EXPECT_EQ(parts[1], QString::number(number));
        EXPECT_EQ(rep.boxes[0].title, QString::fromUtf8(title));
    }
};
}

TEST(ParameterImageTest, CheckByteMakesTheSumZero)
{
    ParameterImage zeros;
    zeros.setCheckByte();
    EXPECT_EQ(zeros.at(4), 0);
    EXPECT_TRUE(zeros.sumValid());

    // Other bytes adding up to 0x1234: the check byte is 0xCC, the whole image 0x1300.
    ParameterImage img;
    int remaining = 0x1234;
    // Fills the bytes other than 4 with 255 each until 0x1234 is used up: eighteen bytes of 255
    // and one of 70.
    for (int i = 0; i < 512 && remaining > 0; ++i) {
        if (i == 4)
            continue;
        const int b = std::min(remaining, 255);
        img.set(i, std::uint8_t(b));
        remaining -= b;
    }
    img.set(4, 0x77);  // whatever it held before is ignored
    img.setCheckByte();
    // Only the low byte 0x34 counts, so the check byte is 0x100 - 0x34 = 0xCC.
    EXPECT_EQ(img.at(4), 0xCC);
    EXPECT_TRUE(img.sumValid());
    // Byte 100 is still zero, so raising it by one leaves the sum at 1 mod 256.
    img.set(100, std::uint8_t(img.at(100) + 1));
    EXPECT_FALSE(img.sumValid());
    EXPECT_EQ(img.sumMod256(), 1);
}

TEST_F(CodecFixture, ReadsFieldsOfEachWidth)
{
    img.set(92, 0x10);
    img.set(93, 0x27);
    struct Case { int index, width; std::int64_t expected; };
    // 0x10 low and 0x27 high read as 0x2710 = 10000 at width 2, and also at width 4 since bytes 94
    // and 95 are zero. Widths 3 and 0 read 0 without a message.
    const Case cases[] = {
        {92, 1, 0x10}, {92, 2, 10000}, {92, 4, 10000}, {16, 3, 0}, {16, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codec.CnvByte2Par(c.index, c.width), c.expected) << c.index << "/" << c.width;
    EXPECT_TRUE(rep.boxes.isEmpty());
}

TEST_F(CodecFixture, FourByteFieldsAreUnsigned32Bit)
{
    img.set(92, 0x10);
    img.set(93, 0x27);
    img.set(95, 0x80);
    // The top bit set in byte 95 gives 2147483648 + 10000, not a negative number.
    EXPECT_EQ(codec.CnvByte2Par(92, 4), 0x80000000LL + 10000);
    img.set(92, 0xFF); img.set(93, 0xFF); img.set(94, 0xFF); img.set(95, 0xFF);
    EXPECT_EQ(codec.CnvByte2Par(92, 4), 4294967295LL);
    EXPECT_TRUE(rep.boxes.isEmpty());
}

TEST_F(CodecFixture, ReadPastTheImageIsIndexError)
{
    img.set(511, 9);
    // Byte 511 holds 9, yet a read that reaches byte 512 yields 0 rather than a partial value.
    EXPECT_EQ(codec.CnvByte2Par(511, 2), 0);
    expectError(9, "CnvByte2Par", "Modul Parameter aktualisieren");
}

TEST_F(CodecFixture, WritesFieldsLittleEndian)
{
    struct Case { std::int64_t value; int index, width; int lo, hi; };
    // Each row first sets two bytes to 0xAA so an untouched byte shows. At width 1, 300 - 256
    // gives 44 and -1 gives 255.
    const Case cases[] = {
        {65531, 70, 2, 0xFB, 0xFF},  // a stored -5
        {300, 10, 1, 44, 0xAA},      // width 1 keeps the low 8 bits
        {-1, 10, 1, 255, 0xAA},
        {0x1234, 20, 2, 0x34, 0x12},
        {77, 30, 3, 0xAA, 0xAA},     // other widths write nothing
    };
    for (const Case& c : cases) {
        img.set(c.index, 0xAA);
        img.set(c.index + 1, 0xAA);
        codec.CnvPar2Byte(c.value, c.index, c.width);
        EXPECT_EQ(img.at(c.index), c.lo) << c.value;
        EXPECT_EQ(img.at(c.index + 1), c.hi) << c.value;
    }
    EXPECT_TRUE(rep.boxes.isEmpty());
}

TEST_F(CodecFixture, TwoByteOverflowKeepsTheHighByte)
{
    img.set(41, 0x5A);
    // 70000 is 0x11170: its low byte 0x70 is written, the high byte keeps 0x5A, and error 6 is
    // raised.
    codec.CnvPar2Byte(70000, 40, 2);
    EXPECT_EQ(img.at(40), 0x70);
    EXPECT_EQ(img.at(41), 0x5A);
    expectError(6, "CnvPar2Byte", "Modul Parameter übernehmen");
}

TEST_F(CodecFixture, NegativeTwoByteValueIsOverflow)
{
    // Unlike 65531, which is in range, -5 is refused at width 2 as an overflow.
    codec.CnvPar2Byte(-5, 40, 2);
    expectError(6, "CnvPar2Byte", "Modul Parameter übernehmen");
}

TEST_F(CodecFixture, WriteAtTheLastByteWritesTheLowByteThenFails)
{
    // Byte 511 receives 0x02 before byte 512 fails, so a partial write is left behind.
    codec.CnvPar2Byte(0x0102, 511, 2);
    EXPECT_EQ(img.at(511), 0x02);
    expectError(9, "CnvPar2Byte", "Modul Parameter übernehmen");
}

TEST_F(CodecFixture, TextsArePaddedAndCut)
{
    // 212-219 is eight bytes inclusive, so "1234" gains four spaces. 224-239 cuts twenty letters
    // to sixteen and leaves byte 240 alone.
    codec.CnvPar2String(QStringLiteral("1234"), 212, 219);
    EXPECT_EQ(codec.CnvByte2String(212, 219), QStringLiteral("1234    "));
    codec.CnvPar2String(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 224, 239);
    EXPECT_EQ(codec.CnvByte2String(224, 239), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(img.at(240), 0);
    codec.CnvPar2String(QStringLiteral("Wartung: 9.9.99 "), 224, 239);
    EXPECT_EQ(codec.CnvByte2String(224, 239), QStringLiteral("Wartung: 9.9.99 "));
    codec.CnvPar2String(QStringLiteral("Ü€"), 300, 301);  // the code page, not UTF-8
    EXPECT_EQ(img.at(300), 0xDC);
    EXPECT_EQ(img.at(301), 0x80);
    EXPECT_TRUE(rep.boxes.isEmpty());
}

TEST_F(CodecFixture, ZeroBytesReadAsCodeZeroCharacters)
{
    const QString t = codec.CnvByte2String(224, 239);
    ASSERT_EQ(t.size(), 16);
    // Zero bytes are not trimmed: sixteen code-0 characters come back. An end before the start
    // gives an empty string.
    EXPECT_EQ(t, QString(16, QChar(0)));
    EXPECT_EQ(codec.CnvByte2String(5, 4), QString());
}

TEST_F(CodecFixture, TextPastTheImage)
{
    // Reading 505-515 returns nothing, but writing 508-515 stores "ABCD" in 508-511 before it
    // fails.
    EXPECT_EQ(codec.CnvByte2String(505, 515), QString());
    expectError(9, "CnvByte2String", "Modul Parameter aktualisieren");
    rep.boxes.clear();
    codec.CnvPar2String(QStringLiteral("ABCDEFGH"), 508, 515);
    EXPECT_EQ(img.at(508), 'A');
    EXPECT_EQ(img.at(511), 'D');
    expectError(9, "CnvPar2String", "Modul Parameter übernehmen");
}

TEST_F(CodecFixture, ShiftRight)
{
    EXPECT_EQ(codec.ShiftRight(65535, 8), 255);
    // 5 shifted by 31 is refused with error 6. Only that call raises a box, since expectError
    // demands exactly one.
    EXPECT_EQ(codec.ShiftRight(-300, 8), -1);  // truncated toward zero
    EXPECT_EQ(codec.ShiftRight(5, 31), 0);
    expectError(6, "ShiftRight", "Modul Parameter übernehmen");
}
