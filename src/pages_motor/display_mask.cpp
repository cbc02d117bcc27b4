#include "pages_motor/display_mask.h"

#include "pages/entry_check.h"

namespace DisplayMask {

const char* boxVar(int bit)
{
    static const std::array<const char*, Bits> names = {
        "BitmaskBox_0",  "BitmaskBox_1",  "BitmaskBox_2",  "BitmaskBox_3",
        "BitmaskBox_4",  "BitmaskBox_5",  "BitmaskBox_6",  "BitmaskBox_7",
        "BitmaskBox_8",  "BitmaskBox_9",  "BitmaskBox_10", "BitmaskBox_11",
        "BitmaskBox_12", "BitmaskBox_13", "BitmaskBox_14", "BitmaskBox_15",
    };
    return names.at(std::size_t(bit));
}

int signedValue(std::uint16_t bits) { return (bits & 0x8000) ? int(bits) - 65536 : int(bits); }

QString displayText(std::uint16_t bits) { return QString::number(signedValue(bits)); }

std::optional<std::uint16_t> bitsFromEntry(const QString& text, const QLocale& locale)
{
    const std::optional<std::int64_t> v = checkWholeNumberEntry(text, -32768, 32767, locale);
    if (!v)
        return std::nullopt;
    return std::uint16_t(*v & 0xFFFF);
}

}
