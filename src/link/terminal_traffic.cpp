/*
 * Turns received modem bytes into monitor text, and typed lines into outgoing Windows-1252 bytes.
 */
#include "link/terminal_traffic.h"

#include "common/win1252.h"

QString terminalDisplayText(unsigned char byte)
{
    if (byte == 10)
        return QStringLiteral("<13>\r\n");
    if (byte >= 32 && byte <= 127)
        return QString(QLatin1Char(' ')) + QChar(char16_t(byte));
    return QStringLiteral(" ");
}

QString terminalDisplayText(const QByteArray& bytes)
{
    QString out;
    // Most bytes add two characters, but byte 10 adds six, so this only sets a starting size.
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        out += terminalDisplayText(static_cast<unsigned char>(c));
    return out;
}

QByteArray terminalLine(const QString& text)
{
    return Win1252::encode(text) + '\r';
}
