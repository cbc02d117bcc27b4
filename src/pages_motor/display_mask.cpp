/*
 * Converts between the 16 check boxes of the display mask, their bits and the signed number shown
 * for them.
 */
#include "pages_motor/display_mask.h"

#include "pages/entry_check.h"

namespace DisplayMask {

Var boxVar(int bit)
{
    static constexpr std::array<Var, Bits> vars = {
        Var::BitmaskBox_0,  Var::BitmaskBox_1,  Var::BitmaskBox_2,  Var::BitmaskBox_3,
        Var::BitmaskBox_4,  Var::BitmaskBox_5,  Var::BitmaskBox_6,  Var::BitmaskBox_7,
        Var::BitmaskBox_8,  Var::BitmaskBox_9,  Var::BitmaskBox_10, Var::BitmaskBox_11,
        Var::BitmaskBox_12, Var::BitmaskBox_13, Var::BitmaskBox_14, Var::BitmaskBox_15,
    };
    // at() throws std::out_of_range for a bit outside 0..15.
    return vars.at(std::size_t(bit));
}

// For example, 0x8000 shows as -32768 and 0xFFFF shows as -1.
int signedValue(std::uint16_t bits) { return (bits & 0x8000) ? int(bits) - 65536 : int(bits); }

QString displayText(std::uint16_t bits) { return QString::number(signedValue(bits)); }

std::optional<std::uint16_t> bitsFromEntry(const QString& text, const QLocale& locale)
{
    const std::optional<std::int64_t> v = checkWholeNumberEntry(text, -32768, 32767, locale);
    if (!v)
        return std::nullopt;
    // Masking a negative entry keeps its two's-complement low 16 bits. For example, -32768 becomes
    // 0x8000.
    return std::uint16_t(*v & 0xFFFF);
}

}
