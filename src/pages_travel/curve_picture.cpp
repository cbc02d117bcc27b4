#include "pages_travel/curve_picture.h"

#include <algorithm>
#include <cmath>

namespace {
// Shape 0 green, 1 blue, 2 red, 3 magenta.
constexpr BgrColour ShapeColours[CurveShapes] = {0x008000, 0xFF0000, 0x0000FF, 0xFF00FF};

constexpr double Top = 1.15;   // speed at the top of the plot

CurveArrow arrow(QPointF from, QPointF to, double head)
{
    const QPointF d =
        (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    return {QLineF(from, to), {to, to - d * head + n * head / 2, to - d * head - n * head / 2}};
}
}

CurveDrawing curveDrawing(CurveKind kind, const CurveSettings& s, const QRectF& area)
{
    CurveDrawing d;
    const QRectF plot(area.left() + area.width() * 0.10, area.top() + area.height() * 0.26,
                      area.width() * 0.82, area.height() * 0.62);
    d.plot = plot;
    const double span = curveDuration(kind, s);
    auto at = [&](double t, double v) {
        return QPointF(plot.left() + plot.width() * t / span,
                       plot.bottom() - plot.height() * v / Top);
    };

    // Axes: speed up, time to the right.
    const double head = area.width() * 0.02;
    d.axes[0] = arrow(plot.bottomLeft(), QPointF(plot.left(), plot.top() - area.height() * 0.06),
                      head);
    d.axes[1] = arrow(plot.bottomLeft(),
                      QPointF(plot.right() + area.width() * 0.05, plot.bottom()), head);
    d.axisLetters[0] = {
        QPointF(plot.left() - area.width() * 0.06, plot.top() - area.height() * 0.02),
        QStringLiteral("v")};
    d.axisLetters[1] = {
        QPointF(plot.right() + area.width() * 0.02, plot.bottom() + area.height() * 0.06),
        QStringLiteral("t")};

    // The travel speed (and the low speed) as thin guides.
    d.guides.push_back(QLineF(at(0, 1), at(span, 1)));
    if (kind == CurveKind::Deceleration)
        d.guides.push_back(QLineF(at(0, s.lowSpeed), at(span, s.lowSpeed)));

    // The four shapes, each with its number beside its first change of speed, where the curves
    // lie furthest apart: half way up, and just below the travel speed.
    const double labelSpeed = kind == CurveKind::Acceleration ? 0.5 : 1 - 0.2 * (1 - s.lowSpeed);
    // Right of the curve, on the side it has not reached yet: below a rising curve, above a
    // falling one.
    const QPointF offset = kind == CurveKind::Acceleration
                               ? QPointF(area.width() * 0.015, area.height() * 0.045)
                               : QPointF(area.width() * 0.012, -area.height() * 0.012);
    for (int shape = 0; shape < CurveShapes; ++shape) {
        CurveShapeDrawing& drawn = d.shapes[std::size_t(shape)];
        drawn.colour = ShapeColours[shape];
        const std::vector<CurvePoint> points = curvePoints(kind, shape, s);
        drawn.points.reserve(points.size());
        for (const CurvePoint& c : points)
            drawn.points.push_back(at(c.t, c.v));
        const QPointF mark = at(curveCrossing(kind, shape, labelSpeed, s), labelSpeed);
        drawn.number = CurveText{mark + offset, QString::number(shape)};
    }

    // The title: over two lines on the acceleration picture, where the upper left is free; to
    // the upper right on the deceleration picture.
    d.titleBox = QRectF(area.left() + area.width() * 0.05, area.top() + area.height() * 0.03,
                        area.width() * 0.90, area.height() * 0.16);
    if (kind == CurveKind::Acceleration) {
        d.titleAlignment = Qt::AlignLeft | Qt::AlignTop;
        d.title = QStringLiteral("Beschleunigungs-\nkurve 0 ... 3");
    } else {
        d.titleAlignment = Qt::AlignRight | Qt::AlignTop;
        d.title = QStringLiteral("Verzögerungskurve 0 ... 3");
    }
    return d;
}
