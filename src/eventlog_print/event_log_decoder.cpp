/*
 * Turns one event-log reply into the window's texts. The firmware version in the link's version
 * text decides how each 29-byte record is read. The count byte is checked against the bytes that
 * arrived, and the records are rendered into the list, the print copy and, for trip data, the
 * working box. A reply whose length does not match raises one new request for the whole log, and
 * the flag that remembers this is cleared by the next reply or by requestMade(). Every path ends
 * in a single setAll call, so the window sees one change.
 */
#include "eventlog_print/event_log_decoder.h"

#include <algorithm>
#include <utility>

#include "common/language.h"
#include "eventlog_print/event_log_records.h"
#include "link/link_timers.h"

namespace {
constexpr int TypeMismatch = 13;
const QString Phrase = QStringLiteral("RestEreignislog_anzeigen");
const QString Title = QStringLiteral("Modul Ereignislog");
}

EventLogDecoder::EventLogDecoder(AppContext& ctx, EventLogModel& log, LinkTimers& timers,
                                 std::function<QString()> serialNumber)
    : ctx_(ctx), log_(log), timers_(timers), serialNumber_(std::move(serialNumber))
{
}

void EventLogDecoder::reportFailure(int number, const QString& description)
{
    ctx_.reporter.show(failureText(Phrase, number, description), Title);
}

void EventLogDecoder::RestEreignislog_anzeigen(const QByteArray& reply, int bytesSeen)
{
    ProgramState& st = ctx_.state;
    const bool en = english(st);
    // Reading and clearing the flag in one step accepts only the reply right after a mismatch as
    // it is. The reply after that may raise a new request again.
    const bool afterMismatch = std::exchange(reRequested_, false);
    const QString waitText = en ? QStringLiteral("receiving .............")
                                     : QStringLiteral("Einen Moment bitte ........");
    const QString emptyText = en ? QStringLiteral("Eventlog is empty !")
                                      : QStringLiteral("keine Ereignisse gespeichert !");
    // The working box keeps what the commands left in it; the list and the copy start empty.
    QString box = log_.textBox;

    // Without a readable version no layout can be chosen, so the box stays shown, the list is
    // hidden and empty, and the print copy is left empty.
    const auto version = parseFirmwareVersion(st.link.VersionText1);
    if (!version) {
        log_.setAll(box, true, QString(), false, QString(), emptyText);
        reportFailure(TypeMismatch, QStringLiteral("Typen unverträglich"));
        return;
    }
    const QString header = eventLogHeader(serialNumber_(), ctx_.clock.now(), en);

    // Byte 3 of the reply is also the first record's count byte. A reply of three bytes or fewer
    // has no count and is treated as a mismatch.
    const bool hasCount = reply.size() > 3;
    const int count = hasCount ? std::uint8_t(reply[3]) : 0;
    st.start.EventLogRecordCount = std::uint8_t(count);
    if (hasCount && count == 0) {
        // Nothing logged: the wait text stays and the list stays hidden.
        log_.setAll(box, true, QString(), false, header, waitText);
        return;
    }

    // Example: a count of 3 needs exactly 87 bytes seen. With 86 or 88 bytes a new request is
    // raised, unless this reply already answers one.
    const bool lengthMatches = hasCount && count * EventRecordSize == std::min(bytesSeen, 32767);
    if (!lengthMatches && !afterMismatch) {
        // Discarded; the whole log is asked for again, whichever request gave the reply.
        timers_.WatchdogReset();
        st.sw.setPollingActive(false);
        // The count stored just above is zeroed again, because this reply is discarded.
        st.start.EventLogRecordCount = 0;
        st.req.raise(Request::ReadEventLogAll);
        reRequested_ = true;
        log_.setAll(box, false, QString(), true, header, QString());
        return;
    }

    const EventLayout layout = eventLayoutFor(*version);
    QString list;
    int whole = 0;
    // A record cut short ends the loop, and the records read before it are still shown. With the
    // None layout every record counts as whole but adds no text.
    for (int i = 0; i < count; ++i) {
        const auto record = readEventRecord(reply, qsizetype(i) * EventRecordSize);
        if (!record)
            break;
        ++whole;
        const QString text = eventRecordText(*record, layout, en);
        if (layout == EventLayout::TripData)
            box += text;
        list += text;
    }
    const bool complete = lengthMatches && whole == count;
    // The empty text appears only when no record was whole. The print copy is always the header
    // followed by the list.
    log_.setAll(box, false, list, true, header + list, complete || whole > 0 ? QString() : emptyText);
    if (!complete) {
        const AppError e = AppError::subscriptOutOfRange();
        reportFailure(e.number(), e.description(english(ctx_.state)));
    }
}
