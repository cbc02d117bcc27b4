#pragma once
// The installation text the converter stores with its set: 16 characters, each a digit or an
// ASCII letter.
#include <QString>

constexpr int InstallationTextLength = 16;

// What the box holds once the technician leaves it: an empty box gives 16 "_"; otherwise upper
// case, padded to 16, and every character that is no digit or ASCII letter (blanks, points,
// umlauts, the padding) becomes "_".
QString normaliseInstallationText(const QString& entered);
