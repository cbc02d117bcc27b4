/*
 * Table tests for the text-field rules: the password rule built from a default password, the
 * serial-number rule, the per-character helpers, trailing-blank removal, and reading the
 * configured default from a string or the environment. The tables pin down one scheme. Each
 * character is ASCII upper-cased. Anything outside 0-9 and A-Z is replaced in place. The result is
 * cut to the field length and padded to it. The password rule fills a replaced or missing position
 * with the default's character at that position, and the serial rule fills it with "_".
 */
#include <QtGlobal>
#include <gtest/gtest.h>

#include "mainwindow/password_settings.h"
#include "common/text_field_rules.h"

namespace {
// One row: the raw entry and the exact expected output; the same pair type serves the normaliser,
// withoutTrailingBlanks and defaultPasswordFrom.
struct Case {
    QString entered;
    QString expected;
};
}

TEST(PasswordNormaliser, BuiltInDefault)
{
    const TextFieldRule rule = TextFieldRules::password(QStringLiteral("QQQQ"));
    const Case cases[] = {
        {"", "QQQQ"},                       // empty entry: the default password
        {"ab", "ABQQ"},                     // upper case, padded with the fill letter
        {"Zz9a", "ZZ9A"},
        {"a-b", "AQBQ"},                    // hyphen replaced in place
        {QStringLiteral("äb12"), "QB12"},   // umlaut replaced, not upper-cased to Ä
        {QStringLiteral("ß"), "QQQQ"},      // no "SS": upper case is ASCII-only
        {QStringLiteral("aßb"), "AQBQ"},
        {"12 4", "12Q4"},                   // blank replaced
        {"abcdef", "ABCD"},                 // never longer than the field
        {QStringLiteral("a\U0001F600b"), "AQBQ"},  // a character outside the BMP counts once
        {"    ", "QQQQ"},
        {"0000", "0000"},
        {"/:@[", "QQQQ"},                   // neighbours of the allowed ranges
        {"`{", "QQQQ"},
    };
    // Each row is streamed into the failure message, so a failing row names its own input.
    for (const Case& c : cases)
        EXPECT_EQ(normaliseTextField(c.entered, rule), c.expected) << c.entered.toStdString();
}

TEST(PasswordNormaliser, ConfiguredDefaultFillsByPosition)
{
    // With "XY12" the fill is positional: "-b-" gives X, then B, then '1' for the second hyphen,
    // then '2' for the missing fourth position, so "XB12".
    const TextFieldRule rule = TextFieldRules::password(QStringLiteral("XY12"));
    const Case cases[] = {{"", "XY12"}, {"a", "AY12"}, {"a-", "AY12"}, {"-b-", "XB12"},
                          {"zzzz", "ZZZZ"}};
    for (const Case& c : cases)
        EXPECT_EQ(normaliseTextField(c.entered, rule), c.expected) << c.entered.toStdString();
}

