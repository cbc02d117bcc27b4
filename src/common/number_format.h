#pragma once
// Numbers as the pages and status texts show them: the regional decimal separator
// (QLocale default, which tests set), no group separators, a leading zero, no trailing zeros
// and no separator for a whole number.
#include <QString>
#include <cstdint>

// Nearest whole number, a half to the even neighbour.
std::int64_t roundHalfEven(double value);

// value rounded to at most maxDecimals places, trailing zeros dropped ("98,7", "98", "0,5").
QString formatDecimal(double value, int maxDecimals);
// Exactly `decimals` places, as a "#0.0" style format does.
QString formatFixed(double value, int decimals);
// An integer in converter units shown divided by `divisor` (10, 100, 1000).
QString formatScaled(std::int64_t value, int divisor);

// Parses a number typed in the regional format (the C format too); false when it is none.
bool parseDecimal(const QString& text, double* value);
