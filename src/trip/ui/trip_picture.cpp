/*
 * Draws one of the trip graph's two pictures and turns mouse positions into graph read-outs.
 * Painting and pointer lookups go through the same mapping between the picture's scale and the
 * widget's pixels, so a point drawn at a sample is found again under the pointer. The drawing
 * comes from TripGraph, which this widget only reads, apart from the mouse calls.
 */
#include "trip/ui/trip_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>

#include "common/ui/qcolour.h"

namespace {
constexpr BgrColour White = 0xFFFFFF;
constexpr int LanePenPx = 3;
}

TripPictureBox::TripPictureBox(TripGraph& graph, TripPicture which, QWidget* parent)
    : QWidget(parent), graph_(graph), which_(which)
{
    setObjectName(which == TripPicture::Curves ? QStringLiteral("Picture1")
                                               : QStringLiteral("Picture2"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(White));
    setPalette(p);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

double TripPictureBox::scaleWidth() const { return graph_.scale().width; }

double TripPictureBox::scaleHeight() const
{
    return which_ == TripPicture::Curves ? graph_.scale().height : SignalStripHeight;
}

QPointF TripPictureBox::toPixels(double x, double y) const
{
    const double w = scaleWidth(), h = scaleHeight();
    // The scale maps onto pixels 0 .. width-1 so the last value lands on the last pixel. For
    // example, scale width 100 on a widget 201 pixels wide puts x 50 at pixel 100. A scale of zero
    // or less maps everything to pixel 0.
    return {w > 0 ? x / w * (width() - 1) : 0.0, h > 0 ? y / h * (height() - 1) : 0.0};
}

QPointF TripPictureBox::toScale(QPointF pixel) const
{
    // A widget one pixel wide or less has no span to divide by and maps to scale 0.
    const double px = width() > 1 ? pixel.x() / (width() - 1) : 0.0;
    const double py = height() > 1 ? pixel.y() / (height() - 1) : 0.0;
    return {px * scaleWidth(), py * scaleHeight()};
}

void TripPictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (which_ == TripPicture::Curves)
        paintCurves(p);
    else
        paintLanes(p);
}

void TripPictureBox::paintCurves(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const GraphLine& line : graph_.curves()) {
        if (line.points.empty())
            continue;
        QPen pen(toQColor(line.colour));
        // Cosmetic pens keep their width in pixels however far the scale is stretched.
        pen.setCosmetic(true);
        pen.setWidth(1);
        pen.setStyle(line.pen == GraphPen::Dashed ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        QPolygonF poly;
        poly.reserve(qsizetype(line.points.size()));
        for (const QPointF& pt : line.points)
            poly << toPixels(pt.x(), pt.y());
        // A curve with a single sample is drawn as a dot, since a polyline needs at least two
        // points.
        if (poly.size() == 1)
            p.drawPoint(poly.first());
        else
            p.drawPolyline(poly);
    }
}

void TripPictureBox::paintLanes(QPainter& p) const
{
    for (const SignalLane& lane : graph_.lanes()) {
        for (const LaneRun& run : lane.runs) {
            QPen pen(toQColor(run.colour));
            pen.setCosmetic(true);
            pen.setWidth(LanePenPx);
            // Flat caps end each run exactly at x0 and x1, so neighbouring runs of different
            // colour do not overlap.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(toPixels(run.x0, lane.y), toPixels(run.x1, lane.y));
        }
    }
}

bool TripPictureBox::readOut(QPointF pixel, QPoint global)
{
    const QPointF at = toScale(pixel);
    // When the graph finds nothing under the pointer, the tooltip is left as it was.
    if (!graph_.mouseMove(which_, at.x(), at.y()))
        return false;
    const QString tip = graph_.toolTip(which_);
    setToolTip(tip);
    QToolTip::showText(global, tip, this);
    return true;
}

void TripPictureBox::mouseMoveEvent(QMouseEvent* event)
{
    readOut(event->position(), event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TripPictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The sample under the pointer is the remembered one, as the move that led here made it.
    readOut(event->position(), event->globalPosition().toPoint());
    QToolTip::hideText();
    graph_.jumpToTable(which_);
}
