/*
 * Converts twips to pixels on each axis with the widget's own logical DPI, so different horizontal
 * and vertical DPIs each scale their own dimension.
 */
#include "common/ui/twips_widget.h"

#include <QWidget>

#include "common/twips.h"

int twipsX(const QWidget* w, int twips) { return twipsToPx(twips, w->logicalDpiX()); }
int twipsY(const QWidget* w, int twips) { return twipsToPx(twips, w->logicalDpiY()); }

QSize twipsSize(const QWidget* w, int widthTwips, int heightTwips)
{
    return {twipsX(w, widthTwips), twipsY(w, heightTwips)};
}
