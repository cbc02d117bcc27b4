#include "trip/automatic_recording.h"

#include "common/language.h"

AutomaticRecording::AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept,
                                       std::function<void(const QString&)> showInterruption)
    : ctx_(ctx), files_(files), notKept_(notKept), showInterruption_(std::move(showInterruption))
{
}

bool AutomaticRecording::takeFetched(const QByteArray& record)
{
    endRetry();
    // The record asked for again after the port was taken from it: another record is a newer
    // trip, and the one cut short is gone.
    if (const auto cut = std::exchange(cut_, std::nullopt)) {
        const bool sameTrip = record.size() == cut->expectedLength && record.startsWith(cut->begun);
        if (!sameTrip)
            notKept_.notKept(tripSuperseded());
    }
    const std::optional<Span> span = std::exchange(pendingSpan_, std::nullopt);
    const bool again = span && lastRecorded_ && *lastRecorded_ == record;
    lastRecorded_ = record;
    if (again)
        return false;
    // A trip seen ending takes the note of an earlier interruption away; the last trip of an
    // interruption puts its own.
    noted_ = span;
    if (showInterruption_)
        showInterruption_(interruptionNote());
    return true;
}

void AutomaticRecording::saveAutomatically(const QString& fileName, const QByteArray& record,
                                           bool shown)
{
    QString path;
    if (const auto error = files_.saveInRecordingFolder(fileName, record, shown, &path)) {
        notKept_.notKept(tripNotSaved(TripFiles::savePhrase(path), *error, QStringLiteral("Modul COM")));
        return;
    }
    notKept_.kept();
}

void AutomaticRecording::fetchFailed(const TripLoss& why)
{
    auto& st = ctx_.state;
    if (retry_) {
        endRetry();
        cut_.reset();
        pendingSpan_.reset();
        st.sw.TripSeenRunning = false;   // this trip is over for the recording
        notKept_.notKept(why);
        return;
    }
    retry_ = why;
    st.link.RecordingRetry = true;
    st.link.ManualFetchNoSave = false;
    st.req.raise(Request::ReadTripRecords);
}

void AutomaticRecording::recordCut(const QByteArray& begun, int expectedLength)
{
    cut_ = Cut{begun, expectedLength};
}

void AutomaticRecording::tripBegan(bool lastAwaited)
{
    if (!lastAwaited && !retry_ && !cut_)
        return;
    // The converter keeps the last trip only: the one the recording waited for is gone.
    const TripLoss why = retry_ && !cut_ ? *retry_ : tripSuperseded();
    endRetry();
    cut_.reset();
    dropOwnFetch();
    notKept_.notKept(why);
}

void AutomaticRecording::blindSpanEnded(qint64 unseenMs)
{
    const QDateTime now = ctx_.clock.now();
    pendingSpan_ = Span{now.addMSecs(-unseenMs), now};
    ++blindSpans_;
}

void AutomaticRecording::showNotesAgain()
{
    notKept_.showAgain();
    if (noted_ && showInterruption_)
        showInterruption_(interruptionNote());
}

void AutomaticRecording::endRetry()
{
    retry_.reset();
    ctx_.state.link.RecordingRetry = false;
}

void AutomaticRecording::dropOwnFetch()
{
    auto& st = ctx_.state;
    if (!st.link.ManualFetchNoSave)
        st.req.withdraw(Request::ReadTripRecords);
}

QString AutomaticRecording::interruptionNote() const
{
    if (!noted_)
        return QString();
    const QString from = noted_->from.toString(QStringLiteral("HH:mm:ss"));
    const QString to = noted_->to.toString(QStringLiteral("HH:mm:ss"));
    if (english(ctx_.state))
        return QStringLiteral("recording gap %1 - %2").arg(from, to);
    return QStringLiteral("Aufzeichnungslücke %1 - %2").arg(from, to);
}