TEST(SerialNumberNormaliser, Table)
{
    // Eight characters, filled with "_"; for example "12 ab" becomes "12_AB___", because the blank
    // is replaced and three more positions are padded.
    const TextFieldRule rule = TextFieldRules::serialNumber();
    const Case cases[] = {
        {"", "________"},
        {"12ab", "12AB____"},               // padded with blanks, which become "_"
        {"12 ab", "12_AB___"},
        {QStringLiteral("Straße12"), "STRA_E12"},
        {QStringLiteral("Müller"), "M_LLER__"},
        {"abcdefghij", "ABCDEFGH"},
        {"1234567_", "1234567_"},           // already normalised: unchanged
        {"a.b,c;d!", "A_B_C_D_"},
        {"AbCdEfGh", "ABCDEFGH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normaliseTextField(c.entered, rule), c.expected) << c.entered.toStdString();
}

// A normalised serial holds only digits, capitals and "_", and "_" is replaced by "_" itself, so a
// second pass must return the same text.
TEST(SerialNumberNormaliser, NormalisingTwiceChangesNothing)
{
    const TextFieldRule rule = TextFieldRules::serialNumber();
    for (const QString& s : {QString(), QStringLiteral("12 ab"), QStringLiteral("Straße12")}) {
        const QString once = normaliseTextField(s, rule);
        EXPECT_EQ(normaliseTextField(once, rule), once);
    }
}

TEST(TextFieldCharacters, AllowedRangesAndAsciiUpperCase)
{
    // A code point, whether the field rules allow it, and its expected upper-case form; only a-z
    // change, and ß, ä and ÿ stay as they are because the upper-casing is ASCII-only.
    struct C { char32_t c; bool allowed; char32_t upper; };
    const C cases[] = {{U'/', false, U'/'}, {U'0', true, U'0'}, {U'9', true, U'9'},
                       {U':', false, U':'}, {U'@', false, U'@'}, {U'A', true, U'A'},
                       {U'Z', true, U'Z'}, {U'[', false, U'['}, {U'`', false, U'`'},
                       {U'a', true, U'A'}, {U'z', true, U'Z'}, {U'{', false, U'{'},
                       {U'ß', false, U'ß'}, {U'ä', false, U'ä'}, {U'ÿ', false, U'ÿ'}};
    for (const C& c : cases) {
        EXPECT_EQ(isFieldCharacter(c.c), c.allowed) << unsigned(c.c);
        EXPECT_EQ(asciiUpper(c.c), c.upper) << unsigned(c.c);
    }
}

TEST(TextFieldCharacters, TrailingBlanksOnly)
{
    // Only trailing spaces are removed: a leading blank, an inner blank and a trailing tab are all
    // kept, and an all-blank entry becomes empty.
    const Case cases[] = {{"1234    ", "1234"}, {" 12 ", " 12"}, {"12\t", "12\t"},
                          {"", ""}, {"        ", ""}, {"AB CD   ", "AB CD"}};
    for (const Case& c : cases)
        EXPECT_EQ(withoutTrailingBlanks(c.entered), c.expected) << c.entered.toStdString();
}

TEST(PasswordDefaultSetting, ConfiguredValues)
{
    // The configured value is trimmed at both ends and upper-cased; anything that is not then
    // exactly four allowed characters falls back to "QQQQ", such as "AB1", "ABCDE", "AB-1" or
    // "ÄBCD".
    const Case cases[] = {{"", "QQQQ"},      {"abcd", "ABCD"}, {" ZZZZ ", "ZZZZ"},
                          {"AB1", "QQQQ"},   {"ABCDE", "QQQQ"}, {"AB-1", "QQQQ"},
                          {QStringLiteral("ÄBCD"), "QQQQ"}, {"1234", "1234"}};
    for (const Case& c : cases)
        EXPECT_EQ(defaultPasswordFrom(c.entered), c.expected) << c.entered.toStdString();
}

TEST(PasswordDefaultSetting, ReadFromTheEnvironment)
{
    // qgetenv cannot tell an unset variable from an empty one, so both the value and whether it is
    // set are saved for the restore at the end.
    const QByteArray saved = qgetenv(PasswordDefaultVariable);
    const bool wasSet = qEnvironmentVariableIsSet(PasswordDefaultVariable);

    qunsetenv(PasswordDefaultVariable);
    EXPECT_EQ(configuredDefaultPassword(), QStringLiteral("QQQQ"));
    qputenv(PasswordDefaultVariable, "zx12");
    EXPECT_EQ(configuredDefaultPassword(), QStringLiteral("ZX12"));
    // "no" has only two characters, so it is refused and the built-in default comes back.
    qputenv(PasswordDefaultVariable, "no");
    EXPECT_EQ(configuredDefaultPassword(), QStringLiteral("QQQQ"));

    // Restoring the earlier state keeps this test from changing the environment that later tests
    // read.
    if (wasSet)
        qputenv(PasswordDefaultVariable, saved);
    else
        qunsetenv(PasswordDefaultVariable);
}
