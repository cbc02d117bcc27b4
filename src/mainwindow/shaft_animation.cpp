/*
 * Moves the car one Step per timer tick while the link is online and the first signal box reads
 * "v0". The third signal box picks the direction, and any text other than "DN" or "UP" leaves the
 * car standing. Positions wrap between TopWrap and BottomWrap, and each move is reported to the
 * onMoved_ callback.
 */
#include "mainwindow/shaft_animation.h"

ShaftAnimation::ShaftAnimation(TimerScheduler& scheduler, const StatusDisplayModel& display,
                               const Switches& sw)
    : display_(display), sw_(sw), timer_(scheduler, QStringLiteral("Timer1"), 0)
{
    timer_.setHandler([this] { tick(); });
}

void ShaftAnimation::open()
{
    moveTo(OpenPosition);
    timer_.setInterval(IntervalMs);
    timer_.setEnabled(true);
}

void ShaftAnimation::tick()
{
    timer_.setEnabled(false);
    step();
    timer_.setEnabled(true);
}

void ShaftAnimation::step()
{
    // The boxes hold the last record's texts; offline they are stale, so the car stands.
    if (!sw_.Online)
        return;
    if (display_.text(StatusBox::signal(1)) != QLatin1String("v0"))
        return;
    const QString dir = display_.text(StatusBox::signal(3));
    if (dir == QLatin1String("DN")) {
        // Going down from 7200, past BottomWrap, restarts at TopWrap, so the car shows at 400 +
        // 200 = 600.
        int p = position_ > BottomWrap ? TopWrap : position_;
        moveTo(p + Step);
    } else if (dir == QLatin1String("UP")) {
        // Going up from 200, above TopWrap, jumps to BottomWrap first, so the car shows at 7000 -
        // 200 = 6800.
        int p = position_ < TopWrap ? BottomWrap : position_;
        moveTo(p - Step);
    }
}

void ShaftAnimation::moveTo(int pos)
{
    position_ = pos;
    if (onMoved_)
        onMoved_(pos);
}
