/*
 * Turns a typed box text into a scroll value. The text must first parse as an exact decimal in the
 * regional format. The number at its start, read with ".", is then range-checked in shown units.
 * Last, the typed number is scaled by the field's rule, rounded half to even, moved by the offset
 * and checked against Min..Max once more. The message helpers give the German texts that a page
 * shows for a refused entry.
 */
#include "pages/entry_check.h"

#include "pages/exact_decimal.h"

namespace {
// A typed number x stands for x * 10^exponent + offset in scroll units.
std::optional<std::int64_t> check(const QString& text, ScaleRule rule, std::int64_t min,
                                  std::int64_t max, const QLocale& locale)
{
    const std::optional<ExactDecimal> typed = ExactDecimal::parseRegional(text, locale);
    if (!typed)
        return std::nullopt;
    // This test reads the text with "." instead of the regional separator, so under a comma locale
    // "2,35" is read here as 2, while the parse above gives 2.35.
    const ExactDecimal leading = ExactDecimal::leadingNumber(text).shifted(rule.exponent);
    if (leading.compare(min - rule.offset) < 0 || leading.compare(max - rule.offset) > 0)
        return std::nullopt;
    // Example, Tenths (exponent 1) under a comma locale: "2,35" parses to 2.35, is shifted to 23.5
    // and rounds half to even to 24; "2,45" gives 24.5, which rounds to 24 as well.
    const std::optional<std::int64_t> rounded = typed->shifted(rule.exponent).roundedHalfEven();
    if (!rounded)
        return std::nullopt;
    // Both offsets are even, so rounding before or after adding them gives the same value.
    const std::int64_t v = *rounded + rule.offset;
    // The rounded value is tested on its own because it can differ from the leading number tested
    // above when the regional separator is not ".".
    if (v < min || v > max)
        return std::nullopt;
    return v;
}
}

std::optional<int> checkEntry(const QString& text, ScaleKind kind, int min, int max,
                              const QLocale& locale)
{
    const auto v = check(text, scaleRule(kind), min, max, locale);
    // The narrowing cannot lose anything, since v passed the check against int bounds min..max.
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

std::optional<std::int64_t> checkWholeNumberEntry(const QString& text, std::int64_t min,
                                                  std::int64_t max, const QLocale& locale)
{
    return check(text, ScaleRule{}, min, max, locale);
}

QString rangeMessageText(RangeMessage variant)
{
    switch (variant) {
    case RangeMessage::NoBlank:
        return QStringLiteral("Eingabe nicht im gültigen Zahlenbereich!");
    case RangeMessage::EncoderPulses:
        return QStringLiteral("Imp./Umdrehung  ->  Eingabe nicht im gültigen Zahlenbereich!");
    case RangeMessage::Standard:
        break;
    }
    // Standard breaks to here, as does any value outside the enum's three names.
    return QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !");
}

QString rangeMessageTitle() { return QStringLiteral("Falsche Eingabe !"); }
