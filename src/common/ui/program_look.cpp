/*
 * Sets the application-wide font and window icon once, so every widget created afterwards inherits
 * both.
 */
#include "common/ui/program_look.h"

#include <QApplication>
#include <QFont>

#include "common/ui/theme_icons.h"

void applyProgramLook()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}
