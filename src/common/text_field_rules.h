#pragma once
// Normalising the fixed-length text fields that pages edit (password, serial number): what a
// box holds after the technician leaves it. Pure functions over a small rule table.
#include <QString>

// A fixed-length text field: `length` characters, each one a digit or an ASCII letter. Any
// character that is missing (short or empty entry) or not allowed is replaced by the filler's
// character at the same position, so `filler` also is the text of an empty entry.
struct TextFieldRule {
    int length = 0;
    QString filler;  // exactly `length` allowed characters
};

namespace TextFieldRules {

// The built-in password an empty entry gives, and whose letters pad and replace.
inline const QString BuiltInDefaultPassword = QStringLiteral("QQQQ");
constexpr int PasswordLength = 4;
constexpr int SerialNumberLength = 8;

// The password: upper case, padded and repaired from the default password (normally "QQQQ").
TextFieldRule password(const QString& defaultPassword);
// The serial number: upper case; blanks, missing and other characters become "_".
TextFieldRule serialNumber();

}

// Allowed characters: 0-9, A-Z, a-z (ASCII only; umlauts, ß and punctuation are not).
bool isFieldCharacter(char32_t c);
// ASCII upper case only: a-z become A-Z, every other character stays as it is ("ß" too).
char32_t asciiUpper(char32_t c);

// Applies the rule: ASCII upper case, cut to the length, padded and repaired from the filler.
// Characters are code points, so a character outside the BMP counts once.
QString normaliseTextField(const QString& entered, const TextFieldRule& rule);

// The text without its trailing blanks (0x20 only), as the serial-number box shows a stored
// serial number.
QString withoutTrailingBlanks(const QString& text);
