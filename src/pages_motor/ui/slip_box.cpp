/*
 * Recolours the slip box through its own palette: red-band colours out of band, the application's
 * text colour in band.
 */
#include "pages_motor/ui/slip_box.h"

#include <QApplication>
#include <QPalette>

#include "common/ui/qcolour.h"
#include "pages_motor/motor_derivation.h"

void colourSlipBox(QLineEdit* box, bool inBand)
{
    QPalette p = box->palette();
    if (inBand) {
        p.setColor(QPalette::Base, toQColor(SlipColour::InBandBack));
        // Taking the text colour from the application palette undoes an earlier out-of-band text
        // colour.
        p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    } else {
        p.setColor(QPalette::Base, toQColor(SlipColour::OutOfBandBack));
        p.setColor(QPalette::Text, toQColor(SlipColour::OutOfBandText));
    }
    box->setPalette(p);
}
