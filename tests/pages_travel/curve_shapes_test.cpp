// The curve shapes the curve pictures draw: acceleration from standstill to the travel speed,
// deceleration to a constant low speed and then to standstill, shape 0 the steepest and shape 3
// the gentlest, S-shaped by the rounding.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages_travel/curve_shapes.h"

namespace {
// The steepest rise or fall of a shape over its points.
double steepest(CurveKind kind, int shape, const CurveSettings& s)
{
    const std::vector<CurvePoint> p = curvePoints(kind, shape, s, 2001);
    double most = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        most = std::max(most, std::abs(p[i].v - p[i - 1].v) / (p[i].t - p[i - 1].t));
    return most;
}

// The first moment the shape has left its start level.
double leaves(CurveKind kind, int shape, const CurveSettings& s)
{
    const double start = kind == CurveKind::Acceleration ? 0 : 1;
    for (const CurvePoint& p : curvePoints(kind, shape, s, 4001))
        if (std::abs(p.v - start) > 1e-6)
            return p.t;
    return -1;
}
}

TEST(CurveShapes, AccelerationRisesFromStandstillToTravelSpeedShapeZeroFirstAndSteepest)
{
    for (int rounding : {0, 50, 100}) {
        const CurveSettings s{.roundingPercent = rounding};
        for (int shape = 0; shape < CurveShapes; ++shape) {
            const std::vector<CurvePoint> p = curvePoints(CurveKind::Acceleration, shape, s);
            EXPECT_DOUBLE_EQ(p.front().v, 0) << shape;
            EXPECT_DOUBLE_EQ(p.back().v, 1) << shape;
            EXPECT_TRUE(std::is_sorted(p.begin(), p.end(),
                                       [](const CurvePoint& a, const CurvePoint& b) {
                                           return a.v < b.v - 1e-12;
                                       }))
                << "shape " << shape << " falls somewhere at rounding " << rounding;
            if (shape > 0) {
                EXPECT_LT(leaves(CurveKind::Acceleration, shape - 1, s),
                          leaves(CurveKind::Acceleration, shape, s));
                EXPECT_GT(steepest(CurveKind::Acceleration, shape - 1, s),
                          steepest(CurveKind::Acceleration, shape, s) * 1.05);
                EXPECT_LT(curveCrossing(CurveKind::Acceleration, shape - 1, 0.5, s),
                          curveCrossing(CurveKind::Acceleration, shape, 0.5, s));
            }
        }
    }
}

TEST(CurveShapes, DecelerationReachesTheLowSpeedTogetherShapeThreeLeavingFirst)
{
    const CurveSettings s{.roundingPercent = 40, .lowSpeed = 0.2};
    const double span = curveDuration(CurveKind::Deceleration, s);
    // The moment shape 0, the last to leave, is down at the low speed.
    double together = 0;
    for (const CurvePoint& p : curvePoints(CurveKind::Deceleration, 0, s, 4001))
        if (together == 0 && p.v <= 0.2 + 1e-9)
            together = p.t;
    ASSERT_GT(together, 0);
    for (int shape = 0; shape < CurveShapes; ++shape) {
        EXPECT_DOUBLE_EQ(curveSpeed(CurveKind::Deceleration, shape, 0, s), 1) << shape;
        EXPECT_DOUBLE_EQ(curveSpeed(CurveKind::Deceleration, shape, span, s), 0) << shape;
        // All four at the low speed from the same moment on, for a while.
        EXPECT_NEAR(curveSpeed(CurveKind::Deceleration, shape, together, s), 0.2, 1e-9) << shape;
        EXPECT_NEAR(curveSpeed(CurveKind::Deceleration, shape, together + 0.5, s), 0.2, 1e-9);
        EXPECT_GT(curveSpeed(CurveKind::Deceleration, shape, together - 0.05, s), 0.2) << shape;
        if (shape > 0) {
            EXPECT_GT(leaves(CurveKind::Deceleration, shape - 1, s),
                      leaves(CurveKind::Deceleration, shape, s));
            EXPECT_GT(steepest(CurveKind::Deceleration, shape - 1, s),
                      steepest(CurveKind::Deceleration, shape, s));
        }
    }
}

TEST(CurveShapes, RoundingMakesTheRampsSShaped)
{
    // Without rounding a ramp is straight: it leaves the standstill at its full slope.
    const CurveSettings straight{.roundingPercent = 0};
    const double t0 = leaves(CurveKind::Acceleration, 0, straight);
    const double slope = steepest(CurveKind::Acceleration, 0, straight);
    EXPECT_NEAR(curveSpeed(CurveKind::Acceleration, 0, t0 + 0.1, straight), slope * 0.1, 0.01);

    // Fully rounded, the same shape starts gently and takes longer.
    const CurveSettings round{.roundingPercent = 100};
    const double r0 = leaves(CurveKind::Acceleration, 0, round);
    EXPECT_LT(curveSpeed(CurveKind::Acceleration, 0, r0 + 0.1, round), slope * 0.1 / 4);
    EXPECT_LT(curveCrossing(CurveKind::Acceleration, 0, 0.99, straight),
              curveCrossing(CurveKind::Acceleration, 0, 0.99, round));
    EXPECT_GT(curveDuration(CurveKind::Acceleration, round),
              curveDuration(CurveKind::Acceleration, straight));

    // The rounding is limited to 0..100 %.
    EXPECT_DOUBLE_EQ(curveSpeed(CurveKind::Acceleration, 1, 1.3, CurveSettings{.roundingPercent = 250}),
                     curveSpeed(CurveKind::Acceleration, 1, 1.3, round));
}

TEST(CurveShapes, TheLowSpeedFollowsVZeroAgainstTheFastestSpeed)
{
    const struct {
        std::int64_t v0, v1, v2, v3;
        double share;
    } cases[] = {
        {200, 630, 1000, 1600, 0.125},
        {200, 1600, 630, 1000, 0.125},   // the fastest, wherever it is
        {40, 630, 1000, 1600, 0.05},     // at least 5 %
        {900, 630, 1000, 1600, 0.3},     // at most 30 %
        {80, 0, 0, 0, 0.15},             // no speed set
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(lowSpeedShare(c.v0, c.v1, c.v2, c.v3), c.share) << c.v0 << " " << c.v1;
}
