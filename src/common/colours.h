#pragma once
// Colours as the program's tables write them: &HBBGGRR values (blue in the high byte).
#include <cstdint>

using BgrColour = std::uint32_t;

constexpr BgrColour bgrFromRgb(int r, int g, int b)
{
    return BgrColour(r & 0xFF) | (BgrColour(g & 0xFF) << 8) | (BgrColour(b & 0xFF) << 16);
}
constexpr int bgrRed(BgrColour c) { return int(c & 0xFF); }
constexpr int bgrGreen(BgrColour c) { return int((c >> 8) & 0xFF); }
constexpr int bgrBlue(BgrColour c) { return int((c >> 16) & 0xFF); }

// The system window-text colour as the tables name it (&H80000008).
constexpr BgrColour SystemWindowText = 0x80000008u;
constexpr bool isSystemColour(BgrColour c) { return (c & 0x80000000u) != 0; }

// The twelve program-wide status colours, set by every run of the start procedure.
struct ColourPalette {
    BgrColour white = 0, yellow = 0, orange = 0, red = 0, green = 0, darkBlue = 0, black = 0,
              lightRed = 0, lightGreen = 0, lightCyan = 0, magenta = 0, cyan = 0;

    void setStandard();
};
