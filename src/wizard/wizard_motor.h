#pragma once
// What the wizard's motor page derives from frequency, pole pairs and rated speed: the motor
// page's synchronous speed, rated-speed range and slip text, and the wizard's own colour rule,
// which reads the slip as the box shows it (a slip of 1.96 % shows as 2,0 and counts as in
// range) and so also colours a slip the technician typed.
#include <QString>

#include "pages_motor/motor_derivation.h"

// Whether a slip box text lies in the band 2 <= slip <= 10 (percent, regional format). A text
// that is no number lies outside.
bool wizardSlipTextInBand(const QString& slipText);

struct WizardMotorView {
    MotorDerivation motor;   // synchronous speed, rated-speed range, rated speed, slip text
    bool slipInBand = false; // the box white; red otherwise
};
WizardMotorView deriveWizardMotor(int frequencyHz, int polePairs, int ratedSpeed);
