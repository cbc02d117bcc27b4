#pragma once
// The plain controls the parameter pages are built of: their design colours and sizes.
#include <QString>

#include "common/colours.h"

class QGroupBox;
class QRect;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A value box: white, text centred, 735 twips wide.
QLineEdit* pageTextBox(const QString& name, QWidget* parent);
// A box that only shows what another part writes into it: as a value box, read-only, with an
// arrow pointer; `back` is its design colour.
QLineEdit* displayBox(const QString& name, BgrColour back, QWidget* parent);
// A braking-distance box marked red while the converter reports the distance too short, in the
// system's window colour otherwise.
void markTooShort(QLineEdit* box, bool tooShort);
// A unit label: white, text centred, 735 twips wide.
QLabel* unitLabel(const QString& name, const QString& text, QWidget* parent);
// A label with its objectName.
QLabel* pageLabel(const QString& name, const QString& text, QWidget* parent);
// A frame with its objectName and caption.
QGroupBox* pageFrame(const QString& name, const QString& caption, QWidget* parent);
// The part of a frame that lies below its caption and inside its border, in the frame's
// coordinates.
QRect frameContentRect(const QGroupBox* frame);
// Moves the frame's controls down together, as far as the highest of them needs to clear the
// caption and the border line; a control that would then reach over the bottom edge is made
// shorter. Run after the frame's controls have been placed.
void keepBelowCaption(QGroupBox* frame);
// A command button on its design colour, its caption wrapped over as many lines as it needs.
QPushButton* pageButton(const QString& name, const QString& caption, BgrColour back,
                        QWidget* parent);
// Places a widget at its design position in twips within its parent, at its natural size.
void placeAt(QWidget* w, int xTwips, int yTwips);
// The window of a page: caption, fixed size from its design twips, no minimise or maximise.
void setUpPageWindow(QWidget* page, const QString& caption, int widthTwips, int heightTwips);
