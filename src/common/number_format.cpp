#include "common/number_format.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

std::int64_t roundHalfEven(double value)
{
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    return static_cast<std::int64_t>(r);
}

namespace {
struct PlainLocaleCache {
    QLocale source;   // the default locale it was made from
    QLocale plain;
    QString point;
};

PlainLocaleCache& plainCache()
{
    static PlainLocaleCache cache = [] {
        PlainLocaleCache c{QLocale(), QLocale(), QString()};
        c.plain.setNumberOptions(QLocale::OmitGroupSeparator);
        c.point = c.plain.decimalPoint();
        return c;
    }();
    // Formatting runs many times a poll: the copy stays until the default locale changes.
    const QLocale now;
    if (!(now == cache.source)) {
        cache.source = now;
        cache.plain = now;
        cache.plain.setNumberOptions(QLocale::OmitGroupSeparator);
        cache.point = cache.plain.decimalPoint();
    }
    return cache;
}

QString stripZeros(QString s, QChar sep)
{
    if (!s.contains(sep))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(sep))
        s.chop(1);
    return s;
}
}

const QLocale& plainLocale() { return plainCache().plain; }

QChar plainDecimalPoint()
{
    const QString& p = plainCache().point;
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

QString formatFixed(double value, int decimals)
{
    return formatPattern(value, decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                             : QStringLiteral("0"));
}

QString formatDecimal(double value, int maxDecimals)
{
    return stripZeros(formatFixed(value, maxDecimals), plainDecimalPoint());
}

double roundedAsShown(double value, int decimals)
{
    // The text rounds |value|'s shortest decimal D half up: to k + 1 hundredths (for two places)
    // where D >= (2k + 1) / 200. Rounding a decimal to the nearest double keeps order, and
    // (2k + 1) / 200.0 is the double nearest that boundary, so D >= boundary exactly when
    // |value| >= (2k + 1) / 200.0 (equal only when D is the boundary itself, the shortest text
    // of that double, as long as the doubles there are finer than a tenth of the last place).
    // The text read back is the double nearest k / 100, which k / 100.0 is.
    static constexpr double Scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = Scales[std::clamp(decimals, 0, 9)];
    const double a = std::fabs(value);
    if (!std::isfinite(a) || a * scale >= 0x1p48) {
        // Too coarse for the argument above (or no number): the text itself.
        double shown = 0;
        parseDecimal(formatPattern(value, decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                                       : QStringLiteral("0")),
                     &shown);
        return shown;
    }
    double k = std::floor(a * scale);
    while (k > 0 && a < (2 * k - 1) / (2 * scale))
        --k;
    while (a >= (2 * k + 1) / (2 * scale))
        ++k;
    if (k == 0)
        return 0.0;
    return std::signbit(value) ? -(k / scale) : k / scale;
}

QString formatScaled(std::int64_t value, int divisor)
{
    int decimals = 0;
    for (int d = divisor; d > 1; d /= 10)
        ++decimals;
    return formatDecimal(double(value) / divisor, decimals);
}

bool parseDecimal(const QString& text, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = plainLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

namespace {
// The shortest decimal text of a (non-negative) double in fixed notation. Most fit a short
// buffer; the longest (1e308 has 309 whole digits, the smallest subnormal 324 places) go to one
// that holds any double's exact text: 309 whole digits, the point and 1074 places.
std::string shortestFixed(double a)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
    if (res.ec == std::errc())
        return std::string(buf, res.ptr);
    constexpr std::size_t Longest = 2 + std::numeric_limits<double>::max_exponent10 + 1
                                    + std::numeric_limits<double>::digits
                                    - std::numeric_limits<double>::min_exponent;
    std::string text(Longest, '\0');
    res = std::to_chars(text.data(), text.data() + text.size(), a, std::chars_format::fixed);
    text.resize(res.ec == std::errc() ? std::size_t(res.ptr - text.data()) : 0);
    return text;
}

// The digits of |value| rounded half away from zero to `decimals` places, taken from its
// shortest decimal text: {integer digits, fraction digits}.
std::pair<std::string, std::string> roundedDigits(double value, int decimals)
{
    const std::string text = shortestFixed(std::fabs(value));
    const std::size_t dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const bool up = int(frac.size()) > decimals && frac[std::size_t(decimals)] >= '5';
    frac.resize(std::size_t(decimals), '0');
    if (up) {
        std::string digits = whole + frac;
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[std::size_t(i)] == '9')
            digits[std::size_t(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[std::size_t(i)];
        whole = digits.substr(0, digits.size() - frac.size());
        frac = digits.substr(digits.size() - frac.size());
    }
    return {whole, frac};
}
}

QString formatPattern(double value, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const int minInt = int(intPattern.count(QLatin1Char('0')));

    auto [whole, frac] = roundedDigits(value, decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));   // no leading zeros
    if (int(whole.size()) < minInt)
        whole.insert(0, std::size_t(minInt - int(whole.size())), '0');
    const bool zero = whole.find_first_not_of('0') == std::string::npos
                      && frac.find_first_not_of('0') == std::string::npos;
    QString out = QString::fromStdString(whole);
    if (decimals > 0)
        out += plainCache().point + QString::fromStdString(frac);
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

NumberTexts::Entry& NumberTexts::entry(int slot)
{
    // A change of the default locale changes every text.
    if (!(QLocale() == locale_)) {
        locale_ = QLocale();
        entries_.clear();
    }
    if (slot >= int(entries_.size()))
        entries_.resize(std::size_t(slot) + 1);
    return entries_[std::size_t(slot)];
}

const QString& NumberTexts::scaled(int slot, std::int64_t value, int divisor, bool* fresh)
{
    Entry& e = entry(slot);
    const bool same = e.set && e.kind == 's' && e.value == value && e.digits == divisor;
    if (!same)
        e = Entry{true, 's', value, 0, divisor, formatScaled(value, divisor)};
    if (fresh)
        *fresh = !same;
    return e.text;
}

const QString& NumberTexts::fixed(int slot, double value, int decimals, bool* fresh)
{
    Entry& e = entry(slot);
    const bool same = e.set && e.kind == 'f' && e.real == value && e.digits == decimals;
    if (!same)
        e = Entry{true, 'f', 0, value, decimals, formatFixed(value, decimals)};
    if (fresh)
        *fresh = !same;
    return e.text;
}
