/*
 * Derives the default password from a configured text, falling back to the built-in one on any
 * rejected input, and reads that text from the environment.
 */
#include "mainwindow/password_settings.h"

#include <QtGlobal>

#include "common/text_field_rules.h"

QString defaultPasswordFrom(const QString& configured)
{
    const QString text = configured.trimmed();
    // The text is trimmed first, so " abcd " passes with four characters, while "abc" or "abcde"
    // gives the built-in default.
    if (text.size() != TextFieldRules::PasswordLength)
        return TextFieldRules::BuiltInDefaultPassword;
    QString out;
    for (QChar c : text) {
        const char32_t u = asciiUpper(c.unicode());
        if (!isFieldCharacter(u))
            return TextFieldRules::BuiltInDefaultPassword;
        out.append(QChar(char16_t(u)));
    }
    return out;
}

QString configuredDefaultPassword()
{
    return defaultPasswordFrom(qEnvironmentVariable(PasswordDefaultVariable));
}
