#pragma once
// The speed-controller presets of the wizard: the values of the slip band that the motor page's
// slip box shows (the band table the speed-controller page uses) go into the working copies of
// the controller page. A slip text that is no number is reported and sets nothing.
#include <QString>

#include "wizard/working_copy.h"

class Reporter;

// Sets Kp, Ki and the flux boost of the slip's band and K-Ruck, friction and Kd to 0; the
// i-limit stays. False (after the report) when the text is no number.
bool applyControllerPresets(WizardCopies& copies, const QString& slipText, Reporter& reporter);
