#include "common/number_format.h"

#include <QLocale>
#include <cmath>

std::int64_t roundHalfEven(double value)
{
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    return static_cast<std::int64_t>(r);
}

namespace {
QLocale plainLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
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

QString formatFixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::round(value * scale) / scale;  // half away from zero, as a format mask does
    if (r == 0.0)
        r = 0.0;  // no "-0"
    return plainLocale().toString(r, 'f', decimals);
}

QString formatDecimal(double value, int maxDecimals)
{
    const QLocale l = plainLocale();
    return stripZeros(formatFixed(value, maxDecimals), l.decimalPoint().at(0));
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
