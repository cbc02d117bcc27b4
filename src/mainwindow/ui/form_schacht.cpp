/*
 * Draws a lift car hanging in its shaft, and on every paint it reads the car's vertical place from
 * the shared ShaftAnimation. The constructor registers a callback that repaints the window on each
 * move of the animation. The destructor clears that callback, so the animation never calls a
 * deleted form. openBeside shows the window and its frame, starts the animation, sizes the frame
 * and docks it to the right of the status display. A click or the title bar's close only hides it.
 */
#include "mainwindow/ui/form_schacht.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "mainwindow/shaft_animation.h"
#include "mainwindow/ui/status_form_helpers.h"

using namespace statusui;

namespace {
// These are sizes in twips: the window's width and height, then the car's left edge, width and
// height.
constexpr int WidthTw = 1365;
constexpr int HeightTw = 7485;
constexpr int CarLeftTw = 120;
constexpr int CarWidthTw = 975;
constexpr int CarHeightTw = 1400;
}

Form_Schacht::Form_Schacht(ShaftAnimation& shaft, QWidget* parent) : QWidget(parent), shaft_(shaft)
{
    setObjectName(FormName::Schacht);
    setWindowTitle(QStringLiteral("Lorvex4"));
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(0xC0C0C0));
    setPalette(p);
    setAutoFillBackground(true);
    // The position passed to the callback is ignored; paintEvent reads it back from shaft_.
    shaft_.setOnMoved([this](int) { update(); });
}

Form_Schacht::~Form_Schacht()
{
    shaft_.setOnMoved({});
}

void Form_Schacht::openBeside(QWidget* statusDisplay)
{
    QWidget* frame = frameOf(this);
    frame->show();
    show();
    shaft_.open();
    // Opening gives the window its size: 1365 x 7485 twips, title bar included.
    frame->resize(twipsSize(frame, WidthTw, HeightTw));
    placeBeside(statusDisplay);
}

void Form_Schacht::placeBeside(QWidget* statusDisplay)
{
    if (!statusDisplay)
        return;
    const QWidget* status = frameOf(statusDisplay);
    // The move goes frame to frame: the window's frame is level with the status display's top and
    // 100 twips right of its right edge. A null display leaves the window where it is.
    frameOf(this)->move(status->x() + status->width() + twipsX(this, 100), status->y());
}

void Form_Schacht::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    auto x = [this](int tw) { return twipsX(this, tw); };
    auto y = [this](int tw) { return twipsY(this, tw); };
    // pos is the car's top in twips. For example, with pos 1000 the rope runs from y(60) down to
    // y(1000) and the car covers y(1000) to y(2400).
    const int pos = shaft_.position();

    painter.setPen(QPen(Qt::black, 5));
    painter.drawLine(x(0), y(60), x(1200), y(60));          // top beam
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(x(60), y(60), x(60), y(7400));          // shaft walls
    painter.drawLine(x(1140), y(60), x(1140), y(7400));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(x(600), y(60), x(600), y(pos));         // rope

    // The car: a pale cabin with a door panel.
    const QRect car(x(CarLeftTw), y(pos), x(CarWidthTw), y(CarHeightTw));
    painter.fillRect(car, toQColor(0xFFFFC0));
    painter.drawRect(car.adjusted(0, 0, -1, -1));
    // The door is inset 40 twips from the car's left and 180 from its top. The vertical line
    // through its centre splits it into two leaves.
    const QRect door(car.left() + x(40), car.top() + y(180), x(900) - x(80), y(1140));
    painter.setBrush(QColor(200, 200, 210));
    painter.drawRect(door);
    painter.drawLine(door.center().x(), door.top(), door.center().x(), door.bottom());
}

void Form_Schacht::mousePressEvent(QMouseEvent* event)
{
    // A click hides the window; the animation keeps running.
    frameOf(this)->hide();
    hide();
    event->accept();
}

void Form_Schacht::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the widget alive for the next openBeside; it is only hidden.
    event->ignore();
    hide();
}
