/*
 * Derives the motor values from the rating plate. The rated speed is clamped into the range the
 * synchronous speed allows before the slip is taken, so the fraction, the text and the band check
 * all use the same clamped speed.
 */
#include "pages_motor/motor_derivation.h"

#include <algorithm>

#include "common/number_format.h"

float slipFraction(int syncSpeed, int ratedSpeed)
{
    if (syncSpeed <= 0)
        return 0;
    return float(double(syncSpeed - ratedSpeed) / double(syncSpeed));
}

QString slipText(int syncSpeed, int ratedSpeed)
{
    if (syncSpeed <= 0)
        return {};
    // The product is formed in 64 bits. For example, sync 1500 and rated 1440 give 6000 / 1500 =
    // 4.0.
    const double percent = double(std::int64_t(syncSpeed - ratedSpeed) * 100) / double(syncSpeed);
    return formatPattern(percent, QStringLiteral("#0.0"));
}

bool slipInBand(float fraction) { return fraction >= 0.02f && fraction <= 0.1f; }

MotorDerivation deriveMotor(int frequencyHz, int polePairs, int ratedSpeed)
{
    MotorDerivation d;
    d.syncSpeed = synchronousSpeed(frequencyHz, polePairs);
    d.ratedRange = ratedSpeedRange(d.syncSpeed);
    d.ratedSpeed = std::clamp(ratedSpeed, d.ratedRange.min, d.ratedRange.max);
    d.slip = slipFraction(d.syncSpeed, d.ratedSpeed);
    d.slipText = slipText(d.syncSpeed, d.ratedSpeed);
    d.inBand = slipInBand(d.slip);
    return d;
}
