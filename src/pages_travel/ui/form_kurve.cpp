#include "pages_travel/ui/form_kurve.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
// Shape 0 green, 1 blue, 2 red, 3 magenta.
constexpr BgrColour ShapeColours[CurveShapes] = {0x008000, 0xFF0000, 0x0000FF, 0xFF00FF};

void arrow(QPainter& p, QPointF from, QPointF to, double head)
{
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - d * head + n * head / 2);
    tip.lineTo(to - d * head - n * head / 2);
    tip.closeSubpath();
    p.fillPath(tip, p.pen().color());
}
}

CurvePicture::CurvePicture(CurveKind kind, Settings settings, QWidget* parent)
    : QFrame(parent), kind_(kind), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("Image1"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    const QSize size = kind == CurveKind::Acceleration ? twipsSize(this, 6645, 6615)
                                                       : twipsSize(this, 6615, 6615);
    setFixedSize(size);
}

void CurvePicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const CurveSettings s = settings_ ? settings_() : CurveSettings{};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF area = QRectF(contentsRect());
    const QRectF plot(area.left() + area.width() * 0.10, area.top() + area.height() * 0.26,
                      area.width() * 0.82, area.height() * 0.62);
    const double span = curveDuration(kind_, s);
    constexpr double Top = 1.15;   // speed at the top of the plot
    auto at = [&](double t, double v) {
        return QPointF(plot.left() + plot.width() * t / span,
                       plot.bottom() - plot.height() * v / Top);
    };

    // Axes: speed up, time to the right.
    QFont axisFont = font();
    axisFont.setPointSizeF(11);
    axisFont.setItalic(true);
    p.setFont(axisFont);
    p.setPen(QPen(Qt::black, 1.5));
    const double head = area.width() * 0.02;
    arrow(p, plot.bottomLeft(), QPointF(plot.left(), plot.top() - area.height() * 0.06), head);
    arrow(p, plot.bottomLeft(), QPointF(plot.right() + area.width() * 0.05, plot.bottom()), head);
    p.drawText(QPointF(plot.left() - area.width() * 0.06, plot.top() - area.height() * 0.02),
               QStringLiteral("v"));
    p.drawText(QPointF(plot.right() + area.width() * 0.02, plot.bottom() + area.height() * 0.06),
               QStringLiteral("t"));

    // The travel speed (and the low speed) as thin guides.
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(at(0, 1), at(span, 1));
    if (kind_ == CurveKind::Deceleration)
        p.drawLine(at(0, s.lowSpeed), at(span, s.lowSpeed));

    // The four shapes, each with its number beside its first change of speed.
    QFont numberFont = font();
    numberFont.setPointSizeF(12);
    numberFont.setBold(true);
    p.setFont(numberFont);
    // Where the curves lie furthest apart: half way up, and just below the travel speed.
    const double labelSpeed = kind_ == CurveKind::Acceleration ? 0.5 : 1 - 0.2 * (1 - s.lowSpeed);
    for (int shape = 0; shape < CurveShapes; ++shape) {
        const QColor colour = toQColor(ShapeColours[shape]);
        QPainterPath path;
        const std::vector<CurvePoint> points = curvePoints(kind_, shape, s);
        path.moveTo(at(points.front().t, points.front().v));
        for (const CurvePoint& c : points)
            path.lineTo(at(c.t, c.v));
        p.setPen(QPen(colour, 2.5));
        p.drawPath(path);
        // Right of the curve, on the side it has not reached yet: below a rising curve, above a
        // falling one.
        const QPointF mark = at(curveCrossing(kind_, shape, labelSpeed, s), labelSpeed);
        const QPointF offset = kind_ == CurveKind::Acceleration
                                   ? QPointF(area.width() * 0.015, area.height() * 0.045)
                                   : QPointF(area.width() * 0.012, -area.height() * 0.012);
        p.drawText(mark + offset, QString::number(shape));
    }

    // The title: over two lines on the acceleration picture, where the upper left is free; to
    // the upper right on the deceleration picture.
    QFont titleFont = font();
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    const QRectF titleBox(area.left() + area.width() * 0.05, area.top() + area.height() * 0.03,
                          area.width() * 0.90, area.height() * 0.16);
    if (kind_ == CurveKind::Acceleration)
        p.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Beschleunigungs-\nkurve 0 ... 3"));
    else
        p.drawText(titleBox, Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Verzögerungskurve 0 ... 3"));
}

void CurvePicture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void CurvePicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressed_ = false;
    QFrame::mouseReleaseEvent(event);
    if (click && clicked_)
        clicked_();
}

CurvePictureForm::CurvePictureForm(CurveKind kind, CurvePicture::Settings settings,
                                   QWidget* parent)
    : QWidget(parent)
{
    // The registry frames and sizes the window; the picture is placed for its designed size.
    resize(twipsSize(this, 7005, 7005));
    picture_ = new CurvePicture(kind, std::move(settings), this);
    // The picture sits in the middle of the window.
    const QSize room = size() - picture_->size();
    picture_->move(room.width() / 2, room.height() / 2);
}
