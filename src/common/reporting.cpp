#include "common/reporting.h"

#include <cstring>
#include <optional>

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

AppError AppError::divisionByZero()
{
    return AppError(ErrorNumber::DivisionByZero, QStringLiteral("Division durch Null"));
}

AppError AppError::typeMismatch()
{
    return AppError(ErrorNumber::TypeMismatch, QStringLiteral("Typen unverträglich"));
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

// ---- boxes -----------------------------------------------------------------------------------

bool Reporter::isOnScreen(const ReportBox& box) const
{
    for (const ReportBox& b : onScreen_)
        if (b.sameKind(box))
            return true;
    return false;
}

MsgResult Reporter::show(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon)
{
    const ReportBox box{text, title, buttons, icon};
    if (buttons == MsgButtons::Ok) {
        // The same information is on screen already: it is not shown twice.
        if (isOnScreen(box))
            return MsgResult::Ok;
        if (inTimerHandler_ && inTimerHandler_()) {
            if (modalDepth_ > 0) {
                for (const ReportBox& q : queued_)
                    if (q.sameKind(box))
                        return MsgResult::Ok;
                queued_.append(box);
            } else {
                onScreen_.append(box);
                openNotice(box);
            }
            return MsgResult::Ok;
        }
    }
    ++modalDepth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{modalDepth_};
    std::optional<ModalWaits::Open> waiting;
    if (modalWaits_)
        waiting.emplace(*modalWaits_);
    const MsgResult answer = ask(box);
    if (modalDepth_ == 1)
        openQueued();
    return answer;
}

void Reporter::openQueued()
{
    while (!queued_.isEmpty()) {
        const ReportBox box = queued_.takeFirst();
        if (isOnScreen(box))
            continue;
        onScreen_.append(box);
        openNotice(box);
    }
}

void Reporter::noticeClosed(const ReportBox& box)
{
    for (qsizetype i = 0; i < onScreen_.size(); ++i)
        if (onScreen_[i].sameKind(box)) {
            onScreen_.removeAt(i);
            return;
        }
}
