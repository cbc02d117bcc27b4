#include "link/comm_port.h"

QString commDevicePath(int digit)
{
    const QString configured =
        qEnvironmentVariable(QStringLiteral("LORVEX4_COM%1").arg(digit).toLatin1().constData());
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("/dev/ttyS%1").arg(digit - 1);
}
