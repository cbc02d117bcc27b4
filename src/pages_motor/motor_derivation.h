#pragma once
// What the motor data page derives from the rating plate, for the page and the commissioning
// wizard's motor page alike: the synchronous speed from frequency and pole pairs, the range the
// rated speed may take, the rated slip as a fraction and as the text "#0.0" in percent, and
// whether the slip lies in the usual band of 2 % to 10 % (the slip box is white there, red
// elsewhere).
#include <QString>

#include "common/colours.h"
#include "parameters/derived_values.h"

namespace SlipColour {
constexpr BgrColour InBandBack = 0xFFFFFF;   // white, with the system's window-text colour
constexpr BgrColour OutOfBandBack = 0x0000FF;   // red
constexpr BgrColour OutOfBandText = 0xFFFFFF;   // white
}

// (sync - rated) / sync in single precision; 0 when there is no synchronous speed.
float slipFraction(int syncSpeed, int ratedSpeed);
// (sync - rated) x 100 / sync in percent with the pattern "#0.0" (regional separator); empty
// when there is no synchronous speed.
QString slipText(int syncSpeed, int ratedSpeed);
// 0.02 <= slip <= 0.1, both bounds included, compared in single precision.
bool slipInBand(float fraction);

// Everything the page shows for a frequency, pole pairs and rated speed: the rated speed is
// first brought into the range the synchronous speed allows.
struct MotorDerivation {
    int syncSpeed = 0;
    RatedSpeedRange ratedRange;
    int ratedSpeed = 0;
    float slip = 0;
    QString slipText;
    bool inBand = false;
};
MotorDerivation deriveMotor(int frequencyHz, int polePairs, int ratedSpeed);
