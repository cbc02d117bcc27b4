/*
 * Draws a curve picture and turns a complete left click on it into a callback. On each paint,
 * CurvePicture asks its settings function for the current values (defaults when none is set) and
 * gets a CurveDrawing for its kind, laid out in the frame's contents rectangle. It paints the
 * axes, the guide lines, the shapes with their numbers and then the title, so later items lie on
 * top. CurvePictureForm sizes its window from design twips and centres the picture in it.
 */
#include "pages_travel/ui/form_kurve.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages_travel/curve_picture.h"

namespace {
// The head is a closed triangle filled in the current pen colour, so it matches the shaft drawn
// just before it.
void drawArrow(QPainter& p, const CurveArrow& a)
{
    p.drawLine(a.line);
    QPainterPath head;
    head.moveTo(a.head[0]);
    head.lineTo(a.head[1]);
    head.lineTo(a.head[2]);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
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
    // The acceleration picture is 30 twips wider than the deceleration one; both sizes are fixed,
    // so the rectangle handed to curveDrawing stays the same from paint to paint.
    const QSize size = kind == CurveKind::Acceleration ? twipsSize(this, 6645, 6615)
                                                       : twipsSize(this, 6615, 6615);
    setFixedSize(size);
}

void CurvePicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Settings are read at every paint and nothing is cached, so a plain update() after a value
    // change is enough to redraw with the new values.
    const CurveDrawing d = curveDrawing(kind_, settings_ ? settings_() : CurveSettings{},
                                        QRectF(contentsRect()));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QFont axisFont = font();
    axisFont.setPointSizeF(11);
    axisFont.setItalic(true);
    p.setFont(axisFont);
    p.setPen(QPen(Qt::black, 1.5));
    for (const CurveArrow& axis : d.axes)
        drawArrow(p, axis);
    for (const CurveText& letter : d.axisLetters)
        p.drawText(letter.at, letter.text);

    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (const QLineF& guide : d.guides)
        p.drawLine(guide);

    QFont numberFont = font();
    numberFont.setPointSizeF(12);
    numberFont.setBold(true);
    p.setFont(numberFont);
    for (const CurveShapeDrawing& shape : d.shapes) {
        QPainterPath path;
        // front() needs a shape with at least one point; the path starts there and the loop then
        // joins every point in order.
        path.moveTo(shape.points.front());
        for (const QPointF& point : shape.points)
            path.lineTo(point);
        p.setPen(QPen(toQColor(shape.colour), 2.5));
        p.drawPath(path);
        p.drawText(shape.number.at, shape.number.text);
    }

    QFont titleFont = font();
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    // The alignment flags come with the drawing, so the title is placed inside titleBox the way
    // curveDrawing chose.
    p.drawText(d.titleBox, int(d.titleAlignment), d.title);
}

void CurvePicture::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click; a press of any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void CurvePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the press and the release both made with the left button, and the release
    // inside the picture; dragging out before releasing cancels it. pressed_ is cleared before the
    // base handler and the callback run.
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
