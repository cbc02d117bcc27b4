/*
 * Formats a cell as "n: value" with the byte unsigned (0-255); cells out of range stay empty.
 */
#include "parameters/parameter_overview.h"

QString overviewCellText(int n, const QByteArray& reply)
{
    if (n < 0 || n >= OverviewFilledCells || n >= reply.size())
        return QString();
    return QString::number(n) + QStringLiteral(": ")
           + QString::number(static_cast<unsigned char>(reply[n]));
}
