#pragma once
// The decoder of an event-log reply: checks the record count against the bytes received and
// fills the window's list, working box and print copy in German or English.
//
// A reply whose length does not match its count is requested again as a whole ("AEA"); when
// the reply to that request does not match either, the records that are whole are shown and
// the rest is reported once. A reply cut short (more records announced than read) shows the
// whole records and reports the rest once.
#include <QString>
#include <functional>

#include "common/app_context.h"
#include "common/link_seams.h"
#include "eventlog_print/event_log_model.h"

class LinkTimers;

class EventLogDecoder : public EventLogReceiver {
public:
    EventLogDecoder(AppContext& ctx, EventLogModel& log, LinkTimers& timers,
                    std::function<QString()> serialNumber);

    // The event-log reception hands over the reply once bytes have arrived, with the number
    // of bytes that arrived for it.
    void eventLogReceived(const QByteArray& reply, int bytesSeen) override
    {
        RestEreignislog_anzeigen(reply, bytesSeen);
    }
    void RestEreignislog_anzeigen(const QByteArray& reply, int bytesSeen);

    // A command asked for the log: a mismatching reply to it is requested again once.
    void requestMade() { reRequested_ = false; }

private:
    void reportFailure(int number, const QString& description);

    AppContext& ctx_;
    EventLogModel& log_;
    LinkTimers& timers_;
    std::function<QString()> serialNumber_;
    bool reRequested_ = false;   // the pending request was raised by a mismatch
};
