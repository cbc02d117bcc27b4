// Trips recorded automatically that the program does not keep at the first go, in virtual time
// against the converter simulator: a record that came in damaged or stalled is asked for once
// more and then kept; a second failure in a row is said in one box and counted on the status
// line; a trip folder that cannot be made, or saves failing for changing reasons, are said once
// per reason and counted since the last trip kept; and a pulled USB adapter is said once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sys/mount.h>

#include "support/full_disk.h"
#include "trip_recording_fixture.h"

namespace {

constexpr int RecordSamples = 200;   // 11602 bytes
const QString TripTimeOut = QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! ");

// Faults on the replies to "AZA" only; `times` < 0: for as long as the test runs.
sim::Faults onFetch(int times, void (*set)(sim::Faults&))
{
    sim::Faults f;
    f.onlyFor = QStringLiteral("AZA");
    f.times = times;
    set(f);
    return f;
}

// "1 Fahrt nicht gespeichert", "2 Fahrten nicht gespeichert", ...
QString unsavedCount(int trips)
{
    return QString::number(trips)
           + (trips == 1 ? QStringLiteral(" Fahrt nicht gespeichert") : QStringLiteral(" Fahrten nicht gespeichert"));
}

// A failure box in the program's form: what failed, CR LF, number, CR LF, why.
bool namesAReason(const QString& text)
{
    static const QRegularExpression reason(QStringLiteral("\r\n\\d+\r\n\\S"));
    return reason.match(text).hasMatch();
}

class TripsNotKept : public TripRecordingE2E {
protected:
    QString status() { return statusBox(QStringLiteral("Text_Option3")); }
    QString trace() const { return sim.commands().join(' '); }
    // The commands from just before the last two fetches (or the only one), for a short
    // failure message.
    QString fetchTrace() const
    {
        const QStringList c = sim.commands();
        QList<qsizetype> at;
        for (qsizetype i = 0; i < c.size(); ++i)
            if (c[i] == QStringLiteral("AZA"))
                at << i;
        const qsizetype from = at.isEmpty() ? c.size() - 20 : at[std::max<qsizetype>(0, at.size() - 2)] - 2;
        return c.mid(std::max<qsizetype>(0, from), 40).join(' ');
    }
    // Runs `ms` and collects the texts the status line showed meanwhile (the next status record
    // clears the line, so a look at its end alone would miss them).
    QStringList statusTextsWithin(int ms)
    {
        QStringList seen;
        if (!status().isEmpty())
            seen << status();
        runUntil([&] {
            const QString now = status();
            if (!now.isEmpty() && !seen.contains(now))
                seen << now;
            return false;
        }, ms);
        return seen;
    }
    static bool anyStartsWith(const QStringList& texts, const QString& prefix)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(prefix); });
    }
    // No record coming in, the link free and polling.
    bool linkPolling(int timeoutMs = 20000)
    {
        return runUntil([&] {
            return !p->st.sw.CommBusy && !p->st.sw.TripActive && p->st.sw.PollingActive
                   && p->st.sw.Online && !p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze);
        }, timeoutMs);
    }
    // The trip's record asked for and handled (kept or not), the link polling again.
    bool tripHandled(int timeoutMs = 20000)
    {
        return runUntil([&] {
            return recordingIdle() && !p->st.sw.CommBusy && !p->st.sw.TripActive
                   && p->st.sw.PollingActive && p->st.sw.Online
                   && !p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze);
        }, timeoutMs);
    }
};

// ---- records that come in damaged or stall ---------------------------------------------------

struct FetchFault {
    const char* name;
    sim::Faults fault;
};
void PrintTo(const FetchFault& c, std::ostream* os) { *os << c.name; }

class ADamagedOrStalledFetch : public TripsNotKept, public ::testing::WithParamInterface<FetchFault> {};

