#pragma once
// A captured window on the page: portrait when the picture is at least as high as wide, else
// landscape; painted at the top left corner of the printable area as large as it allows
// without distortion.
#include <QSize>
#include <QSizeF>

enum class PageOrientation { Portrait = 1, Landscape = 2 };

PageOrientation pictureOrientation(const QSize& picture);

// The painted size of `picture` in an area of `printable` (any unit): the full width when the
// picture is relatively at least as wide as the area, else the full height.
QSizeF fittedPictureSize(const QSizeF& picture, const QSizeF& printable);

