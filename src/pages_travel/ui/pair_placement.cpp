/*
 * Moves a value pair's cell into a frame at twips positions, lets a wide caption reach over the
 * box column, and returns the right edge so a caller can line up the next pair.
 */
#include "pages_travel/ui/pair_placement.h"

#include <QLabel>
#include <QScrollBar>

#include "common/twips.h"
#include "common/ui/twips_widget.h"
#include "pages/ui/value_pair.h"

int placePair(ValuePair& pair, QWidget* frame, int xTwips, int captionTopTwips)
{
    QWidget* cell = pair.cell();
    cell->setParent(frame);
    pair.unitLabel()->setAutoFillBackground(false);
    if (QLabel* caption = pair.captionLabel();
        caption && caption->sizeHint().width() > pair.bar()->width())
        pair.letCaptionReachOverBox();
    cell->adjustSize();
    cell->move(twipsX(cell, xTwips), twipsY(cell, captionTopTwips));
    // At 96 dpi a 100 px cell placed at 1680 twips ends at 1680 + 1500 = 3180 twips.
    return xTwips + pxToTwips(cell->width(), cell->logicalDpiX());
}
