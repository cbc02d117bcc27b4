/*
 * Adds the wizard's slip colour check to the motor page's derivation, reading back the slip text
 * that deriveMotor formats.
 */
#include "wizard/wizard_motor.h"

#include "common/number_format.h"

bool wizardSlipTextInBand(const QString& slipText)
{
    double x = 0;
    // Both ends count: a text read as 10.0 passes, 10.1 does not.
    return parseDecimal(slipText, &x) && x >= 2.0 && x <= 10.0;
}

WizardMotorView deriveWizardMotor(int frequencyHz, int polePairs, int ratedSpeed)
{
    WizardMotorView v;
    v.motor = deriveMotor(frequencyHz, polePairs, ratedSpeed);
    v.slipInBand = wizardSlipTextInBand(v.motor.slipText);
    return v;
}
