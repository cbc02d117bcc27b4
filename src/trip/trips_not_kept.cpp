#include "trip/trips_not_kept.h"

#include "common/language.h"

namespace {
// One reason, one box: the error's number and words (whichever file it met), or the box's
// first line and the reason's words where it has no error.
QString reasonKey(const TripLoss& loss)
{
    if (loss.error)
        return loss.title + QLatin1Char('|') + QString::number(loss.error->number())
               + QLatin1Char('|') + loss.error->description(false);
    return loss.title + QLatin1Char('|') + loss.phrase + QLatin1Char('|') + loss.reason.german;
}
}

TripLoss tripFetchTimedOut(const QString& comTitle, bool someBytes)
{
    return TripLoss{QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! "), std::nullopt, comTitle,
                    someBytes ? ErrorWords{QStringLiteral("Fahrtaufzeichnung unvollständig übertragen"),
                                           QStringLiteral("trip record cut short")}
                              : ErrorWords{QStringLiteral("keine Antwort vom Umrichter"),
                                           QStringLiteral("no answer from the converter")}};
}

TripLoss tripRecordDamaged()
{
    const AppError e = AppError::numbered(ErrorNumber::TripRecordDamaged);
    return TripLoss{QStringLiteral("Fahrdaten auswerten 2"), e,
                    QStringLiteral("Modul Fahrtaufzeichnung"),
                    ErrorWords{e.description(false), e.description(true)}};
}

TripLoss tripStatusUnusable(const QString& comTitle, bool noSamples)
{
    return TripLoss{QStringLiteral("Fahrtaufzeichnung anfordern"), std::nullopt, comTitle,
                    noSamples ? ErrorWords{QStringLiteral("Umrichter meldet keine Daten"),
                                           QStringLiteral("converter reports no records")}
                              : ErrorWords{QStringLiteral("kein lesbarer Status"),
                                           QStringLiteral("no readable status")}};
}

TripLoss tripSuperseded()
{
    return TripLoss{QStringLiteral("Fahrtaufzeichnung anfordern"), std::nullopt,
                    QStringLiteral("Modul Fahrtaufzeichnung"),
                    ErrorWords{QStringLiteral("neue Fahrt vor dem Abholen"),
                               QStringLiteral("new trip before the fetch")}};
}

TripLoss tripNotSaved(const QString& phrase, const AppError& error, const QString& title)
{
    return TripLoss{phrase, error, title, ErrorWords{error.description(false), error.description(true)}};
}

TripsNotKept::TripsNotKept(AppContext& ctx, std::function<void(const QString&)> showNote)
    : ctx_(ctx), showNote_(std::move(showNote))
{
}

void TripsNotKept::notKept(const TripLoss& loss)
{
    ++count_;
    lastReason_ = loss.reason;
    if (showNote_)
        showNote_(note());
    const QString key = reasonKey(loss);
    if (said_.contains(key))
        return;
    said_.insert(key);
    const bool en = english(ctx_.state);
    ctx_.reporter.show(loss.error ? failureText(loss.phrase, *loss.error, en)
                                  : loss.phrase + QStringLiteral("\r\n")
                                        + (en ? loss.reason.english : loss.reason.german),
                       loss.title);
}

void TripsNotKept::showAgain()
{
    if (count_ > 0 && showNote_)
        showNote_(note());
}

void TripsNotKept::kept()
{
    const bool counted = count_ > 0;
    count_ = 0;
    said_.clear();
    if (counted && showNote_)
        showNote_(QString());
}

QString TripsNotKept::note() const
{
    if (count_ == 0)
        return QString();
    const bool en = english(ctx_.state);
    const QString reason = en ? lastReason_.english : lastReason_.german;
    if (en)
        return (count_ == 1 ? QStringLiteral("1 trip not saved: ")
                            : QStringLiteral("%1 trips not saved: ").arg(count_))
               + reason;
    return (count_ == 1 ? QStringLiteral("1 Fahrt nicht gespeichert: ")
                        : QStringLiteral("%1 Fahrten nicht gespeichert: ").arg(count_))
           + reason;
}
