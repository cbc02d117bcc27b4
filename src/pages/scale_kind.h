#pragma once
// How a value pair turns its scroll-bar value V into the text it shows and the value it stores,
// and a typed number back into V. The kind of a field follows from its field-table row (bar
// scale, box divisor, sign offset); no page restates it.
#include <QString>
#include <cstdint>

struct FieldSpec;

enum class ScaleKind : std::uint8_t {
    Plain,           // shows V, stores V
    StoredTimesTen,  // shows V (cm), stores V x 10 (mm)
    Tenths,          // shows V / 10, stores V
    Hundredths,      // shows V / 100, stores V
    Thousandths,     // shows V / 1000, stores V
    TimesTen,        // shows V x 10, stores V x 10
    Offset1000,      // shows V - 1000, stores V - 1000 (signed)
    Offset100,       // shows V - 100, stores V - 100 (signed)
};

// The kind a field-table row describes; throws std::logic_error for a row no kind fits.
ScaleKind scaleKindOf(const FieldSpec& field);

// A typed number x (in shown units) stands for V = x * 10^exponent + offset.
struct ScaleRule {
    int exponent = 0;
    int offset = 0;
};
ScaleRule scaleRule(ScaleKind kind);

// The box text for scroll value V: whole numbers plain, fractions in the regional decimal
// form, shortest, never a group separator.
QString shownText(ScaleKind kind, int v);
// The page variable for scroll value V.
std::int64_t storedValue(ScaleKind kind, int v);
