/*
 * Exact decimal numbers held as a sign, a digit string and a power-of-ten exponent. They are kept
 * normalised: zero is the empty string, and no digit string has leading or trailing zeros. Both
 * parsers collect whole and fraction digits and pass them to fromParts. shifted moves only the
 * exponent. compare looks first at order (digit count plus exponent) and then at the digits.
 * roundedHalfEven splits the digits at the decimal point before it rounds.
 */
#include "pages/exact_decimal.h"

#include <algorithm>

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}

ExactDecimal ExactDecimal::fromParts(bool negative, const std::string& whole,
                                     const std::string& fraction)
{
    ExactDecimal d;
    d.negative_ = negative;
    d.digits_ = whole + fraction;
    // The fraction digits set a negative exponent: whole "12" and fraction "50" give "1250" x
    // 10^-2, which normalise turns into "125" x 10^-1.
    d.exponent_ = -int(fraction.size());
    d.normalise();
    return d;
}

ExactDecimal ExactDecimal::fromInteger(std::int64_t n)
{
    ExactDecimal d;
    d.negative_ = n < 0;
    // The magnitude as digits (n = INT64_MIN included).
    std::uint64_t m = n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
    d.digits_ = std::to_string(m);
    d.normalise();
    return d;
}

void ExactDecimal::normalise()
{
    const std::size_t first = digits_.find_first_not_of('0');
    if (first == std::string::npos) {
        digits_.clear();
        exponent_ = 0;
        // Zero carries no sign, so "-0" and "0" compare equal and round to 0.
        negative_ = false;
        return;
    }
    digits_.erase(0, first);
    const std::size_t last = digits_.find_last_not_of('0');
    // Trailing zeros go into the exponent: "1200" x 10^0 becomes "12" x 10^2.
    exponent_ += int(digits_.size() - 1 - last);
    digits_.erase(last + 1);
}

ExactDecimal ExactDecimal::leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    // Only the ASCII signs are taken here, not the locale's.
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    std::string whole;
    std::string fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            (point ? fraction : whole) += char(c.unicode());
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return fromParts(negative, whole, fraction);
}

std::optional<ExactDecimal> ExactDecimal::parseRegional(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    const QString separator = locale.decimalPoint();
    qsizetype i = 0;
    bool negative = false;
    // Either the locale's minus or an ASCII '-' marks a negative number, and i skips past
    // whichever one matched.
    if (t.startsWith(locale.negativeSign()) || t.startsWith(QLatin1Char('-'))) {
        negative = true;
        i = t.startsWith(locale.negativeSign()) ? locale.negativeSign().size() : 1;
    } else if (t.startsWith(locale.positiveSign()) || t.startsWith(QLatin1Char('+'))) {
        i = t.startsWith(locale.positiveSign()) ? locale.positiveSign().size() : 1;
    }
    std::string whole;
    std::string fraction;
    bool point = false;
    while (i < t.size()) {
        if (isDigit(t.at(i))) {
            (point ? fraction : whole) += char(t.at(i).unicode());
            ++i;
        } else if (!point && QStringView(t).mid(i).startsWith(separator)) {
            point = true;
            i += separator.size();
        } else {
            // Any other character rejects the whole text, including a group separator, a second
            // separator or an inner blank.
            return std::nullopt;
        }
    }
    // An empty text, a lone sign or a lone separator is no number. "5," and ",5" are numbers.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    return fromParts(negative, whole, fraction);
}

ExactDecimal ExactDecimal::shifted(int k) const
{
    ExactDecimal d = *this;
    // Zero keeps exponent 0, so it stays in its normalised form.
    if (!d.isZero())
        d.exponent_ += k;
    return d;
}

int ExactDecimal::compareMagnitude(const ExactDecimal& a, const ExactDecimal& b)
{
    // A zero magnitude lies below every nonzero one.
    if (a.isZero() || b.isZero())
        return a.isZero() ? (b.isZero() ? 0 : -1) : 1;
    // Order is the place of the leading digit: 123 has order 3, and 0.05 ("5" x 10^-2) has order
    // -1. The leading digit is never 0, so a higher order always means a larger magnitude.
    if (a.order() != b.order())
        return a.order() < b.order() ? -1 : 1;
    const std::size_t n = std::max(a.digits_.size(), b.digits_.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The shorter digit string is padded with zeros, so "12" and "125" of the same order
        // compare digit by digit.
        const char x = i < a.digits_.size() ? a.digits_[i] : '0';
        const char y = i < b.digits_.size() ? b.digits_[i] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int ExactDecimal::compare(std::int64_t n) const
{
    const ExactDecimal other = fromInteger(n);
    // Zero is never negative, so different signs settle the comparison.
    if (negative() != other.negative())
        return negative() ? -1 : 1;
    const int m = compareMagnitude(*this, other);
    return negative() ? -m : m;
}

std::optional<std::int64_t> ExactDecimal::roundedHalfEven() const
{
    if (isZero())
        return 0;
    // An order of at most 18 keeps the whole part below 10^18, so m plus the rounding step cannot
    // overflow 64 bits.
    if (order() > 18)
        return std::nullopt;
    // Whole digits and the fraction that is dropped.
    std::string whole;
    std::string fraction;
    // There are three cases: a whole number, a number with digits on both sides of the point, and
    // a pure fraction. For 0.05 (order -1) the fraction becomes "05", which lies below a half and
    // rounds to 0.
    if (exponent_ >= 0) {
        whole = digits_ + std::string(std::size_t(exponent_), '0');
    } else if (order() > 0) {
        whole = digits_.substr(0, std::size_t(order()));
        fraction = digits_.substr(std::size_t(order()));
    } else {
        fraction = std::string(std::size_t(-order()), '0') + digits_;
    }
    std::int64_t m = 0;
    for (char c : whole)
        m = m * 10 + (c - '0');
    if (!fraction.empty()) {
        // Examples: 101.5 has whole part "101" and fraction "5", an exact half with odd m, so it
        // rounds to 102. 102.5 stays 102. 1.51 lies above a half and rounds to 2.
        const bool moreThanHalf = fraction[0] > '5'
            || (fraction[0] == '5' && fraction.find_first_not_of('0', 1) != std::string::npos);
        const bool half = fraction[0] == '5' && !moreThanHalf;
        if (moreThanHalf || (half && m % 2 != 0))
            ++m;
    }
    // Rounding acts on the magnitude and the sign is put back afterwards, so -2.5 gives -2 and
    // -3.5 gives -4.
    return negative_ ? -m : m;
}
