#pragma once
// One sample of a trip record, decoded with the live-state layout and read in the units of the
// sample table; and the table's 33 columns with their headings, units and cell texts.
#include <QString>

#include "common/state_record.h"

namespace TripColumn {
enum : int {
    Number,   // "lfd. Nr."
    v3, v2, v1, v0, vN, vR, UP, DN, ZP, VZK, IGBT, BK, SC, BR, TU,
    Time, Dist, KommB, Fehler, vIst, vSoll, Phase, nMot, aSoll, U, I, fD, fs, P, UZK, fClk, cosphi,
    Count
};
}

struct TripColumnSpec {
    const char16_t* heading;   // row 0
    const char16_t* unit;      // row 1 (" " where the column has none)
};
// Column 0 .. TripColumn::Count - 1.
const TripColumnSpec& tripColumn(int column);
inline QString tripColumnHeading(int column) { return QString::fromUtf16(tripColumn(column).heading); }
inline QString tripColumnUnit(int column) { return QString::fromUtf16(tripColumn(column).unit); }

// A travel phase in which a trip counts as a fault trip (225 to 240, both included).
constexpr bool isFaultPhase(int phase) { return phase >= 225 && phase <= 240; }

class TripSample {
public:
    TripSample() = default;
    explicit TripSample(const StateRecord& r) : r_(r) {}

    const StateRecord& record() const { return r_; }

    double timeS() const { return r_.timeMs / 1000.0; }
    double distanceM() const { return r_.distanceMm / 1000.0; }
    double actualSpeed() const { return r_.actualSpeedMmS / 1000.0; }   // vIst, m/s
    double setSpeed() const { return r_.setSpeedMmS / 1000.0; }         // vSoll, m/s
    double setAcceleration() const { return r_.setAcceleration / 10.0; }  // cm/s²
    int motorSpeed() const { return r_.motorSpeedRpm; }
    int motorVoltage() const { return r_.motorVoltage; }
    int motorCurrent() const { return r_.motorCurrent; }
    int dcLinkVoltage() const { return r_.dcLinkVoltage; }
    double cosPhi() const { return r_.cosPhi / 100.0; }
    int phase() const { return r_.phase; }
    // Input power √3 · U · I · cos φ / 1000, kW.
    double power() const;
    // The same as the table shows it: two places, halves away from zero.
    double powerShown() const;

    // The v2 or the v1 signal is on (either or both); the v3 signal is on.
    bool fast() const { return r_.bit(0, 1) || r_.bit(0, 2); }
    bool v3() const { return r_.bit(1, 4); }

    // A signal column (1 to 15) holds its label.
    bool signalOn(int column) const;
    // The text of a cell of this sample's row; `number` is the sample's place in the record.
    QString cellText(int column, int number) const;

private:
    StateRecord r_;
};
