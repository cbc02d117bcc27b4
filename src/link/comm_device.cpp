/*
 * Resolves a port digit to a device name without allocating. The digit is clamped to 0..99 and
 * names an environment variable. When that variable is unset or empty, /dev/ttyS with the digit
 * less one is written into the object's own buffer.
 */
#include "link/comm_port.h"

#include <QFile>
#include <cstdlib>
#include <cstring>

namespace {
// Appends the decimal digits of n (0..99) at `to`; returns the end.
char* appendNumber(char* to, int n)
{
    if (n >= 10)
        *to++ = char('0' + n / 10);
    *to++ = char('0' + n % 10);
    *to = '\0';
    return to;
}
}

CommDeviceName::CommDeviceName(int digit)
{
    const int n = digit < 0 ? 0 : digit > 99 ? 99 : digit;
    char variable[16] = "LORVEX4_COM";
    appendNumber(variable + std::strlen(variable), n);
    const char* configured = std::getenv(variable);
    if (configured && *configured) {
        name_ = configured;
        return;
    }
    std::strcpy(fallback_, "/dev/ttyS");
    // Digit 1 gives ttyS0 and 2 gives ttyS1; 0 also gives ttyS0.
    appendNumber(fallback_ + std::strlen(fallback_), n > 0 ? n - 1 : 0);
    name_ = fallback_;
}

QString commDevicePath(int digit)
{
    return QFile::decodeName(CommDeviceName(digit).c_str());
}
