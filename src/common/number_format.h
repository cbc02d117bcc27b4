#pragma once
// Numbers as the pages and status texts show them: the regional decimal separator
// (QLocale default, which tests set), no group separators, a leading zero, no trailing zeros
// and no separator for a whole number.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <vector>

// Nearest whole number, a half to the even neighbour.
std::int64_t roundHalfEven(double value);

// value rounded to at most maxDecimals places, trailing zeros dropped ("98,7", "98", "0,5").
QString formatDecimal(double value, int maxDecimals);
// Exactly `decimals` places, as a "0.0" style pattern does (see formatPattern).
QString formatFixed(double value, int decimals);
// A number in a display pattern as the print-outs, tables and read-outs use them: "0", "0.00",
// "#0.0", "0000", "#.00". The digits after the point are the pattern's; the digits before it are
// at least the pattern's "0"s (zero-padded; "#" alone shows no leading zero). It is rounded half
// away from zero on its shortest decimal text, so 1.125 in "0.00" is "1.13" and 1.005 is
// "1.01". Regional decimal separator, no group separator, never "-0".
QString formatPattern(double value, const QString& pattern);
// The number formatPattern's text of value with `decimals` places (0 .. 9) reads back as, found
// without the text: rounded half away from zero on value's shortest decimal text, never -0.
double roundedAsShown(double value, int decimals);
// An integer in converter units shown divided by `divisor` (10, 100, 1000).
QString formatScaled(std::int64_t value, int divisor);

// The default locale without group separators, and its decimal point; kept until the default
// locale changes.
const QLocale& plainLocale();
QChar plainDecimalPoint();

// Parses a number typed in the regional format (the C format too); false when it is none.
bool parseDecimal(const QString& text, double* value);


// The texts of numbers that a display writes over and over, by the caller's slot: a slot whose
// value, format and default locale are those of its last call gives back its last text without
// formatting again. `fresh` says whether the text was formatted now.
class NumberTexts {
public:
    const QString& scaled(int slot, std::int64_t value, int divisor, bool* fresh = nullptr);
    const QString& fixed(int slot, double value, int decimals, bool* fresh = nullptr);

private:
    struct Entry {
        bool set = false;
        char kind = 0;
        std::int64_t value = 0;
        double real = 0;
        int digits = 0;
        QString text;
    };
    Entry& entry(int slot);

    std::vector<Entry> entries_;
    QLocale locale_;
};
