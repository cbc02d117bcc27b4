/*
 * Builds the password and serial-number rules and applies a rule to an entry position by position,
 * taking each allowed character or else the filler's character at that position.
 */
#include "common/text_field_rules.h"

#include <QList>

namespace TextFieldRules {

TextFieldRule password(const QString& defaultPassword)
{
    return {PasswordLength, defaultPassword};
}

TextFieldRule serialNumber()
{
    return {SerialNumberLength, QString(SerialNumberLength, QLatin1Char('_'))};
}

}

bool isFieldCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

char32_t asciiUpper(char32_t c)
{
    return (c >= U'a' && c <= U'z') ? c - (U'a' - U'A') : c;
}

QString normaliseTextField(const QString& entered, const TextFieldRule& rule)
{
    const QList<uint> chars = entered.toUcs4();
    QString out;
    out.reserve(rule.length);
    // Password with filler QQQQ: "a-b" gives A, then Q for the dash, then B, then Q for the
    // missing fourth character, so "AQBQ".
    for (int i = 0; i < rule.length; ++i) {
        const char32_t c = i < chars.size() ? asciiUpper(char32_t(chars[i])) : U'\0';
        if (i < chars.size() && isFieldCharacter(c))
            out.append(QChar(char16_t(c)));
        else
            out.append(i < rule.filler.size() ? rule.filler.at(i) : QLatin1Char('_'));
    }
    return out;
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    // "AB12  " gives "AB12"; a text of blanks only gives an empty text.
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
