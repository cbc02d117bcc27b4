/*
 * Computes the installation's efficiency from an empty run and a loaded run. Any text that is not
 * a finite number throws a type mismatch.
 */
#include "pages_motor/efficiency_calculation.h"

#include <cmath>

#include "common/number_format.h"
#include "common/reporting.h"

namespace {
constexpr double Gravity = 9.81;

double number(const QString& text)
{
    double v = 0;
    if (!parseDecimal(text, &v) || !std::isfinite(v))
        throw AppError::typeMismatch();
    return v;
}
}

double installationEfficiency(const EfficiencyRuns& runs)
{
    const double powerDifference = std::fabs(number(runs.emptyPowerKw) - number(runs.loadPowerKw));
    // The mean speed is kept in single precision.
    const float loadSpeed = float(number(runs.loadSpeedMs));
    const float emptySpeed = float(number(runs.emptySpeedMs));
    const float meanSpeed = (loadSpeed + emptySpeed) / 2.0f;
    // For example, with a mean speed of 1.0 m/s and a payload of 1000 kg, the lifting power is
    // 9.81 kW.
    const double liftingPowerKw = double(meanSpeed) * (Gravity * runs.payloadKg) / 1000.0;
    const float motorEfficiency = float(runs.motorEfficiencyPercent / 100.0);
    // With a motor efficiency of 90 % and runs 12 kW apart, the divisor is 10.8. The result is
    // then 9.81 / 10.8 = 0.908, returned as 90.83.
    const double divisor = double(motorEfficiency) * powerDifference;
    // The divisor is zero when both runs draw the same power or the motor efficiency is zero.
    if (divisor == 0.0)
        throw AppError::divisionByZero();
    const double efficiency = std::fabs(liftingPowerKw) / divisor;
    // A very small divisor can push the quotient to infinity, and that case is reported as an
    // overflow.
    if (!std::isfinite(efficiency))
        throw AppError::overflow();
    return efficiency * 100.0;
}

QString efficiencyText(double percent) { return formatPattern(percent, QStringLiteral("00.0")); }
