#pragma once
// Twips on a widget: converted with the widget's own logical DPI, horizontally and vertically.
#include <QSize>

class QWidget;

int twipsX(const QWidget* w, int twips);
int twipsY(const QWidget* w, int twips);
QSize twipsSize(const QWidget* w, int widthTwips, int heightTwips);
