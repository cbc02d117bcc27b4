// The event-log reply decoded into the window: a valid reply, a count byte of 0, a length that
// does not match the count (requested again once, then shown as far as whole), a reply cut
// short, a version text that is not a number, a firmware of neither layout, the languages.
#include <gtest/gtest.h>

#include <QLocale>

#include "event_record_builder.h"
#include "eventlog_print/event_log_decoder.h"
#include "eventlog_print/event_log_records.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

namespace {

// Serial number the decoder's callback returns; it appears in both expected headers.
const QString Serial = QStringLiteral("04711234");
// Header expected at the head of the print copy for German: blank lines, title, serial, and the
// stamp of the manual clock set in SetUp.
const QString GermanHeader =
    QStringLiteral("\r\n\r\n\r\nEreignislog\r\n\r\nSN: 04711234     2024/01/02 - 03:04:05\r\n\r\n");
const QString EnglishHeader =
    QStringLiteral("\r\n\r\n\r\nEventlog\r\n\r\nSN: 04711234     2024/01/02 - 03:04:05\r\n\r\n");

// Members are built in declaration order, so ctx, log and timers exist before the decoder that
// takes them. The reporter records message boxes, and the timer fake counts watchdog resets.
struct EventLogDecoding : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    EventLogModel log;
    RecordingLinkTimers timers;
    EventLogDecoder decoder{ctx, log, timers, [] { return Serial; }};

