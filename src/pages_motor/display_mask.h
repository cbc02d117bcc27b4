#pragma once
// The 16-bit mask of the converter's display-menu windows on the miscellaneous service page:
// one check box per bit (Check_0 .. Check_15), shown as one signed number.
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "parameters/parameter_vars.h"

namespace DisplayMask {
constexpr int Bits = 16;
// The variable of box n in the field tables.
Var boxVar(int bit);

// The number shown for the boxes: bits 0..14 add 1..16384, bit 15 subtracts 32768.
int signedValue(std::uint16_t bits);
QString displayText(std::uint16_t bits);

// The bits a typed number gives: a whole number -32768..32767 in the regional format (the number
// at its start, read with ".", within that range too; a fraction rounds half to even), taken as
// 16-bit two's complement, so -1 sets all sixteen. Nothing for any other text.
std::optional<std::uint16_t> bitsFromEntry(const QString& text, const QLocale& locale = QLocale());
}
