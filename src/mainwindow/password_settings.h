#pragma once
// The default converter password: what an empty password entry gives and whose letters pad a
// short entry and replace characters a password may not hold. A setting, read from the
// environment variable LORVEX4_PASSWORD_DEFAULT; without it (or with an unusable value) the
// built-in "QQQQ".
#include <QString>

inline constexpr const char* PasswordDefaultVariable = "LORVEX4_PASSWORD_DEFAULT";

// The setting's value from its configured text: four digits or ASCII letters (upper-cased);
// anything else (empty, another length, other characters) gives the built-in "QQQQ".
QString defaultPasswordFrom(const QString& configured);

// The setting as configured in this process's environment.
QString configuredDefaultPassword();
