/*
 * Maps a field-table row to a scale kind and gives each kind its typed-number rule, shown text and
 * stored value. The kind comes from the row's kind, signedLimit, barScale and divisor. The three
 * other functions switch on the kind and must agree case by case. For example, Tenths has exponent
 * 1, shows V / 10 and stores V.
 */
#include "pages/scale_kind.h"

#include <stdexcept>

#include "common/number_format.h"
#include "parameters/field_table.h"

ScaleKind scaleKindOf(const FieldSpec& f)
{
    if (f.kind == FieldKind::Signed) {
        // A signed field keeps its scroll value moved by its limit. With limit 1000, V = 1250
        // shows 250 and stores 250.
        if (f.signedLimit == 1000)
            return ScaleKind::Offset1000;
        if (f.signedLimit == 100)
            return ScaleKind::Offset100;
    } else if (f.kind == FieldKind::Number) {
        // Example: V = 25 shows 25 (cm) and stores 250 (mm). Its rule is the plain one, because
        // typed numbers are in the shown unit.
        if (f.barScale == 10 && f.divisor == 10)
            return ScaleKind::StoredTimesTen;
        // Example: V = 25 shows 250 and stores 250. With rule exponent -1, a typed 255 becomes
        // 25.5 and rounds half to even to 26.
        if (f.barScale == 10 && f.divisor == 1)
            return ScaleKind::TimesTen;
        if (f.barScale == 1) {
            switch (f.divisor) {
            case 1:
                return ScaleKind::Plain;
            case 10:
                return ScaleKind::Tenths;
            case 100:
                return ScaleKind::Hundredths;
            case 1000:
                return ScaleKind::Thousandths;
            default:
                break;
            }
        }
    }
    // Any other combination lands here, for example a bar scale of 100 or a signed limit other
    // than 1000 or 100.
    throw std::logic_error(std::string("no scale kind for ") + varName(f.var));
}

ScaleRule scaleRule(ScaleKind kind)
{
    switch (kind) {
    case ScaleKind::Plain:
    case ScaleKind::StoredTimesTen:
        return {};
    case ScaleKind::Tenths:
        // A typed "1,5" under a comma locale gives V = 15.
        return {.exponent = 1};
    case ScaleKind::Hundredths:
        return {.exponent = 2};
    case ScaleKind::Thousandths:
        return {.exponent = 3};
    case ScaleKind::TimesTen:
        return {.exponent = -1};
    case ScaleKind::Offset1000:
        return {.offset = 1000};
    case ScaleKind::Offset100:
        return {.offset = 100};
    }
    // This is reached only by a value outside the named kinds, which then gets no scaling.
    return {};
}

QString shownText(ScaleKind kind, int v)
{
    switch (kind) {
    case ScaleKind::Plain:
    case ScaleKind::StoredTimesTen:
        return QString::number(v);
    case ScaleKind::Tenths:
        return formatScaled(v, 10);
    case ScaleKind::Hundredths:
        return formatScaled(v, 100);
    case ScaleKind::Thousandths:
        return formatScaled(v, 1000);
    case ScaleKind::TimesTen:
        // V is widened to 64 bits before the multiplication, so times ten cannot overflow int.
        return QString::number(std::int64_t(v) * 10);
    case ScaleKind::Offset1000:
        return QString::number(v - 1000);
    case ScaleKind::Offset100:
        return QString::number(v - 100);
    }
    return {};
}

std::int64_t storedValue(ScaleKind kind, int v)
{
    switch (kind) {
    case ScaleKind::StoredTimesTen:
    case ScaleKind::TimesTen:
        return std::int64_t(v) * 10;
    case ScaleKind::Offset1000:
        return std::int64_t(v) - 1000;
    case ScaleKind::Offset100:
        return std::int64_t(v) - 100;
    // Plain, Tenths, Hundredths and Thousandths store V itself; their divisor affects only the
    // shown text.
    default:
        return v;
    }
}
