/*
 * Builds numbered errors with German and English words and an optional detail, and shows message
 * boxes through a Reporter. An Ok-only box already on screen is not shown again. Raised inside a
 * timer handler, it opens as a notice that does not wait, or it is queued while a modal box is
 * open. The queue opens once the outermost modal box returns. onScreen_ lists open notices until
 * withdraw() or noticeClosed() takes them off.
 */
#include "common/reporting.h"

#include <cstring>
#include <optional>

AppError::AppError(int number, QString description)
    : AppError(number, ErrorWords{description, description})
{
}

// The runtime_error message is always the German words, whatever language is shown.
AppError::AppError(int number, ErrorWords words, QString detail)
    : std::runtime_error(words.german.toStdString()), number_(number), words_(std::move(words)),
      detail_(std::move(detail))
{
}

// Words "Overflow" with detail "x" give "Overflow (x)"; empty words give the detail alone.
QString AppError::description(bool english) const
{
    const QString& words = english ? words_.english : words_.german;
    if (detail_.isEmpty())
        return words;
    if (words.isEmpty())
        return detail_;
    return words + QStringLiteral(" (") + detail_ + QLatin1Char(')');
}

AppError AppError::numbered(int number, QString detail)
{
    return AppError(number, ErrorWords{errorText(number, false), errorText(number, true)},
                    std::move(detail));
}

AppError AppError::overflow() { return numbered(ErrorNumber::Overflow); }
AppError AppError::subscriptOutOfRange() { return numbered(ErrorNumber::SubscriptOutOfRange); }
AppError AppError::divisionByZero() { return numbered(ErrorNumber::DivisionByZero); }
AppError AppError::typeMismatch() { return numbered(ErrorNumber::TypeMismatch); }

// The detail is the C library's text for errnoValue.
AppError AppError::fromErrno(int errnoValue, int number)
{
    return numbered(number, QString::fromLocal8Bit(std::strerror(errnoValue)));
}

AppError AppError::ofFile(int errnoValue, const QString& path)
{
    return fromErrno(errnoValue, errorNumberOfErrno(errnoValue, path));
}

QString failureText(const QString& contextPhrase, int number, const QString& description)
{
    // Context, number and description, each on its own line, joined by CR LF.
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
    // Only Ok boxes can be skipped or shown without waiting; a box with other buttons always waits
    // for its answer.
    if (buttons == MsgButtons::Ok) {
        // The same information is on screen already: it is not shown twice.
        if (isOnScreen(box))
            return MsgResult::Ok;
        // Without an inTimerHandler_ callback, an Ok box is asked modally like any other box.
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
    // The guard lowers the depth again even when ask() throws.
    ++modalDepth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{modalDepth_};
    std::optional<ModalWaits::Open> waiting;
    if (modalWaits_)
        waiting.emplace(*modalWaits_);
    const MsgResult answer = ask(box);
    // Only the outermost box opens the queue: the guard still counts this box here, so a nested
    // box sees a depth above 1.
    if (modalDepth_ == 1)
        openQueued();
    return answer;
}

void Reporter::openQueued()
{
    while (!queued_.isEmpty()) {
        const ReportBox box = queued_.takeFirst();
        // A notice of the same kind opened meanwhile is not opened twice.
        if (isOnScreen(box))
            continue;
        onScreen_.append(box);
        openNotice(box);
    }
}

bool Reporter::withdrawQueued(const QString& text, const QString& title)
{
    const ReportBox box{text, title};
    // Removes every queued box of this kind; true when at least one was removed.
    return queued_.removeIf([&](const ReportBox& q) { return q.sameKind(box); }) > 0;
}

bool Reporter::withdraw(const QString& text, const QString& title)
{
    // Takes the queued copies and the first on-screen box of this kind; true when either existed.
    const bool wasQueued = withdrawQueued(text, title);
    const ReportBox box{text, title};
    for (qsizetype i = 0; i < onScreen_.size(); ++i)
        if (onScreen_[i].sameKind(box)) {
            // Off the list first: a box of this kind raised while it closes opens anew.
            const ReportBox shown = onScreen_.takeAt(i);
            closeNotice(shown);
            return true;
        }
    return wasQueued;
}

void Reporter::noticeClosed(const ReportBox& box)
{
    // Only the first entry of this kind is removed.
    for (qsizetype i = 0; i < onScreen_.size(); ++i)
        if (onScreen_[i].sameKind(box)) {
            onScreen_.removeAt(i);
            return;
        }
}
