/*
 * Drives the trip ledger from what the link sees. Each link event first passes through follow(),
 * which restarts the ledger when recording was switched on and stops it when switched off. The
 * ledger's decision then goes through act(), which tells TripsNotKept, updates the status-line
 * notes and, through sync(), raises or withdraws the link's requests. The build's callbacks and
 * the fetch-end, cut and failure events go to the ledger without follow().
 */
#include "trip/automatic_recording.h"

#include "common/language.h"
#include "common/status_record.h"

AutomaticRecording::AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept,
                                       std::function<void(StandingNote, const QString&)> showNote)
    : ctx_(ctx), files_(files), notKept_(notKept), showNote_(std::move(showNote))
{
}

TripLedger::Moment AutomaticRecording::now() const
{
    return TripLedger::Moment{ctx_.clock.monotonicMs(), ctx_.clock.now()};
}

bool AutomaticRecording::follow()
{
    const bool recording = on();
    // Only the edges count: off to on restarts the ledger, on to off stops it and acts on its last
    // decision. Repeated calls with the state unchanged do neither.
    const bool stopped = !recording && wasOn_;
    if (recording && !wasOn_)
        ledger_.restart(now());
    wasOn_ = recording;
    if (stopped)
        act(ledger_.stop(now()));
    // While off, sync withdraws the AutoTripRecord request, because on() turns the want into
    // Nothing.
    if (!recording)
        sync();
    return recording;
}

// ---- what the link sees -----------------------------------------------------------------------

void AutomaticRecording::settingsChanged() { follow(); }

void AutomaticRecording::liveStateSeen(bool tripRunning)
{
    if (follow())
        act(ledger_.liveState(now(), tripRunning));
}

void AutomaticRecording::statusReplied(const QByteArray& statusRecord)
{
    // A reply that fails to decode is handled as an unreadable status, not dropped.
    const std::optional<StatusRecord> r = decodeStatusRecord(statusRecord);
    if (!r) {
        statusUnreadable();
        return;
    }
    if (follow())
        act(ledger_.statusRead(now(), lastTripOutcome(statusRecord), r->samplesStored));
}

void AutomaticRecording::statusUnreadable()
{
    if (follow())
        act(ledger_.statusUnreadable(now()));
}

bool AutomaticRecording::takesFetch()
{
    if (!follow())
        return false;
    TripLedger::Decision d;
    // d is acted on whether or not the ledger takes the fetch.
    const bool took = ledger_.fetchSent(now(), d);
    act(d);
    return took;
}

void AutomaticRecording::fetchEnded() { ledger_.fetchEnded(now()); }

void AutomaticRecording::recordCut(const QByteArray& begun, int expectedLength)
{
    act(ledger_.recordCut(begun, expectedLength));
}

void AutomaticRecording::fetchFailed(const TripLoss& why, TripLedger::Failure failure)
{
    act(ledger_.fetchFailed(why, failure));
}

void AutomaticRecording::tooLong() { act(ledger_.givenUp()); }

// ---- the build --------------------------------------------------------------------------------

bool AutomaticRecording::takeFetched(const QByteArray& record)
{
    const TripLedger::Decision d = ledger_.recordReceived(record);
    act(d);
    return d.keep;
}

void AutomaticRecording::saveAutomatically(const QString& fileName, const QByteArray& record,
                                           bool shown)
{
    QString path;
    // A failed save becomes a loss and takes the same path as any record not kept, through
    // ledger_.saveFailed instead of ledger_.saved.
    if (const auto error = files_.saveInRecordingFolder(fileName, record, shown, &path)) {
        notKept(tripNotSaved(TripFiles::savePhrase(path), *error, QStringLiteral("Modul COM")));
        return;
    }
    act(ledger_.saved());
}

void AutomaticRecording::keptWithoutFile() { act(ledger_.keptWithoutFile()); }

void AutomaticRecording::notKept(const TripLoss& why) { act(ledger_.saveFailed(why)); }

// ---- what is done -----------------------------------------------------------------------------

void AutomaticRecording::act(const TripLedger::Decision& d)
{
    using Note = TripLedger::Decision::Note;
    for (const TripLoss& loss : d.say)
        notKept_.notKept(loss);
    if (d.recovered)
        notKept_.recovered(*d.recovered);
    if (d.countEnds)
        notKept_.kept(d.wordsStanding);
    // Up sets the gap from the decision; any other change clears it. The note is shown again
    // either way, and gapNote gives an empty text once the gap is cleared.
    if (d.note != Note::Same) {
        gap_ = d.note == Note::Up ? std::optional<TripLedger::Span>(d.gap) : std::nullopt;
        show(StandingNote::Interruption, gapNote());
    }
    // The note's text follows the ledger's own flag, so only the change is signalled here.
    if (d.unreadable != Note::Same)
        show(StandingNote::StatusUnreadable, unreadableNote());
    sync();
}

void AutomaticRecording::sync()
{
    auto& st = ctx_.state;
    // Example: recording on and the ledger wanting Fetch raises the request and keeps a pending
    // ReadTripRecords. Any other want but Nothing also raises it, but withdraws a pending
    // ReadTripRecords unless ManualFetchNoSave is set.
    const TripLedger::Want want = on() ? ledger_.want() : TripLedger::Want::Nothing;
    if (want != TripLedger::Want::Nothing)
        st.req.raise(Request::AutoTripRecord);
    else
        st.req.withdraw(Request::AutoTripRecord);
    // Its fetch still to go out is dropped once it is no longer wanted (a fetch by hand stays).
    if (want != TripLedger::Want::Fetch && st.req.ReadTripRecordsRequest && !st.link.ManualFetchNoSave)
        st.req.withdraw(Request::ReadTripRecords);
}

void AutomaticRecording::show(StandingNote which, const QString& text)
{
    if (showNote_)
        showNote_(which, text);
}

void AutomaticRecording::showNotesAgain()
{
    notKept_.showAgain();
    if (gap_)
        show(StandingNote::Interruption, gapNote());
    if (ledger_.unreadableNoteUp())
        show(StandingNote::StatusUnreadable, unreadableNote());
}

QString AutomaticRecording::unreadableNote() const
{
    if (!ledger_.unreadableNoteUp())
        return QString();
    return english(ctx_.state) ? QStringLiteral("status not readable: last trip not saved yet")
                               : QStringLiteral("Status nicht lesbar: letzte Fahrt noch nicht gespeichert");
}

QString AutomaticRecording::gapNote() const
{
    if (!gap_)
        return QString();
    const QString from = gap_->from.toString(QStringLiteral("HH:mm:ss"));
    const QString to = gap_->to.toString(QStringLiteral("HH:mm:ss"));
    if (english(ctx_.state))
        return QStringLiteral("recording gap %1 - %2").arg(from, to);
    return QStringLiteral("Aufzeichnungslücke %1 - %2").arg(from, to);
}
