/*
 * Looks icons up in one fixed theme: each themeIcon call first makes that theme the current one,
 * widening the search path with the data-location icon folders, then returns the icon or a null
 * one. setPicture uses that null result to choose between a picture and the fallback text, and
 * sizes the picture to the button.
 */
#include "common/ui/theme_icons.h"

#include <QAbstractButton>
#include <QStandardPaths>
#include <QToolButton>
#include <algorithm>

namespace {
const QString Theme = QStringLiteral("Adwaita");

void useProgramTheme()
{
    // Once the theme is set, later calls only compare its name.
    if (QIcon::themeName() == Theme)
        return;
    QStringList paths = QIcon::themeSearchPaths();
    QStringList dirs = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("icons"),
                                                 QStandardPaths::LocateDirectory);
    dirs << QStringLiteral("/usr/share/icons");
    // Paths already searched keep their place; each folder is added once.
    for (const QString& dir : dirs)
        if (!paths.contains(dir))
            paths << dir;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(Theme);
}
}

QIcon themeIcon(const QString& name)
{
    if (name.isEmpty())
        return {};
    useProgramTheme();
    // A name the theme lacks gives a null icon that callers can test.
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

QIcon programIcon() { return themeIcon(QStringLiteral("applications-engineering")); }

void setPicture(QAbstractButton* button, const QString& iconName, const QString& fallbackText)
{
    const QIcon icon = themeIcon(iconName);
    if (icon.isNull()) {
        // Clears a picture set earlier, so the button shows the text alone.
        button->setIcon(QIcon());
        button->setText(fallbackText);
        return;
    }
    button->setIcon(icon);
    // The picture fills the square button but for a small margin.
    const QSize room = button->size().isValid() && button->width() > 8
                           ? button->size() - QSize(9, 9)
                           : QSize(24, 24);
    const int side = std::clamp(std::min(room.width(), room.height()), 16, 32);
    button->setIconSize(QSize(side, side));
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tool->setText(fallbackText);   // not shown beside the picture; names the button
    } else {
        // Plain buttons show the picture alone, with no text beside it.
        button->setText(QString());
    }
}