// The first reply to "AZA" is damaged, cut short or missing; the next is good.
TEST_P(ADamagedOrStalledFetch, IsAskedForOnceMoreAndTheTripKept)
{
    startRecordingAll();
    const QStringList before = tripFiles();
    sim.setFaults(GetParam().fault);
    tripUntilItsFetch(RecordSamples);
    ASSERT_TRUE(runUntil([&] { return fetches() >= 2; }, 20000))
        << "fetches " << fetches() << ", status \"" << status().toStdString() << "\", boxes "
        << boxTexts().toStdString() << " | " << fetchTrace().toStdString();
    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(fetches(), 2) << trace().toStdString();
    // A failure the next fetch made good is not worth a box.
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

const FetchFault onceFaults[] = {
    {"WrongHeader", onFetch(1, [](sim::Faults& f) { f.wrongHeader = true; })},
    {"EightStrayBytesBefore", onFetch(1, [](sim::Faults& f) { f.strayBefore = 8; })},
    {"SilentOnce", onFetch(1, [](sim::Faults& f) { f.silent = true; })},
    // Silent for 10 s from the trip's start (8 s): the first fetch falls in the silence, the
    // end of its wait after it.
    {"SilentFor10s", [] {
         sim::Faults f = onFetch(-1, [](sim::Faults& g) { g.silent = true; });
         f.forMs = 10000;
         return f;
     }()},
    {"StallsAfter5000Bytes", onFetch(1, [](sim::Faults& f) { f.stallAfter = 5000; })},
    {"StallsAfter1000Bytes", onFetch(1, [](sim::Faults& f) { f.stallAfter = 1000; })},
};
INSTANTIATE_TEST_SUITE_P(Once, ADamagedOrStalledFetch, ::testing::ValuesIn(onceFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes after the whole record: the record is complete, so it is kept as the converter sent it
// at the first fetch.
class ARecordWithBytesAfterIt : public TripsNotKept, public ::testing::WithParamInterface<int> {};

TEST_P(ARecordWithBytesAfterIt, IsKeptAtTheFirstFetchWithTheConvertersBytes)
{
    startRecordingAll();
    const QStringList before = tripFiles();
    sim::Faults f = onFetch(1, [](sim::Faults&) {});
    f.extendBy = GetParam();
    sim.setFaults(f);
    tripUntilItsFetch(RecordSamples);
    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(fetches(), 1) << trace().toStdString();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Extra, ARecordWithBytesAfterIt, ::testing::Values(8, 20),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

// The converter fails every "AZA": the trip is asked for twice, the second failure is said in
// one box and the trip counted as not kept; the next trip failing so is counted without a new
// box, and once the converter answers again a trip is kept and the count goes.
class AFetchFailingTwice : public TripsNotKept, public ::testing::WithParamInterface<FetchFault> {};

TEST_P(AFetchFailingTwice, IsSaidOnceAndCountedUntilATripIsKept)
{
    const bool timeOut = GetParam().fault.silent || GetParam().fault.stallAfter >= 0;
    startRecordingAll();
    const QStringList before = tripFiles();
    sim.setFaults(GetParam().fault);
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        const int asked = fetches();
        tripUntilItsFetch(RecordSamples);
        ASSERT_TRUE(linkPolling()) << fetchTrace().toStdString();
        // Long enough for a second failure and a third fetch.
        const QStringList shown = statusTextsWithin(20000);
        EXPECT_EQ(fetches() - asked, 2) << fetchTrace().toStdString();
        EXPECT_EQ(tripFiles(), before);
        EXPECT_TRUE(anyStartsWith(shown, unsavedCount(trip))) << shown.join(" | ").toStdString();
        ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
        if (timeOut) {
            // The time-out, with its reason.
            EXPECT_EQ(reporter.boxes[0].text,
                      TripTimeOut + QStringLiteral("\r\n")
                          + (GetParam().fault.silent ? QStringLiteral("keine Antwort vom Umrichter")
                                                     : QStringLiteral("Fahrtaufzeichnung unvollständig übertragen")));
        } else {
            EXPECT_TRUE(namesAReason(reporter.boxes[0].text)) << reporter.boxes[0].text.toStdString();
        }
    }
    sim.clearFaults();
    tripUntilItsFetch(RecordSamples);
    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
}

const FetchFault alwaysFaults[] = {
    {"NeverAnswered", onFetch(-1, [](sim::Faults& f) { f.silent = true; })},
    {"AlwaysStallsAfter5000Bytes", onFetch(-1, [](sim::Faults& f) { f.stallAfter = 5000; })},
    {"AlwaysWrongHeader", onFetch(-1, [](sim::Faults& f) { f.wrongHeader = true; })},
    {"AlwaysStrayBytesBefore", onFetch(-1, [](sim::Faults& f) { f.strayBefore = 8; })},
};
INSTANTIATE_TEST_SUITE_P(Always, AFetchFailingTwice, ::testing::ValuesIn(alwaysFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// "Grafik holen" by hand failing: one box, and the fetch is not repeated behind the
// technician's back (the automatic recording, which asks for the converter's trip again after a
// long reply, is off).
class AFetchByHandFailing : public TripsNotKept, public ::testing::WithParamInterface<FetchFault> {};

TEST_P(AFetchByHandFailing, IsSaidOnceAndNotRepeated)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress; }, 8000));
    sim.setTripSamples(sim::scriptedTripSamples(RecordSamples, 8000));
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripSamplesAvailable == RecordSamples; }, 5000));
    const QStringList before = tripFiles();
    sim.setFaults(GetParam().fault);
    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(Ctl::Command5));
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 15000)) << trace().toStdString();
    runFor(20000);
    EXPECT_EQ(fetches(), 1) << trace().toStdString();
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(tripFiles(), before);
    EXPECT_TRUE(p->st.sw.Online);
}

