// What the curve pictures draw, in picture coordinates: the shapes inside the plot with time to
// the right and speed up, the guides at the travel and low speed, each shape's number beside
// its curve, the axes and the title.
#include <gtest/gtest.h>

#include "pages_travel/curve_picture.h"
#include "support/qt_print.h"

namespace {
// Tolerance for comparing picture coordinates, which are computed in floating point and so are not
// exact.
constexpr double Near = 1e-9;

// This area is used by most tests. Its top-left sits at (1, 1) rather than the origin, so each
// position check runs against an offset area.
const QRectF Area(1, 1, 440, 440);

// The speed a point of the plot stands for (0 at the bottom, 1 at the travel speed's guide).
double speedAt(const CurveDrawing& d, const QPointF& p)
{
    // The first guide is read as the travel speed's line. With the plot's bottom standing for 0,
    // the map is linear: for a bottom at 400 and a guide at 100, a point at y 250 stands for (400
    // - 250) / (400 - 100) = 0.5.
    const double travel = d.guides.front().y1();
    // Picture y grows downward, so bottom minus y grows as a point rises.
    return (d.plot.bottom() - p.y()) / (d.plot.bottom() - travel);
}
}

// Checks both kinds and every shape. Each shape's points match curvePoints index by index, start
// and end on the plot's left and right edges, and step strictly to the right.
TEST(CurvePicture, EveryShapeRunsAcrossThePlotBetweenStandstillAndTheTravelSpeed)
{
    for (CurveKind kind : {CurveKind::Acceleration, CurveKind::Deceleration}) {
        const CurveSettings s{.roundingPercent = 40, .lowSpeed = 0.2};
        const CurveDrawing d = curveDrawing(kind, s, Area);
        EXPECT_TRUE(Area.contains(d.plot));
        for (int shape = 0; shape < CurveShapes; ++shape) {
            SCOPED_TRACE(testing::Message() << int(kind) << " shape " << shape);
            const std::vector<QPointF>& points = d.shapes[std::size_t(shape)].points;
            // Without a count, curvePoints samples as many points as the picture draws. The sizes
            // must agree before the index-wise comparison below.
            const std::vector<CurvePoint> curve = curvePoints(kind, shape, s);
            ASSERT_EQ(points.size(), curve.size());
            EXPECT_NEAR(points.front().x(), d.plot.left(), Near);
            EXPECT_NEAR(points.back().x(), d.plot.right(), Near);
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Mapping each point's y back through speedAt must give the curve's v. This shows
                // the vertical scale is linear between the plot bottom and the travel guide.
                EXPECT_NEAR(speedAt(d, points[i]), curve[i].v, 1e-9);
                if (i > 0) {
                    // Time only runs to the right, so no two points share an x.
                    EXPECT_GT(points[i].x(), points[i - 1].x());
                }
            }
            // Up from the bottom of the plot, or down to it.
            const bool up = kind == CurveKind::Acceleration;
            // Acceleration starts on the plot bottom (standstill) and ends on the travel guide;
            // deceleration runs the other way.
            EXPECT_NEAR(points.front().y(), up ? d.plot.bottom() : d.guides.front().y1(), Near);
            EXPECT_NEAR(points.back().y(), up ? d.guides.front().y1() : d.plot.bottom(), Near);
            // The travel speed stays inside the plot, below its top.
            EXPECT_GT(d.guides.front().y1(), d.plot.top());
        }
    }
}

// The acceleration picture has one guide and the deceleration picture two. The second guide marks
// the low speed, 0.25 here.
TEST(CurvePicture, GuidesAtTheTravelSpeedAndOnTheDecelerationPictureAtTheLowSpeed)
{
    const CurveSettings s{.roundingPercent = 50, .lowSpeed = 0.25};
    const CurveDrawing up = curveDrawing(CurveKind::Acceleration, s, Area);
    ASSERT_EQ(up.guides.size(), 1u);
    const CurveDrawing down = curveDrawing(CurveKind::Deceleration, s, Area);
    ASSERT_EQ(down.guides.size(), 2u);
    // Each guide is a horizontal line across the full width of the plot.
    for (const QLineF& guide : down.guides) {
        EXPECT_NEAR(guide.x1(), down.plot.left(), Near);
        EXPECT_NEAR(guide.x2(), down.plot.right(), Near);
        EXPECT_NEAR(guide.y1(), guide.y2(), Near);
    }
    EXPECT_NEAR(speedAt(down, down.guides[1].p1()), 0.25, Near);
}

