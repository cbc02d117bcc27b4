#pragma once
// The lift installation's efficiency from two downward runs at constant speed, an empty one and
// one with a known payload: the payload's lifting power at the mean speed of both runs divided
// by the motor efficiency times the difference of the two input powers.
#include <QString>

// The run boxes as they read (kW and m/s, regional numbers) and the two bars.
struct EfficiencyRuns {
    QString emptyPowerKw;
    QString emptySpeedMs;
    QString loadPowerKw;
    QString loadSpeedMs;
    int payloadKg = 0;
    int motorEfficiencyPercent = 100;
};

// The efficiency in percent. Throws AppError: 13 when a run box is empty or holds no number,
// 11 when both runs drew the same power, 6 when the result is no finite number.
double installationEfficiency(const EfficiencyRuns& runs);
// The result box's text: the pattern "00.0" (07.5, 73.3, 105.2).
QString efficiencyText(double percent);