const FetchFault byHandFaults[] = {
    {"NeverAnswered", onFetch(-1, [](sim::Faults& f) { f.silent = true; })},
    {"StallsAfter5000Bytes", onFetch(-1, [](sim::Faults& f) { f.stallAfter = 5000; })},
    {"WrongHeader", onFetch(-1, [](sim::Faults& f) { f.wrongHeader = true; })},
};
INSTANTIATE_TEST_SUITE_P(ByHand, AFetchByHandFailing, ::testing::ValuesIn(byHandFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the trip folder cannot be made -----------------------------------------------------------

struct FolderLoss {
    const char* name;
    bool parentBecomesAFile;   // otherwise the parent is just gone
};
void PrintTo(const FolderLoss& c, std::ostream* os) { *os << c.name; }

class TheTripFoldersParentGone : public TripsNotKept, public ::testing::WithParamInterface<FolderLoss> {};

TEST_P(TheTripFoldersParentGone, IsSaidOnceNamingTheFolderAndTheTripsCounted)
{
    startRecordingAll();
    const QString root = dir.path();
    // The test's folder is a folder again at the end, whatever happens, for its own removal.
    struct Restore {
        QString root;
        ~Restore()
        {
            if (!QFileInfo(root).isDir()) {
                QFile::remove(root);
                QDir().mkpath(root);
            }
        }
    } restore{root};
    ASSERT_TRUE(QDir(root).removeRecursively());
    if (GetParam().parentBecomesAFile) {
        QFile f(root);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        tripUntilItsFetch(RecordSamples);
        ASSERT_TRUE(tripHandled()) << fetchTrace().toStdString();
        const QStringList shown = statusTextsWithin(3000);
        EXPECT_FALSE(QFileInfo::exists(tripFolder()));
        EXPECT_TRUE(anyStartsWith(shown, unsavedCount(trip))) << shown.join(" | ").toStdString();
        ASSERT_EQ(reporter.boxes.size(), 1) << "status: " << shown.join(" | ").toStdString();
        EXPECT_TRUE(reporter.boxes[0].text.contains(tripFolder())) << boxTexts().toStdString();
        EXPECT_TRUE(namesAReason(reporter.boxes[0].text)) << boxTexts().toStdString();
    }
    EXPECT_EQ(fetches(), 3) << trace().toStdString();

    // The parent back: the folder is made again, the next trip kept.
    QFile::remove(root);
    ASSERT_TRUE(QDir().mkpath(root));
    tripUntilItsFetch(RecordSamples);
    ASSERT_TRUE(oneNewFileWithTheTripsBytes({}));
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Parent, TheTripFoldersParentGone,
                         ::testing::Values(FolderLoss{"Removed", false}, FolderLoss{"ReplacedByAFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- saves failing for one reason, then another -----------------------------------------------

// A full disk, then a folder that may not be written (a read-only mount: root writes into any
// folder whatever its permissions), then the two by turns: every trip since the last one kept
// is counted, and each reason has one box however often it comes back.
TEST_F(TripsNotKept, TheCountOfUnsavedTripsGoesOnWhenTheReasonChanges)
{
    QString why;
    if (!FullDisk::tmpfsPossible(&why))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << why.toStdString();
    startRecordingAll();
    FullDisk disk(FullDisk::Kind::Tmpfs);
    ASSERT_TRUE(disk.ready()) << disk.why().toStdString();
    p->program.trip().settings().setFolder(disk.folder());
    const QByteArray at = QFile::encodeName(disk.folder());
    const auto readOnly = [&](bool on) {
        return ::mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr) == 0;
    };

    enum class Reason { DiskFull, ReadOnly };
    struct Step {
        Reason reason;
        int boxes;   // boxes so far
    };
    const Step steps[] = {
        {Reason::DiskFull, 1}, {Reason::DiskFull, 1}, {Reason::ReadOnly, 2},
        {Reason::DiskFull, 2}, {Reason::ReadOnly, 2}, {Reason::DiskFull, 2},
    };
    int trip = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++trip);
        ASSERT_TRUE(readOnly(false));
        disk.release();
        ASSERT_TRUE(s.reason == Reason::DiskFull ? disk.fill(0) : readOnly(true));
        tripUntilItsFetch(60, 2000);
        ASSERT_TRUE(tripHandled()) << fetchTrace().toStdString();
        const QStringList shown = statusTextsWithin(3000);
        EXPECT_TRUE(disk.entries().isEmpty()) << disk.entries().join(' ').toStdString();
        EXPECT_TRUE(anyStartsWith(shown, unsavedCount(trip))) << shown.join(" | ").toStdString();
        EXPECT_EQ(reporter.boxes.size(), s.boxes) << boxTexts().toStdString();
    }
    ASSERT_GE(reporter.boxes.size(), 2);
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("\r\n61\r\nDatenträger voll")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(reporter.boxes[1].text.contains(QStringLiteral("Zugriff verweigert")))
        << reporter.boxes[1].text.toStdString();

    // Room again: the next trip is kept and the count goes.
    ASSERT_TRUE(readOnly(false));
    disk.release();
    tripUntilItsFetch(60, 2000);
    ASSERT_TRUE(tripHandled());
    EXPECT_EQ(disk.entries().size(), 1) << disk.entries().join(' ').toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("nicht gespeichert"))) << status().toStdString();
}

