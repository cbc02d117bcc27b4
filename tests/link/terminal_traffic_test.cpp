// What the terminal mode shows of received bytes, what its commands send, and the on-screen
// keyboard with its key buffer.
#include <gtest/gtest.h>

#include <set>

#include "link/terminal_keyboard.h"
#include "link/terminal_traffic.h"
#include "support/qt_print.h"

namespace {

// A byte value and the exact text the terminal display appends for it.
struct ShownByte {
    int byte;
    const char* shown;
};

class TerminalDisplay : public ::testing::TestWithParam<ShownByte> {};

TEST_P(TerminalDisplay, ByteAppendsItsText)
{
    const ShownByte c = GetParam();
    EXPECT_EQ(terminalDisplayText(static_cast<unsigned char>(c.byte)), QString::fromLatin1(c.shown))
        << "byte " << c.byte;
}

// LF becomes "<13>" plus a line end. CR, every other byte below 32 and every byte from 128 up show
// as a single space. Bytes 32 to 127 show as a space followed by the character.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalDisplay,
    ::testing::Values(ShownByte{10, "<13>\r\n"}, ShownByte{13, " "}, ShownByte{0, " "},
                      ShownByte{9, " "}, ShownByte{11, " "}, ShownByte{31, " "},
                      ShownByte{32, "  "}, ShownByte{65, " A"}, ShownByte{126, " ~"},
                      ShownByte{127, " \x7f"}, ShownByte{128, " "}, ShownByte{196, " "},
                      ShownByte{255, " "}));

TEST(TerminalDisplayLine, ModemRingLine)
{
    // The per-byte texts are concatenated: "RING\r\n" gives four spaced letters, a space for the
    // CR and "<13>\r\n" for the LF.
    EXPECT_EQ(terminalDisplayText(QByteArray("RING\r\n")), QStringLiteral(" R I N G <13>\r\n"));
    EXPECT_EQ(terminalDisplayText(QByteArray("\r\nCONNECT 19200\r\n")),
              QStringLiteral(" <13>\r\n C O N N E C T   1 9 2 0 0 <13>\r\n"));
    // Empty input yields an empty string rather than any separator.
    EXPECT_EQ(terminalDisplayText(QByteArray()), QString());
}

TEST(ModemCommands, ExactBytes)
{
    EXPECT_EQ(ModemCommand::Answer, QByteArray("ATA\r"));
    EXPECT_EQ(ModemCommand::HangUp, QByteArray("+++ATH\r"));
    EXPECT_EQ(ModemCommand::Configure, QByteArray("AT&FX1S0=0\\C0&C0&D0&W0&Y0\r"));
    EXPECT_EQ(ModemCommand::Configure.size(), 26);   // one backslash, one CR
    EXPECT_EQ(ModemCommand::Attention, QByteArray("AT\r"));
}

TEST(TerminalLine, Windows1252AndCarriageReturn)
{
    // terminalLine always appends a CR, so an empty line sends the CR alone. Each of the four
    // accented or currency characters becomes one byte.
    EXPECT_EQ(terminalLine(QString()), QByteArray("\r"));
    EXPECT_EQ(terminalLine(QStringLiteral("ATDT 0711")), QByteArray("ATDT 0711\r"));
    EXPECT_EQ(terminalLine(QStringLiteral("ÄÖÜ€")), QByteArray("\xC4\xD6\xDC\x80\r"));
}

// The keyboard as laid out: rows of (button number, caption) left to right.
struct KeyRow {
    // numberBlock selects the numeric pad; row and the order of keys give the expected placement.
    bool numberBlock;
    int row;
    std::vector<std::pair<int, const char*>> keys;
};

