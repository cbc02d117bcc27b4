/*
 * Decodes byte by byte: 0x80..0x9F through the 32-entry table, every other value unchanged.
 * Encoding reverses this, passing below 0x80 and 0xA0..0xFF straight through and searching the
 * table for the rest. Both directions produce one output unit per input unit.
 */
#include "common/win1252.h"

#include <array>

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

namespace Win1252 {

QChar decodeByte(unsigned char byte)
{
    // The table index is byte - 0x80, so 0..31.
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(decodeByte(static_cast<unsigned char>(b)));
    return out;
}

unsigned char encodeChar(QChar c, bool* ok)
{
    const char16_t u = c.unicode();
    if (ok)
        *ok = true;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // A linear search: a character found at index i becomes byte 0x80 + i.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    // '?' is also a valid character of its own; only `ok` tells the two cases apart, and encode()
    // does not pass it.
    if (ok)
        *ok = false;
    return '?';
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    // One byte per UTF-16 unit, so reserving text.size() is exact.
    out.reserve(text.size());
    for (QChar c : text)
        out.append(static_cast<char>(encodeChar(c)));
    return out;
}

}
