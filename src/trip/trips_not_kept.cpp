/*
 * Counts trips that could not be kept, shows each distinct reason once in a message box, and keeps
 * a note with the count and the newest reason. A loss is keyed by its title plus either its error
 * number and text or its phrase and German reason. standing_ holds one key per lost trip, oldest
 * first, while reasons_ and boxes_ hold one entry per key. kept trims standing_ to the newest
 * losses and forgets any reason no longer standing. recovered takes back the newest loss of one
 * reason and withdraws its box once none is left.
 */
#include "trip/trips_not_kept.h"

#include "common/language.h"

#include <algorithm>
#include <iterator>

namespace {
// One reason, one box: the error's number and words (whichever file it met), or the box's
// first line and the reason's words where it has no error.
QString reasonKey(const TripLoss& loss)
{
    if (loss.error)
        return loss.title + QLatin1Char('|') + QString::number(loss.error->number())
               + QLatin1Char('|') + loss.error->description(false);
    // Only the German words enter the key, so the key does not change with the display language.
    return loss.title + QLatin1Char('|') + loss.phrase + QLatin1Char('|') + loss.reason.german;
}

// A loss said by its first line and its reason alone.
TripLoss withoutError(const QString& phrase, const QString& title, const char16_t* german,
                      const char16_t* english)
{
    // With no error, reasonKey and notKept take the phrase-and-reason path for these losses.
    return TripLoss{phrase, std::nullopt, title,
                    ErrorWords{QString::fromUtf16(german), QString::fromUtf16(english)}};
}
}

TripLoss tripFetchTimedOut(const QString& comTitle, bool someBytes)
{
    const QString phrase = QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! ");
    // A record cut short and no answer at all give different keys, so each gets its own box.
    return someBytes ? withoutError(phrase, comTitle, u"Fahrtaufzeichnung unvollständig übertragen",
                                    u"trip record cut short")
                     : withoutError(phrase, comTitle, u"keine Antwort vom Umrichter",
                                    u"no answer from the converter");
}

TripLoss tripRecordDamaged()
{
    // Both texts come from the numbered error: description(false) fills the German field and
    // description(true) the English field.
    const AppError e = AppError::numbered(ErrorNumber::TripRecordDamaged);
    return TripLoss{QStringLiteral("Fahrdaten auswerten 2"), e,
                    QStringLiteral("Modul Fahrtaufzeichnung"),
                    ErrorWords{e.description(false), e.description(true)}};
}

TripLoss tripStatusUnusable(const QString& comTitle, bool noSamples)
{
    const QString phrase = QStringLiteral("Fahrtaufzeichnung anfordern");
    return noSamples ? withoutError(phrase, comTitle, u"Umrichter meldet keine Daten",
                                    u"converter reports no records")
                     : withoutError(phrase, comTitle, u"kein lesbarer Status", u"no readable status");
}

TripLoss tripSuperseded()
{
    return withoutError(QStringLiteral("Fahrtaufzeichnung anfordern"), QStringLiteral("Modul Fahrtaufzeichnung"),
                        u"neue Fahrt vor dem Abholen", u"new trip before the fetch");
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
    const QString key = reasonKey(loss);
    // Every loss is counted, even one whose reason already has a box up.
    standing_.push_back(key);
    reasons_.insert(key, loss.reason);
    if (showNote_)
        showNote_(note());
    // A reason whose box is already up is counted and noted but not shown again.
    if (boxes_.contains(key))
        return;
    const bool en = english(ctx_.state);
    // The text and title are stored so that recovered can withdraw the very box that was shown,
    // even if the language changes in the meantime.
    const Box box{loss.error ? failureText(loss.phrase, *loss.error, en)
                             : loss.phrase + QStringLiteral("\r\n") + (en ? loss.reason.english : loss.reason.german),
                  loss.title};
    boxes_.insert(key, box);
    ctx_.reporter.show(box.text, box.title);
}

void TripsNotKept::showAgain()
{
    // The note is only sent again when losses stand; with none standing, nothing is sent.
    if (!standing_.empty() && showNote_)
        showNote_(note());
}

void TripsNotKept::kept(int standOn)
{
    const std::size_t before = standing_.size();
    // Keeps the newest standOn keys: with 5 standing and standOn 2, the first 3 go. A negative
    // standOn counts as 0 and clears them all, and one larger than the size keeps them all.
    standing_.erase(standing_.begin(), standing_.end() - std::min<std::ptrdiff_t>(std::max(standOn, 0), std::ssize(standing_)));
    // A reason no trip counted stands for any more is forgotten, with its box.
    const auto gone = [&](const auto& it) { return std::find(standing_.begin(), standing_.end(), it.key()) == standing_.end(); };
    for (auto it = reasons_.begin(); it != reasons_.end();)
        it = gone(it) ? reasons_.erase(it) : std::next(it);
    for (auto it = boxes_.begin(); it != boxes_.end();)
        it = gone(it) ? boxes_.erase(it) : std::next(it);
    // The note is sent again only when the count changed.
    if (standing_.size() != before && showNote_)
        showNote_(note());
}

void TripsNotKept::recovered(const TripLoss& loss)
{
    const QString key = reasonKey(loss);
    // The search runs from the back, so the newest loss with that reason is the one removed.
    const auto it = std::find(standing_.rbegin(), standing_.rend(), key);
    if (it == standing_.rend())
        return;
    // std::next(it).base() gives the forward iterator to the same element that it points at.
    standing_.erase(std::next(it).base());
    // No trip counted stands for its reason any more: its box goes.
    if (std::find(standing_.begin(), standing_.end(), key) == standing_.end()) {
        // withdraw gets the text and title stored when the box was shown.
        if (const auto box = boxes_.constFind(key); box != boxes_.cend())
            ctx_.reporter.withdraw(box->text, box->title);
        boxes_.remove(key);
    }
    if (showNote_)
        showNote_(note());
}

QString TripsNotKept::note() const
{
    const int n = count();
    if (n == 0)
        return QString();
    // The reason of the last trip counted.
    const bool en = english(ctx_.state);
    const ErrorWords words = reasons_.value(standing_.back());
    const QString reason = en ? words.english : words.german;
    if (en)
        return (n == 1 ? QStringLiteral("1 trip not saved: ") : QStringLiteral("%1 trips not saved: ").arg(n))
               + reason;
    // Example: with 3 standing and the newest a timeout with no bytes, the German note reads "3
    // Fahrten nicht gespeichert: keine Antwort vom Umrichter".
    return (n == 1 ? QStringLiteral("1 Fahrt nicht gespeichert: ")
                   : QStringLiteral("%1 Fahrten nicht gespeichert: ").arg(n))
           + reason;
}
