// The event-log reply ("AEA", "AEB"): its byte 3 counts the 29-byte records. A reply whose
// length matches its count is shown record by record, each as the record reader reads it; a
// first reply that does not match shows nothing and asks for the whole log again; the reply to
// that shows the records that are whole and says that the rest is missing. Option bits 0-1
// choose the firmware (trip-data layout, operating-hours layout, neither, no version text),
// bit 2 English.
#include "common/app_context.h"
#include "eventlog_print/event_log_decoder.h"
#include "eventlog_print/event_log_records.h"
#include "fuzz_support.h"
#include "support/link_fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Split in = fuzz::split(data, size);
    const QByteArray& reply = in.rest;
    static const char* const versions[] = {"V  4.05.193", "V  4.03.012", "V  3.99.999", ""};

    fuzz::CountingReporter reporter;
    AppContext ctx{reporter};
    ctx.clock.setManual(QDateTime(QDate(2026, 7, 4), QTime(9, 5, 30)));
    ProgramState& st = ctx.state;
    st.link.VersionText1 = QString::fromLatin1(versions[in.options & 3]);
    st.sw.LanguageCode = (in.options >> 2) & 1;
    const bool en = st.sw.LanguageCode == 1;
    const int bytesSeen = int(std::min<qsizetype>(reply.size(), 32767));
    EventLogModel log;
    RecordingLinkTimers timers;
    EventLogDecoder decoder{ctx, log, timers, [] { return QStringLiteral("12345678"); }};
    decoder.requestMade();

    const std::optional<FirmwareVersion> version = parseFirmwareVersion(st.link.VersionText1);
    decoder.RestEreignislog_anzeigen(reply, bytesSeen);
    if (!version) {
        FUZZ_CHECK(log.richText.isEmpty() && reporter.boxes == 1);
        return 0;
    }
    const int count = reply.size() > 3 ? std::uint8_t(reply[3]) : 0;
    if (reply.size() > 3 && count == 0) {
        FUZZ_CHECK(log.richText.isEmpty() && reporter.boxes == 0);
        return 0;
    }
    const bool matches = reply.size() > 3 && count * EventRecordSize == reply.size();
    if (!matches) {
        FUZZ_CHECK(log.richText.isEmpty() && reporter.boxes == 0);
        FUZZ_CHECK(st.req.ReadEventLogAllRequest);
        decoder.RestEreignislog_anzeigen(reply, bytesSeen);   // the whole log, no better
        FUZZ_CHECK(reporter.boxes == 1);
    } else {
        FUZZ_CHECK(reporter.boxes == 0);
    }
    QString expected;
    const int whole = std::min<int>(count, int(reply.size() / EventRecordSize));
    for (int i = 0; i < whole; ++i) {
        const std::optional<EventRecord> r = readEventRecord(reply, qsizetype(i) * EventRecordSize);
        FUZZ_CHECK(r.has_value() && r->index == std::uint8_t(reply[i * 29 + 2])
                   && r->count == std::uint8_t(reply[i * 29 + 3]));
        expected += eventRecordText(*r, eventLayoutFor(*version), en);
    }
    FUZZ_CHECK(!readEventRecord(reply, qsizetype(whole) * EventRecordSize) || whole == count);
    FUZZ_CHECK(log.richText == expected);
    FUZZ_CHECK(log.printCopy.endsWith(expected));
    return 0;
}
