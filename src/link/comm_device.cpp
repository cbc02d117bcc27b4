#include "link/comm_port.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

CommDeviceName::CommDeviceName(int digit)
{
    char variable[24];
    std::snprintf(variable, sizeof variable, "LORVEX4_COM%d", digit);
    const char* configured = std::getenv(variable);
    if (configured && *configured) {
        name_ = configured;
        return;
    }
    std::snprintf(fallback_, sizeof fallback_, "/dev/ttyS%d", digit - 1);
    name_ = fallback_;
}

QString commDevicePath(int digit)
{
    return QFile::decodeName(CommDeviceName(digit).c_str());
}
