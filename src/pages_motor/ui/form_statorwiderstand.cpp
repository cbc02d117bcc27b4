/*
 * Draws the star-connected windings and the meter across two of their terminals, sized from the
 * picture's contents rectangle at every repaint, and sets that picture into a fixed-size window.
 * The windings table gives each winding's names, colour and direction. along turns a direction and
 * distance into a point, and drawWinding and drawResistanceName build each winding from such
 * points. The form hands its hide callback to the picture's clicked member, which a left press
 * calls.
 */
#include "pages_motor/ui/form_statorwiderstand.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <numbers>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
// paintEvent takes the first and third entries as the meter's terminals, so U1 must stay first and
// W1 third.
struct Winding {
    const char* outer;   // U1, V1, W1
    const char* inner;   // U2, V2, W2
    BgrColour colour;
    double angleDeg;     // direction from the star point, 0 = right, counter-clockwise
};
constexpr std::array<Winding, 3> Windings{{
    {"U1", "U2", 0x0000FF, 150},   // red, upper left
    {"V1", "V2", 0x008000, 270},   // green, down
    {"W1", "W2", 0xFF00FF, 30},    // magenta, upper right
}};

// The point `length` from `from` in direction `angleDeg`; y is subtracted because screen y grows
// downward, so 270 degrees with length 10 lands 10 pixels below `from`.
QPointF along(QPointF from, double angleDeg, double length)
{
    const double a = angleDeg * std::numbers::pi / 180.0;
    return {from.x() + std::cos(a) * length, from.y() - std::sin(a) * length};
}

// "R" with the index "S" below, centred on `at`.
void drawResistanceName(QPainter& p, QPointF at, const QString& factor)
{
    QFont big = p.font();
    QFont small = big;
    small.setPointSizeF(big.pointSizeF() * 0.7);
    const QFontMetricsF mb(big);
    const QFontMetricsF ms(small);
    const QString r = factor + QStringLiteral("R");
    // The name is centred on the combined width of factor, R and the smaller S, and its baseline
    // sits half an ascent below `at` so the text is centred vertically too.
    const double width = mb.horizontalAdvance(r) + ms.horizontalAdvance(QStringLiteral("S"));
    const double x = at.x() - width / 2;
    const double base = at.y() + mb.ascent() / 2;
    p.drawText(QPointF(x, base), r);
    p.setFont(small);
    p.drawText(QPointF(x + mb.horizontalAdvance(r), base + ms.ascent() / 2), QStringLiteral("S"));
    p.setFont(big);
}

// A winding: a lead from the star point, the resistance body, a lead to the terminal.
void drawWinding(QPainter& p, QPointF star, const Winding& w, double length)
{
    const QColor colour = toQColor(w.colour);
    // The body runs from 30 % to 75 % of the length, which is the 45 % bodyLength below; the two
    // leads fill the rest.
    const QPointF bodyStart = along(star, w.angleDeg, length * 0.3);
    const QPointF bodyEnd = along(star, w.angleDeg, length * 0.75);
    const QPointF terminal = along(star, w.angleDeg, length);
    p.setPen(QPen(colour, 2));
    p.drawLine(star, bodyStart);
    p.drawLine(bodyEnd, terminal);
    // The body: a rectangle along the winding's direction.
    const double bodyLength = length * 0.45;
    const double bodyWidth = length * 0.12;
    p.save();
    p.translate((bodyStart + bodyEnd) / 2);
    // Negated because rotate turns clockwise on screen while angleDeg counts counter-clockwise;
    // save and restore keep the rotation and translation off the terminal and the labels.
    p.rotate(-w.angleDeg);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-bodyLength / 2, -bodyWidth / 2, bodyLength, bodyWidth));
    p.restore();
    p.setBrush(colour);
    p.drawEllipse(terminal, 4, 4);

    p.setPen(Qt::black);
    const QPointF nameAt = along((bodyStart + bodyEnd) / 2, w.angleDeg + 90, bodyWidth * 1.6);
    drawResistanceName(p, nameAt, QString());
    p.setPen(colour);
    const QPointF outerLabel = along(star, w.angleDeg, length + 16);
    // The inner name sits 20 % out from the star point and 14 pixels to the side of the lead; the
    // outer one sits 16 pixels beyond the terminal.
    const QPointF innerLabel = along(along(star, w.angleDeg, length * 0.2), w.angleDeg - 90, 14);
    const QFontMetricsF m(p.font());
    auto centred = [&](QPointF at, const char* text) {
        const QString t = QString::fromUtf8(text);
        p.drawText(QPointF(at.x() - m.horizontalAdvance(t) / 2, at.y() + m.ascent() / 2), t);
    };
    centred(outerLabel, w.outer);
    centred(innerLabel, w.inner);
}
}

StatorPicture::StatorPicture(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void StatorPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && clicked)
        clicked();
    QFrame::mousePressEvent(event);
}

void StatorPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSizeF(11);
    font.setBold(true);
    p.setFont(font);

    const QRectF area = contentsRect();
    // The star point sits a little below centre to leave room for the meter above; the winding
    // length is 36 % of the shorter side, 108 for a 400 by 300 area.
    const QPointF star(area.center().x(), area.top() + area.height() * 0.52);
    const double length = std::min(area.width(), area.height()) * 0.36;

    // The star point joining U2, V2 and W2.
    for (const Winding& w : Windings)
        drawWinding(p, star, w, length);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(star, 4, 4);

    // The meter across U1 and W1: its leads go up from both terminals to the meter above.
    const QPointF u1 = along(star, Windings[0].angleDeg, length);
    const QPointF w1 = along(star, Windings[2].angleDeg, length);
    // The meter's radius is a fifth of the winding length and its centre keeps 12 pixels plus the
    // radius from the top; both leads rise to its centre height and end at its left and right
    // sides.
    const double meterRadius = length * 0.2;
    const QPointF meter(star.x(), area.top() + meterRadius + 12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2));
    const double leadY = meter.y();
    p.drawLine(u1, QPointF(u1.x(), leadY));
    p.drawLine(QPointF(u1.x(), leadY), QPointF(meter.x() - meterRadius, leadY));
    p.drawLine(w1, QPointF(w1.x(), leadY));
    p.drawLine(QPointF(w1.x(), leadY), QPointF(meter.x() + meterRadius, leadY));
    p.setBrush(Qt::white);
    p.drawEllipse(meter, meterRadius, meterRadius);
    const QString ohm = QStringLiteral("Ω");
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(meter.x() - m.horizontalAdvance(ohm) / 2, meter.y() + m.ascent() / 2 - 2), ohm);
    // The meter reads two windings in series, hence the factor 2 before the name.
    drawResistanceName(p, QPointF(meter.x() + meterRadius * 2.6, meter.y()), QStringLiteral("2 "));
}

Form_Statorwiderstand::Form_Statorwiderstand(std::function<void()> hide, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(FormName::Statorwiderstand);
    setFixedSize(twipsSize(this, 5910, 5325));
    picture_ = new StatorPicture(this);
    picture_->clicked = std::move(hide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
}
