/*
 * Converts stored colours, resolving the system window-text value from the current application
 * palette.
 */
#include "common/ui/qcolour.h"

#include <QGuiApplication>
#include <QPalette>

QColor toQColor(BgrColour c)
{
    if (c == SystemWindowText)
        return QGuiApplication::palette().color(QPalette::WindowText);
    return QColor(bgrRed(c), bgrGreen(c), bgrBlue(c));
}
