#pragma once
// The four curve shapes as the curve pictures draw them: speed over time, the travel speed
// being 1. Shape 0 is the steepest, shape 3 the gentlest. Every change of speed is an S-curve:
// the acceleration rises and falls with a limited jerk, the rounding (0..100 %) giving the
// share of the ramp spent doing so (0 %: straight ramps with sharp corners).
//
// Acceleration: from standstill up to the travel speed, shape 0 starting earliest.
// Deceleration: from the travel speed down to a short constant low speed, then to standstill;
// shape 3 leaves the travel speed first and shape 0 last, all four reaching the low speed at the
// same moment.
#include <cstdint>
#include <vector>

enum class CurveKind : std::uint8_t { Acceleration, Deceleration };

constexpr int CurveShapes = 4;

struct CurvePoint {
    double t = 0;
    double v = 0;
};

struct CurveSettings {
    int roundingPercent = 50;   // clamped to 0..100
    double lowSpeed = 0.15;     // the creeping speed as a share of the travel speed
};

// The low speed of the deceleration picture from the page's speeds (mm/s): v0 against the
// fastest of v1..v3, kept within 5 % .. 30 %; 15 % when no speed is set.
double lowSpeedShare(std::int64_t v0, std::int64_t v1, std::int64_t v2, std::int64_t v3);

// Speed of shape 0..3 at time t.
double curveSpeed(CurveKind kind, int shape, double t, const CurveSettings& s);
// The time span the picture shows: every shape has reached its end level well before it.
double curveDuration(CurveKind kind, const CurveSettings& s);
// `count` points of the shape, evenly spaced over the picture's time span (count >= 2).
std::vector<CurvePoint> curvePoints(CurveKind kind, int shape, const CurveSettings& s,
                                    int count = 241);
// The moment the shape passes speed v on its first change of speed (where its number is
// written).
double curveCrossing(CurveKind kind, int shape, double v, const CurveSettings& s);
