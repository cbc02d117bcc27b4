#include "common/reporting.h"

#include <cstring>

AppError::AppError(int number, QString description)
    : std::runtime_error(description.toStdString()), number_(number),
      description_(std::move(description))
{
}

AppError AppError::overflow() { return AppError(ErrorNumber::Overflow, QStringLiteral("Überlauf")); }

AppError AppError::subscriptOutOfRange()
{
    return AppError(ErrorNumber::SubscriptOutOfRange,
                    QStringLiteral("Index außerhalb des gültigen Bereichs"));
}

AppError AppError::fromErrno(int errnoValue, int number)
{
    return AppError(number, QString::fromLocal8Bit(std::strerror(errnoValue)));
}

QString failureText(const QString& contextPhrase, int number, const QString& description)
{
    return contextPhrase + QStringLiteral("\r\n") + QString::number(number)
           + QStringLiteral("\r\n") + description;
}