// Each shape's number must sit just right of where its curve crosses a given speed, on the side
// the curve comes from. The leftmost number must belong to the shape that leaves first.
TEST(CurvePicture, EachNumberStandsBesideItsShapeInTheOrderTheShapesLeave)
{
    const CurveSettings s{.roundingPercent = 50, .lowSpeed = 0.15};
    const struct {
        CurveKind kind;
        double speed;     // where the numbers stand
        bool below;       // under the curve (rising) or above it (falling)
        // The shape whose number should stand leftmost: shape 0 rises first, while on deceleration
        // shape 3 falls first.
        int firstToLeave;
    } cases[] = {
        {CurveKind::Acceleration, 0.5, true, 0},
        {CurveKind::Deceleration, 1 - 0.2 * 0.85, false, 3},
    };
    // The deceleration speed is a fifth of the way down from the travel speed to the low speed: 1
    // - 0.2 × (1 - 0.15) = 0.83.
    for (const auto& c : cases) {
        const CurveDrawing d = curveDrawing(c.kind, s, Area);
        // Starts beyond any picture x, so the first shape always replaces it.
        double leftmost = 1e9;
        int leftmostShape = -1;
        for (int shape = 0; shape < CurveShapes; ++shape) {
            SCOPED_TRACE(testing::Message() << int(c.kind) << " shape " << shape);
            const CurveText& number = d.shapes[std::size_t(shape)].number;
            EXPECT_EQ(number.text, QString::number(shape));
            // Right of the moment the shape passes the speed, a little below or above it.
            const double crossing = d.plot.left()
                                    + d.plot.width() * curveCrossing(c.kind, shape, c.speed, s)
                                          / curveDuration(c.kind, s);
            EXPECT_GT(number.at.x(), crossing);
            // At most 5 % of the area's width to the right, that is 22 units for the 440-wide
            // area.
            EXPECT_LT(number.at.x(), crossing + Area.width() * 0.05);
            // A number below the curve stands for a speed lower than the crossing speed.
            EXPECT_EQ(speedAt(d, number.at) < c.speed, c.below);
            if (number.at.x() < leftmost) {
                leftmost = number.at.x();
                leftmostShape = shape;
            }
        }
        EXPECT_EQ(leftmostShape, c.firstToLeave);
    }
}

TEST(CurvePicture, ShapesInTheirOwnColours)
{
    const CurveDrawing d = curveDrawing(CurveKind::Acceleration, CurveSettings{}, Area);
    // Green, blue, red, magenta.
    const BgrColour expected[] = {0x008000, 0xFF0000, 0x0000FF, 0xFF00FF};
    for (int shape = 0; shape < CurveShapes; ++shape)
        EXPECT_EQ(d.shapes[std::size_t(shape)].colour, expected[shape]) << shape;
}

