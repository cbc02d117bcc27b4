#pragma once
// Colours the slip box of the motor page and of the wizard's motor page: white with the
// system's text colour in the usual band, white on red outside it.
#include <QLineEdit>

void colourSlipBox(QLineEdit* box, bool inBand);
