#pragma once
// The texts of the converter's event codes, German and English. Codes 1-31, 33-43 and 60 have
// a text; every other code has none.
#include <QString>
#include <cstdint>

// The text of `code` in the chosen language; empty for a code without a text.
QString eventCodeText(std::uint16_t code, bool english);