    void SetUp() override
    {
        // Fixed locale and manual clock, so the expected texts and the header stamp come out the
        // same on every run.
        QLocale::setDefault(QLocale::c());
        ctx.clock.setManual(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        // Version text these tests treat as the trip-data layout. Other tests use 4.05.192 for
        // operating hours and 3.05.193 for neither layout.
        st.link.VersionText1 = QStringLiteral("V  4.05.193    ");
        st.sw.setPollingActive(false);   // as the event-log view leaves it
    }
    // The receive timer's hand-over: `seen` bytes counted, `reply` read.
    void receive(const QByteArray& reply, int seen = -1)
    {
        // seen defaults to the reply's length; a larger value models bytes that were counted but
        // not all read.
        decoder.eventLogReceived(reply, int(seen < 0 ? reply.size() : seen));
    }
    // The texts of the whole records of a reply, in order.
    static QString recordTexts(const QByteArray& reply, int n, EventLayout layout, bool english)
    {
        QString t;
        for (int i = 0; i < n; ++i)
            t += eventRecordText(*readEventRecord(reply, 29 * i), layout, english);
        return t;
    }
    // One trip-data pattern reused by most tests, so the expected texts are built from the same
    // bytes the decoder reads.
    static EventRecordBuilder tripPattern()
    {
        EventRecordBuilder b;
        b.code = 60;
        b.tripData(0x41, 1600, 1590);
        b.signalBits = 64 | 4096;
        b.tripMs = 12000;
        b.distanceMm = 9000;
        return b;
    }
    void expectNoRequest() const
    {
        EXPECT_FALSE(st.req.ReadEventLogAllRequest);
        EXPECT_FALSE(st.req.ReadEventLogRestRequest);
    }
    // Exactly one message box, titled with the module name, whose text starts with the routine
    // name and the given number on its own line.
    void expectOneReport(int number) const
    {
        ASSERT_EQ(reporter.boxes.size(), 1);
        EXPECT_TRUE(reporter.boxes[0].text.startsWith(
            QStringLiteral("RestEreignislog_anzeigen\r\n%1\r\n").arg(number)))
            << reporter.boxes[0].text.toStdString();
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Ereignislog"));
    }
};

// The trip-data layout copies the records into the text box as well, but the box stays hidden
// while the list shows them. No request or report follows.
TEST_F(EventLogDecoding, ValidTripDataReplyFillsListWorkingBoxAndCopy)
{
    const QByteArray reply = eventReply(3, tripPattern());
    log.textBox = QString();
    receive(reply);

    const QString records = recordTexts(reply, 3, EventLayout::TripData, false);
    ASSERT_TRUE(records.startsWith(QStringLiteral(" 01/03 "))) << records.toStdString();
    EXPECT_EQ(log.richText, records);
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_EQ(log.textBox, records);
    EXPECT_FALSE(log.textBoxVisible);
    EXPECT_EQ(log.printCopy, GermanHeader + records);
    EXPECT_TRUE(log.label1.isEmpty());
    EXPECT_EQ(st.start.EventLogRecordCount, 3);
    EXPECT_FALSE(st.sw.PollingActive);
    expectNoRequest();
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// With 4.05.192 the records are read as operating hours. The list and the copy get their texts,
// but the text box is left empty and hidden.
TEST_F(EventLogDecoding, OperatingHoursRecordsLeaveTheWorkingBoxAsItWas)
{
    st.link.VersionText1 = QStringLiteral("V  4.05.192    ");
    EventRecordBuilder b;
    b.code = 9;
    b.hours(250, 3600000);
    const QByteArray reply = eventReply(2, b);
    receive(reply);
    const QString records = recordTexts(reply, 2, EventLayout::OperatingHours, false);
    EXPECT_TRUE(records.contains(QStringLiteral("BSZ01001:00"))) << records.toStdString();
    EXPECT_EQ(log.richText, records);
    EXPECT_EQ(log.printCopy, GermanHeader + records);
    EXPECT_TRUE(log.textBox.isEmpty());
    EXPECT_FALSE(log.textBoxVisible);
}

TEST_F(EventLogDecoding, OneRecordReadsOneOfOneInListAndCopy)
{
    // The default builder's bytes alone make a one-record reply, so the record is numbered 01/01.
    receive(EventRecordBuilder{}.bytes());
    EXPECT_TRUE(log.richText.startsWith(QStringLiteral(" 01/01 2004/03/09 14:05:07 ")));
    EXPECT_TRUE(log.printCopy.startsWith(GermanHeader + QStringLiteral(" 01/01 2004/03/09 14:05:07 ")));
}

TEST_F(EventLogDecoding, CountByteZeroKeepsTheWaitTextAndTheListHidden)
{
    EventRecordBuilder b;
    // A count byte of 0 is checked in both languages: the wait text stays, and the copy holds only
    // that language's header.
    b.count = 0;
    for (std::uint8_t language : {0, 1}) {
        st.sw.LanguageCode = language;
        log.label1 = QStringLiteral("alt");
        receive(b.bytes());
        EXPECT_EQ(log.label1, language ? QStringLiteral("receiving .............")
                                       : QStringLiteral("Einen Moment bitte ........"));
        EXPECT_TRUE(log.textBoxVisible);
        EXPECT_FALSE(log.richTextVisible);
        EXPECT_TRUE(log.richText.isEmpty());
        EXPECT_EQ(log.printCopy, language ? EnglishHeader : GermanHeader);
        EXPECT_EQ(st.start.EventLogRecordCount, 0);
    }
    expectNoRequest();
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, MismatchAsksForTheWholeLogAgainAndTheNextValidReplyIsShown)
{
    // Byte 3 of both records is set to 3, so three records are announced but only 58 bytes arrive
    // instead of 87.
    QByteArray bad = eventReply(2, tripPattern());
    bad[3] = 3;
    bad[29 + 3] = 3;
    log.richText = QStringLiteral("alt");
    receive(bad);
    EXPECT_TRUE(log.richText.isEmpty());
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_FALSE(log.textBoxVisible);
    EXPECT_TRUE(log.label1.isEmpty());
    EXPECT_EQ(log.printCopy, GermanHeader);
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_FALSE(st.sw.PollingActive);
    // The repeat request also resets the watchdog exactly once.
    EXPECT_EQ(timers.watchdogResets, 1);
    EXPECT_EQ(st.start.EventLogRecordCount, 0);
    EXPECT_TRUE(reporter.boxes.isEmpty());

    // Cleared so the check below sees only what the valid reply requests.
    st.req = {};
    const QByteArray good = eventReply(4, tripPattern());
    receive(good);
    EXPECT_EQ(log.richText, recordTexts(good, 4, EventLayout::TripData, false));
    EXPECT_EQ(st.start.EventLogRecordCount, 4);
    expectNoRequest();
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, MismatchAgainShowsTheWholeRecordsAndReportsTheRestOnce)
{
    // Two whole records and the start of a third, announced as three.
    QByteArray cut = eventReply(3, tripPattern()).left(2 * 29 + 10);
    // The first mismatch is requested again.
    receive(cut);
    ASSERT_TRUE(st.req.ReadEventLogAllRequest);
    st.req = {};

    // The same mismatch a second time is not requested again. The two whole records (58 of the 68
    // bytes) are shown, and a single report 9 is raised.
    receive(cut);
    EXPECT_EQ(log.richText, recordTexts(cut, 2, EventLayout::TripData, false));
    EXPECT_EQ(log.printCopy, GermanHeader + log.richText);
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_TRUE(log.label1.isEmpty());
    expectNoRequest();
    expectOneReport(9);

    // The next mismatch is a new reply: asked for again once more.
    reporter.boxes.clear();
    receive(cut);
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, ARequestByACommandStartsTheRetryAgain)
{
    // One record announced as two.
    QByteArray bad = eventReply(1);
    bad[3] = 2;
    receive(bad);
    ASSERT_TRUE(st.req.ReadEventLogAllRequest);
    st.req = {};
    // requestMade starts the retry again, so the same mismatch is requested once more instead of
    // being reported.
    decoder.requestMade();
    receive(bad);
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, ReplyTooShortForACountIsAskedForAgainThenReported)
{
    // Two bytes, too few to reach the count byte at offset 3.
    const QByteArray stub("@E");
    receive(stub);
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    st.req = {};
    receive(stub);
    EXPECT_TRUE(log.richText.isEmpty());
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_EQ(log.label1, QStringLiteral("keine Ereignisse gespeichert !"));
    expectNoRequest();
    expectOneReport(9);
}

TEST_F(EventLogDecoding, NewestPartLongerThanReadShowsWhatWasReadAndReportsTheRest)
{
    // 45 records announced and counted, 40 read (the newest-part request reads 1,160 bytes).
    const QByteArray all = eventReply(45, tripPattern());
    // seen is 1,305 (45 × 29) while 1,160 bytes, exactly 40 × 29, are read. So 40 whole records
    // are shown and the rest is reported.
    receive(all.left(1160), 45 * 29);
    EXPECT_EQ(log.richText, recordTexts(all, 40, EventLayout::TripData, false));
    EXPECT_TRUE(log.richText.contains(QStringLiteral(" 40/45 ")));
    EXPECT_FALSE(log.richText.contains(QStringLiteral(" 41/45 ")));
    EXPECT_EQ(log.printCopy, GermanHeader + log.richText);
    EXPECT_TRUE(log.label1.isEmpty());
    expectNoRequest();
    expectOneReport(9);
}

TEST_F(EventLogDecoding, LargestLogIsDecodedWhole)
{
    // 255 records, the most a one-byte count can announce: 7,395 bytes, all decoded with no
    // report.
    const QByteArray all = eventReply(255, tripPattern());
    receive(all);
    EXPECT_EQ(log.richText, recordTexts(all, 255, EventLayout::TripData, false));
    EXPECT_TRUE(log.richText.contains(QStringLiteral(" 255/255 ")));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, VersionTextThatIsNotANumberEndsInTheErrorPath)
{
    for (std::uint8_t language : {0, 1}) {
        SCOPED_TRACE(language);
        reporter.boxes.clear();
        st.sw.LanguageCode = language;
        st.link.VersionText1.clear();   // no version reply yet
        log.textBox.clear();
        log.printCopy = QStringLiteral("alt");
        // An empty version text fails the number check. The log reads as empty, the copy is
        // cleared, and report 13 is raised in either language.
        receive(eventReply(2, tripPattern()));
        EXPECT_EQ(log.label1, language ? QStringLiteral("Eventlog is empty !")
                                       : QStringLiteral("keine Ereignisse gespeichert !"));
        EXPECT_TRUE(log.textBoxVisible);
        EXPECT_FALSE(log.richTextVisible);
        EXPECT_TRUE(log.richText.isEmpty());
        EXPECT_TRUE(log.printCopy.isEmpty());
        expectNoRequest();
        expectOneReport(13);
    }
}

TEST_F(EventLogDecoding, FirmwareOfNeitherLayoutGivesTheHeaderAlone)
{
    // Major version 3 matches neither layout, so the list stays empty and the copy holds only the
    // header, with no report.
    st.link.VersionText1 = QStringLiteral("V  3.05.193    ");
    receive(eventReply(3, tripPattern()));
    EXPECT_TRUE(log.richText.isEmpty());
    EXPECT_TRUE(log.richTextVisible);
    EXPECT_EQ(log.printCopy, GermanHeader);
    EXPECT_TRUE(log.label1.isEmpty());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogDecoding, OnlyLanguageCodeOneIsEnglish)
{
    struct Case {
        std::uint8_t code;
        bool english;
    };
    const QByteArray reply = eventReply(1, tripPattern());
    // Codes 2 and 255 fall back to German, like 0.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
        SCOPED_TRACE(c.code);
        st.sw.LanguageCode = c.code;
        receive(reply);
        EXPECT_EQ(log.richText, recordTexts(reply, 1, EventLayout::TripData, c.english));
        EXPECT_EQ(log.printCopy, (c.english ? EnglishHeader : GermanHeader) + log.richText);
        EXPECT_TRUE(log.richText.contains(c.english ? QStringLiteral("programmstart o.k.")
                                                    : QStringLiteral("Programmstart o.k.")));
    }
}

TEST_F(EventLogDecoding, LanguageSwitchChangesTheNextDecodingOnly)
{
    const QByteArray reply = eventReply(2, tripPattern());
    receive(reply);
    const QString german = log.richText;
    st.sw.LanguageCode = 1;
    // Changing the language code alone does not redecode the text already shown.
    EXPECT_EQ(log.richText, german);
    receive(reply);
    EXPECT_TRUE(log.richText.contains(QStringLiteral("nom. speed: 1.60 m/s")));
    EXPECT_NE(log.richText, german);
}

TEST_F(EventLogDecoding, SerialNumberAndStampAreTakenAtEachDecoding)
{
    receive(eventReply(1));
    // 61 s later the stamp moves from 03:04:05 to 03:05:06, so the clock is read at each decoding.
    ctx.clock.advanceMs(61000);
    receive(eventReply(1));
    EXPECT_TRUE(log.printCopy.contains(QStringLiteral("SN: 04711234     2024/01/02 - 03:05:06\r\n")));
}

}  // namespace