TEST(TerminalKeyboard, LayoutAsDrawn)
{
    const std::vector<KeyRow> rows{
        {false, 0, {{2, "@"}, {35, "!"}, {37, "$"}, {38, "%"}, {39, "&"}, {40, "\\"}, {34, ":"},
                    {33, ","}, {25, "="}, {55, "?"}, {56, "Clear"}}},
        {false, 1, {{1, "Q"}, {3, "W"}, {4, "E"}, {5, "R"}, {6, "T"}, {7, "Z"}, {8, "U"},
                    {9, "I"}, {10, "O"}, {11, "P"}, {12, "Ü"}, {54, "Enter"}}},
        {false, 2, {{14, "A"}, {15, "S"}, {16, "D"}, {17, "F"}, {18, "G"}, {19, "H"}, {20, "J"},
                    {21, "K"}, {22, "L"}, {23, "Ö"}, {24, "Ä"}}},
        {false, 3, {{26, "Y"}, {27, "X"}, {28, "C"}, {29, "V"}, {30, "B"}, {31, "N"}, {32, "M"},
                    {41, "+"}, {42, "-"}, {13, "*"}, {43, "/"}}},
        {false, 4, {{53, "Leer"}}},
        {true, 0, {{36, "7"}, {44, "8"}, {45, "9"}}},
        {true, 1, {{46, "4"}, {47, "5"}, {48, "6"}}},
        {true, 2, {{49, "1"}, {50, "2"}, {51, "3"}}},
        {true, 3, {{52, "0"}}},
    };
    std::set<int> seen;
    for (const KeyRow& r : rows) {
        // Columns must rise strictly from left to right within a row, starting from -1 for the
        // first key.
        int lastColumn = -1;
        for (const auto& [number, caption] : r.keys) {
            const TerminalKey* k = terminalKey(number);
            ASSERT_NE(k, nullptr) << number;
            EXPECT_EQ(QString::fromUtf16(k->caption), QString::fromUtf8(caption)) << number;
            EXPECT_EQ(k->numberBlock, r.numberBlock) << number;
            EXPECT_EQ(k->row, r.row) << number;
            EXPECT_GT(k->column, lastColumn) << number;
            lastColumn = k->column;
            seen.insert(number);
        }
    }
    // 56 distinct numbers whose smallest is 1 and largest is 56 cover every key from 1 to 56
    // exactly once.
    EXPECT_EQ(seen.size(), 56u);
    EXPECT_EQ(terminalKeys().size(), 56u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 56);
}

TEST(TerminalKeyBuffer, KeysAppendAndEnterSends)
{
    TerminalKeyBuffer b;
    b.reset();
    // Key 2 enters "AT" and key 53 a space, giving "ATDT01 Ü".
    for (int n : {2, 16, 6, 52, 49, 53, 12})   // @ D T 0 1 Leer Ü
        EXPECT_FALSE(b.press(n).send);
    EXPECT_EQ(b.inputText(), QStringLiteral("ATDT01 Ü"));
    EXPECT_EQ(b.keyBuffer(), b.inputText());

    const auto r = b.press(54);
    ASSERT_TRUE(r.send);
    EXPECT_EQ(*r.send, QStringLiteral("ATDT01 Ü"));
    EXPECT_TRUE(b.keyBuffer().isEmpty());
    // Enter empties the key buffer, but the box keeps the sent line until the next key.
    EXPECT_EQ(b.inputText(), QStringLiteral("ATDT01 Ü"));   // kept until the next key

    // The next key starts a fresh buffer and the box shows only that.
    b.press(36);   // "7": the box shows only the fresh buffer
    EXPECT_EQ(b.inputText(), QStringLiteral("7"));
}

TEST(TerminalKeyBuffer, EnterOnEmptyLineSendsNothingButTheReturn)
{
    TerminalKeyBuffer b;
    const auto r = b.press(54);
    ASSERT_TRUE(r.send);
    EXPECT_TRUE(r.send->isEmpty());
    EXPECT_EQ(terminalLine(*r.send), QByteArray("\r"));
}

TEST(TerminalKeyBuffer, TypedTextIsReplacedByTheKeyBuffer)
{
    TerminalKeyBuffer b;
    b.press(14);                              // A
    // Text typed into the box is what Enter sends, even though the key buffer held "A".
    b.setInputText(QStringLiteral("ATZ"));    // typed into the box
    EXPECT_EQ(*b.press(54).send, QStringLiteral("ATZ"));   // Enter sends what the box holds
    b.setInputText(QStringLiteral("HELLO"));
    // The next on-screen key replaces the typed text with the key buffer.
    b.press(15);                              // S
    EXPECT_EQ(b.inputText(), QStringLiteral("S"));
}

TEST(TerminalKeyBuffer, ClearEmptiesBufferLineAndMonitor)
{
    TerminalKeyBuffer b;
    b.press(2);
    const auto r = b.press(56);
    EXPECT_TRUE(r.clearMonitor);
    EXPECT_FALSE(r.send);
    EXPECT_TRUE(b.keyBuffer().isEmpty());
    EXPECT_TRUE(b.inputText().isEmpty());
    // An unknown key number changes nothing and sends nothing.
    EXPECT_FALSE(b.press(99).send);   // no such key
}

TEST(TerminalKeyBuffer, HangUpShowsItsCommandAndKeepsTheBuffer)
{
    TerminalKeyBuffer b;
    b.press(2);
    // showHangUp puts the hang-up command in the box but leaves the key buffer, so the next key
    // shows "AT" plus that key.
    b.showHangUp();
    EXPECT_EQ(b.inputText(), QStringLiteral("+++ATH"));
    EXPECT_EQ(b.keyBuffer(), QStringLiteral("AT"));
    b.press(14);
    EXPECT_EQ(b.inputText(), QStringLiteral("ATA"));
}

}  // namespace