// ---- the USB adapter pulled -------------------------------------------------------------------

struct Clicking {
    const char* name;
    bool noticesLeftOpen;   // nobody clicks the boxes away
};
void PrintTo(const Clicking& c, std::ostream* os) { *os << c.name; }

class AnAdapterPulled : public TripsNotKept, public ::testing::WithParamInterface<Clicking> {};

// Pulled while polling, left out for 35 s (the link tries every 10 s) and put back, twice: one
// box for each time, naming the device, and polling again after each.
TEST_P(AnAdapterPulled, IsSaidInOneBoxEachTimeAndPolledAgainOncePutBack)
{
    useVirtualTime();
    reporter.leaveNoticesOpen(GetParam().noticesLeftOpen);
    const QString link = converterBehindADeviceLink();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();

    for (int pulled = 1; pulled <= 2; ++pulled) {
        SCOPED_TRACE(pulled);
        reporter.closeNotices();
        reporter.boxes.clear();
        sim.unplug();
        ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 7000));
        runFor(35000);
        EXPECT_FALSE(p->st.sw.Online);
        EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
        for (const ReportedBox& b : reporter.boxes)
            EXPECT_FALSE(b.text.contains(QStringLiteral("Ungültige Schnittstellennummer")))
                << b.title.toStdString() << ": " << b.text.toStdString();
        if (!reporter.boxes.isEmpty()) {
            // Under the port pulled, its number and words, the device named.
            EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("COM1"));
            EXPECT_TRUE(reporter.boxes[0].text.contains(
                QStringLiteral("\r\n8020\r\nSchnittstelle nicht vorhanden (") + link + QLatin1Char(':')))
                << boxTexts().toStdString();
        }

        sim.clearCommands();
        sim.replug();
        const qsizetype whileOut = reporter.boxes.size();
        ASSERT_TRUE(runUntil([&] {
            return p->st.sw.Online && sim.commands().count(QStringLiteral("AZ?")) >= 2;
        }, 13000)) << trace().toStdString() << " | " << boxTexts().toStdString();
        runFor(3000);
        EXPECT_EQ(reporter.boxes.size(), whileOut) << boxTexts().toStdString();
        EXPECT_EQ(p->st.sw.ComPort, QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, AnAdapterPulled,
                         ::testing::Values(Clicking{"ClickedAway", false}, Clicking{"LeftOpen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
