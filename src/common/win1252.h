#pragma once
// Windows-1252 <-> Unicode. Every byte value round-trips: the five bytes that the code page
// leaves undefined map to the C1 control characters of the same value.
#include <QByteArray>
#include <QString>

namespace Win1252 {
QString decode(const QByteArray& bytes);
QChar decodeByte(unsigned char byte);
// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text);
unsigned char encodeChar(QChar c, bool* ok = nullptr);
}
