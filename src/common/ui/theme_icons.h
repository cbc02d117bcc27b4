#pragma once
// Pictures of the picture buttons and the windows: icons of the freedesktop icon theme the
// program is installed with (Adwaita, from the Debian package adwaita-icon-theme), looked up by
// their theme names. The theme is set explicitly, so the pictures are the same on any desktop,
// offscreen and on a virtual X server.
#include <QIcon>
#include <QString>

class QAbstractButton;

// The theme's icon of that name; a null icon where the theme has none.
QIcon themeIcon(const QString& name);
// The icon of the program's windows.
QIcon programIcon();
// Gives a picture button its picture, sized to the button; where the theme has no such icon
// (or no name is given) the button shows `fallbackText` instead.
void setPicture(QAbstractButton* button, const QString& iconName, const QString& fallbackText);
