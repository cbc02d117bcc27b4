#pragma once
// Where the installation and calibration pages put their value pairs: at design positions in
// twips inside their frames, each pair as wide as its bar and box. A caption wider than its bar
// reaches over the box's column, as on the converter maker's pages; the unit label above the box
// then stands at the box's right edge, so the two texts do not meet. The unit labels of these
// pages have no background of their own.
class QWidget;
class ValuePair;

// The height of a pair's caption row in twips; the bar follows below it.
constexpr int PairCaptionTwips = 240;

// Places the pair in `frame` with its caption's top left corner at x, captionTop; returns the
// pair's right edge in twips.
int placePair(ValuePair& pair, QWidget* frame, int xTwips, int captionTopTwips);
