#pragma once
// What the terminal mode sends to the PC's modem and how it shows what arrives.
#include <QByteArray>
#include <QString>

namespace ModemCommand {
// Each command is one string ended by a carriage return alone.
inline const QByteArray Answer = QByteArrayLiteral("ATA\r");
// Escape and hang up in one string, no pause around "+++".
inline const QByteArray HangUp = QByteArrayLiteral("+++ATH\r");
// Factory settings, extended result codes, no automatic answer, carrier detect always on, DTR
// ignored, stored as profile 0 and loaded at power-up.
inline const QByteArray Configure = QByteArrayLiteral("AT&FX1S0=0\\C0&C0&D0&W0&Y0\r");
// The attention check sent right after the configuration.
inline const QByteArray Attention = QByteArrayLiteral("AT\r");
}

// The text a received byte adds to the monitors: 10 ends the line after "<13>", 32..127 are a
// blank and the character, every other byte a blank.
QString terminalDisplayText(unsigned char byte);
QString terminalDisplayText(const QByteArray& bytes);

// A line typed in the terminal window as it goes out: Windows-1252 bytes and a carriage return.
QByteArray terminalLine(const QString& text);
