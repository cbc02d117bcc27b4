/*
 * Describes the 33 columns of the trip sample table and turns one decoded sample into its cell
 * texts. Signal columns 1 to 15 are read through the Signals table as single bits of the record,
 * and some of them also need a second bit to be clear. The other columns format the sample's
 * scaled values with the places the table shows, and power is derived from voltage, current and
 * cos φ.
 */
#include "trip/trip_sample.h"

#include "common/number_format.h"

namespace {
// Indexed by TripColumn, so the order must match the enum: the heading goes in row 0 and the unit
// in row 1.
constexpr TripColumnSpec Columns[TripColumn::Count] = {
    {u"lfd. Nr.", u" "}, {u"v3", u" "}, {u"v2", u" "}, {u"v1", u" "}, {u"v0", u" "},
    {u"vN", u" "}, {u"vR", u" "}, {u"UP", u" "}, {u"DN", u" "}, {u"ZP", u" "},
    {u"VZK", u" "}, {u"IGBT", u" "}, {u"BK", u" "}, {u"SC", u" "}, {u"BR", u" "},
    {u"TU", u" "}, {u"Time", u"sec."}, {u"Dist.", u"m"}, {u"KommB", u" "}, {u"Fehler", u" "},
    {u"vIst", u"m/s"}, {u"vSoll", u"m/s"}, {u"i Ph.", u" "}, {u"nMot", u"1/min."},
    {u"a_Soll", u"cm/s²"}, {u"U", u"V"}, {u"I", u"A"}, {u"f-D", u"Hz"}, {u"f-s", u"Hz"},
    {u"P", u"kW"}, {u"UZK", u"V"}, {u"f-Clk", u"Hz"}, {u"cosphi", u" "},
};

// A signal column: the bit that shows its label, and a bit that must be clear as well (-1: none).
struct SignalSpec {
    int column;
    int byteIndex;
    int bit;
    int clearBit;
};
// v2 and v1 exclude each other: each needs its own bit set and the other one's bit clear, so with
// both bits of byte 0 set, neither column shows a label.
constexpr SignalSpec Signals[] = {
    {TripColumn::v3, 1, 4, -1}, {TripColumn::v2, 0, 1, 2},  {TripColumn::v1, 0, 2, 1},
    {TripColumn::v0, 0, 3, -1}, {TripColumn::vN, 0, 4, -1}, {TripColumn::vR, 1, 1, -1},
    {TripColumn::UP, 0, 6, -1}, {TripColumn::DN, 0, 5, -1}, {TripColumn::ZP, 0, 7, -1},
    {TripColumn::VZK, 0, 0, -1}, {TripColumn::IGBT, 2, 0, -1}, {TripColumn::BK, 2, 1, -1},
    {TripColumn::SC, 2, 2, -1}, {TripColumn::BR, 2, 3, -1}, {TripColumn::TU, 2, 4, -1},
};

const SignalSpec* signalSpec(int column)
{
    // A column not listed here gets null and is treated as a value column.
    for (const SignalSpec& s : Signals)
        if (s.column == column)
            return &s;
    return nullptr;
}

constexpr double Sqrt3 = 1.73205080756888;
}

const TripColumnSpec& tripColumn(int column)
{
    // An out-of-range column falls back to column 0 instead of reading past the array.
    return Columns[column >= 0 && column < TripColumn::Count ? column : 0];
}

double TripSample::power() const
{
    // Example: U = 400, I = 10 and a raw cos φ of 85 (0.85) give 1.732 · 400 · 10 · 0.85 / 1000 ≈
    // 5.89 kW.
    return Sqrt3 * motorVoltage() * motorCurrent() * cosPhi() / 1000.0;
}

double TripSample::powerShown() const
{
    return roundedAsShown(power(), 2);
}

bool TripSample::signalOn(int column) const
{
    const SignalSpec* s = signalSpec(column);
    if (!s || !r_.bit(s->byteIndex, s->bit))
        return false;
    return s->clearBit < 0 || !r_.bit(s->byteIndex, s->clearBit);
}

QString TripSample::cellText(int column, int number) const
{
    using namespace TripColumn;
    // IGBT is taken before the generic signal branch: its cell is never empty and shows ZS when
    // the bit is clear.
    if (column == IGBT)
        return signalOn(IGBT) ? QStringLiteral("IGBT") : QStringLiteral("ZS");
    if (signalSpec(column))
        return signalOn(column) ? tripColumnHeading(column) : QString();
    switch (column) {
    case Number: return QString::number(number);
    case Time: return formatDecimal(timeS(), 3);
    case Dist: return formatDecimal(distanceM(), 3);
    case KommB: return QString::number(r_.commandByte);
    case Fehler: return QString::number(r_.faultCode);
    case vIst: return formatDecimal(actualSpeed(), 3);
    case vSoll: return formatDecimal(setSpeed(), 3);
    case Phase: return QString::number(r_.phase);
    case nMot: return QString::number(motorSpeed());
    case aSoll: return formatDecimal(setAcceleration(), 1);
    case U: return QString::number(motorVoltage());
    case I: return QString::number(motorCurrent());
    case fD: return QString::number(r_.fieldFrequency);
    // The raw slip frequency is divided by 10 and shown with one place.
    case fs: return formatDecimal(r_.slipFrequency / 10.0, 1);
    case P: return formatPattern(power(), QStringLiteral("0.00"));
    case UZK: return QString::number(dcLinkVoltage());
    case fClk: return QString::number(r_.switchingFrequency);
    case cosphi: return formatDecimal(cosPhi(), 2);
    // Every column from 0 to 32 is handled above, so only out-of-range columns get an empty cell
    // here.
    default: return QString();
    }
}
