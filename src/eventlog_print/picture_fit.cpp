/*
 * Picks a page orientation for a captured picture and scales it to fill the printable area without
 * changing its aspect ratio.
 */
#include "eventlog_print/picture_fit.h"

PageOrientation pictureOrientation(const QSize& picture)
{
    return picture.height() >= picture.width() ? PageOrientation::Portrait
                                               : PageOrientation::Landscape;
}

QSizeF fittedPictureSize(const QSizeF& picture, const QSizeF& printable)
{
    if (picture.isEmpty() || printable.isEmpty())
        return {};
    const double r = picture.width() / picture.height();
    // E.g. a 800x400 picture (r = 2) in a 600x800 area (ratio 0.75) takes the full width: 600x300.
    if (r >= printable.width() / printable.height())
        return {printable.width(), printable.width() / r};
    return {printable.height() * r, printable.height()};
}
