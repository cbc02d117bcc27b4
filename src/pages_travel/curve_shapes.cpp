#include "pages_travel/curve_shapes.h"

#include <algorithm>

namespace {
// Time units of the pictures: shape 0 needs 1 for a straight ramp over the whole speed range,
// each further shape half as much again.
constexpr double BaseRamp = 1.0;
constexpr double RampStep = 0.5;
constexpr double AccelStart = 0.2;       // shape 0 starts here, each further shape later
constexpr double AccelStartStep = 0.3;
constexpr double DecelStart = 0.3;       // shape 3 leaves the travel speed here
constexpr double CreepTime = 1.0;        // time at the low speed
constexpr double MinStopRamp = 0.2;
constexpr double Tail = 0.4;             // standstill (or travel speed) after the last change

double rounding(const CurveSettings& s)
{
    return std::clamp(s.roundingPercent, 0, 100) / 100.0;
}

double rampTime(int shape) { return BaseRamp + RampStep * std::clamp(shape, 0, CurveShapes - 1); }

// Progress 0..1 of an S-ramp at `tau` after its start. A straight ramp would take `T`; the
// acceleration rises and falls over r*T each, so the ramp takes T*(1 + r).
double sRamp(double tau, double T, double r)
{
    if (tau <= 0)
        return 0;
    const double total = T * (1 + r);
    if (tau >= total)
        return 1;
    const double a = 1 / T;
    const double tj = r * T;
    if (tj <= 0)
        return a * tau;
    if (tau < tj)
        return a * tau * tau / (2 * tj);
    if (tau < T)
        return a * tj / 2 + a * (tau - tj);
    const double rest = total - tau;
    return 1 - a * rest * rest / (2 * tj);
}

struct DecelTimes {
    double lowReached;   // every shape reaches the low speed here
    double stopStart;
    double stopRamp;     // nominal time of the stop from the low speed
};

double decelRamp(int shape, const CurveSettings& s) { return rampTime(shape) * (1 - s.lowSpeed); }

DecelTimes decelTimes(const CurveSettings& s)
{
    const double r = rounding(s);
    const double low = DecelStart + decelRamp(CurveShapes - 1, s) * (1 + r);
    return {low, low + CreepTime, std::max(MinStopRamp, 2 * s.lowSpeed)};
}

double accelStart(int shape) { return AccelStart + AccelStartStep * shape; }

double decelStart(int shape, const CurveSettings& s)
{
    return decelTimes(s).lowReached - decelRamp(shape, s) * (1 + rounding(s));
}
}

double lowSpeedShare(std::int64_t v0, std::int64_t v1, std::int64_t v2, std::int64_t v3)
{
    const std::int64_t fastest = std::max({v1, v2, v3});
    if (fastest <= 0)
        return 0.15;
    return std::clamp(double(v0) / double(fastest), 0.05, 0.3);
}

double curveSpeed(CurveKind kind, int shape, double t, const CurveSettings& s)
{
    shape = std::clamp(shape, 0, CurveShapes - 1);
    const double r = rounding(s);
    if (kind == CurveKind::Acceleration)
        return sRamp(t - accelStart(shape), rampTime(shape), r);
    const DecelTimes d = decelTimes(s);
    if (t < d.lowReached)
        return 1 - (1 - s.lowSpeed) * sRamp(t - decelStart(shape, s), decelRamp(shape, s), r);
    return s.lowSpeed * (1 - sRamp(t - d.stopStart, d.stopRamp, r));
}

double curveDuration(CurveKind kind, const CurveSettings& s)
{
    const double r = rounding(s);
    if (kind == CurveKind::Acceleration)
        return accelStart(CurveShapes - 1) + rampTime(CurveShapes - 1) * (1 + r) + Tail;
    const DecelTimes d = decelTimes(s);
    return d.stopStart + d.stopRamp * (1 + r) + Tail;
}

std::vector<CurvePoint> curvePoints(CurveKind kind, int shape, const CurveSettings& s, int count)
{
    count = std::max(count, 2);
    const double span = curveDuration(kind, s);
    std::vector<CurvePoint> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = span * i / (count - 1);
        points.push_back({t, curveSpeed(kind, shape, t, s)});
    }
    return points;
}

double curveCrossing(CurveKind kind, int shape, double v, const CurveSettings& s)
{
    shape = std::clamp(shape, 0, CurveShapes - 1);
    const double r = rounding(s);
    // The first change of speed is monotonic: bisect it.
    double lo = 0;
    double hi = 0;
    if (kind == CurveKind::Acceleration) {
        lo = accelStart(shape);
        hi = lo + rampTime(shape) * (1 + r);
    } else {
        lo = decelStart(shape, s);
        hi = decelTimes(s).lowReached;
    }
    const bool rising = kind == CurveKind::Acceleration;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        const bool below = curveSpeed(kind, shape, mid, s) < v;
        if (below == rising)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}