TEST(CurvePicture, AxesFromTheOriginUpAndRightWithTheirHeadsAtTheTips)
{
    const CurveDrawing d = curveDrawing(CurveKind::Deceleration, CurveSettings{}, Area);
    // axes[0] is the vertical speed axis and axes[1] the horizontal time axis; both start at the
    // plot's bottom-left corner.
    const CurveArrow& speed = d.axes[0];
    const CurveArrow& time = d.axes[1];
    EXPECT_EQ(speed.line.p1(), d.plot.bottomLeft());
    EXPECT_EQ(time.line.p1(), d.plot.bottomLeft());
    EXPECT_NEAR(speed.line.x2(), d.plot.left(), Near);
    // The tips reach past the plot: the speed axis above its top, the time axis beyond its right
    // edge.
    EXPECT_LT(speed.line.y2(), d.plot.top());
    EXPECT_NEAR(time.line.y2(), d.plot.bottom(), Near);
    EXPECT_GT(time.line.x2(), d.plot.right());
    for (const CurveArrow& axis : d.axes) {
        // head[0] is the tip itself, and head[1] and head[2] are the back corners.
        EXPECT_EQ(axis.head[0], axis.line.p2());
        // The two back corners lie behind the tip, one either side of the line.
        const QPointF along = axis.line.p2() - axis.line.p1();
        // across is the axis direction turned by a right angle. side() is the dot product with it,
        // so its sign tells which side of the line a point lies on, and a negative product puts
        // the corners on opposite sides.
        const QPointF across(-along.y(), along.x());
        auto side = [&](const QPointF& p) {
            const QPointF v = p - axis.line.p1();
            return v.x() * across.x() + v.y() * across.y();
        };
        EXPECT_LT(side(axis.head[1]) * side(axis.head[2]), 0);
        // The corner distance is the diagonal of a head one unit long and half a unit to each
        // side, with a unit of 2 % of the width: 8.8 × √1.25 ≈ 9.84 for a width of 440.
        for (int corner : {1, 2})
            EXPECT_NEAR(QLineF(axis.head[std::size_t(corner)], axis.line.p2()).length(),
                        Area.width() * 0.02 * std::sqrt(1.25), 1e-9);
    }
    // The letters sit outside the plot: "v" left of it, "t" right of it.
    EXPECT_EQ(d.axisLetters[0].text, QStringLiteral("v"));
    EXPECT_EQ(d.axisLetters[1].text, QStringLiteral("t"));
    EXPECT_LT(d.axisLetters[0].at.x(), d.plot.left());
    EXPECT_GT(d.axisLetters[1].at.x(), d.plot.right());
}

TEST(CurvePicture, TitleUpperLeftOnTheAccelerationPictureUpperRightOnTheDeceleration)
{
    const CurveDrawing up = curveDrawing(CurveKind::Acceleration, CurveSettings{}, Area);
    // The acceleration title is broken after its hyphen onto two lines; the deceleration title
    // stays on one.
    EXPECT_EQ(up.title, QStringLiteral("Beschleunigungs-\nkurve 0 ... 3"));
    EXPECT_EQ(up.titleAlignment, Qt::AlignLeft | Qt::AlignTop);
    const CurveDrawing down = curveDrawing(CurveKind::Deceleration, CurveSettings{}, Area);
    EXPECT_EQ(down.title, QStringLiteral("Verzögerungskurve 0 ... 3"));
    EXPECT_EQ(down.titleAlignment, Qt::AlignRight | Qt::AlignTop);
    // Above the plot.
    EXPECT_LT(down.titleBox.bottom(), down.plot.top());
    // The title box must also stay inside the picture area.
    EXPECT_TRUE(Area.contains(down.titleBox));
}

// Both areas start at the origin with the same 4:3 proportions, so doubling the size should double
// every coordinate.
TEST(CurvePicture, ALargerPictureIsTheSameDrawingScaled)
{
    const CurveSettings s{.roundingPercent = 70, .lowSpeed = 0.1};
    const CurveDrawing small = curveDrawing(CurveKind::Deceleration, s, QRectF(0, 0, 200, 150));
    const CurveDrawing large = curveDrawing(CurveKind::Deceleration, s, QRectF(0, 0, 400, 300));
    EXPECT_EQ(large.plot, QRectF(small.plot.topLeft() * 2, small.plot.size() * 2));
    for (int shape = 0; shape < CurveShapes; ++shape) {
        const auto& a = small.shapes[std::size_t(shape)];
        const auto& b = large.shapes[std::size_t(shape)];
        // Every 40th point is sampled. b is indexed by a's size, so both drawings must have the
        // same point count.
        for (std::size_t i = 0; i < a.points.size(); i += 40) {
            EXPECT_NEAR(b.points[i].x(), a.points[i].x() * 2, 1e-9);
            EXPECT_NEAR(b.points[i].y(), a.points[i].y() * 2, 1e-9);
        }
        EXPECT_NEAR(b.number.at.x(), a.number.at.x() * 2, 1e-9);
        EXPECT_NEAR(b.number.at.y(), a.number.at.y() * 2, 1e-9);
    }
}
