#pragma once
// Typed numbers as exact decimals, so that scaling by powers of ten, range tests and rounding
// half to even act on the digits the technician typed ("1,015" x 100 rounds to 102, which a
// binary double would make 101).
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class ExactDecimal {
public:
    ExactDecimal() = default;
    static ExactDecimal fromInteger(std::int64_t n);

    // A number in the regional format: blanks around it, an optional sign, digits with at most
    // one regional decimal separator (digits on at least one side). No group separators, no
    // exponent. Nothing else is a number.
    static std::optional<ExactDecimal> parseRegional(const QString& text,
                                                     const QLocale& locale = QLocale());
    // The number at the start of a text, read with "." as the decimal point: leading blanks
    // skipped, an optional sign, digits and one point; 0 when the text begins with no number.
    static ExactDecimal leadingNumber(const QString& text);

    // This number times 10^k.
    ExactDecimal shifted(int k) const;
    // The nearest whole number, a half to the even neighbour; nothing when it does not fit 64
    // bits.
    std::optional<std::int64_t> roundedHalfEven() const;
    // -1, 0, 1 as this number is below, equal to or above n.
    int compare(std::int64_t n) const;

    bool isZero() const { return digits_.empty(); }
    bool negative() const { return negative_ && !isZero(); }

private:
    static ExactDecimal fromParts(bool negative, const std::string& whole,
                                  const std::string& fraction);
    // |value| = digits_ x 10^exponent_; digits_ has no leading or trailing zeros ("" is 0).
    void normalise();
    int order() const { return int(digits_.size()) + exponent_; }
    static int compareMagnitude(const ExactDecimal& a, const ExactDecimal& b);

    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;
};
