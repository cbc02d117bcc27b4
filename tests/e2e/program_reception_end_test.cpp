// The status display's message line when a trip record's reception ends, in virtual time against
// the simulator: while the record comes in the line counts its samples; a reception that ends
// without its record (timed out with part of it in, never answered, bytes lost on the line, the
// adapter pulled, the port taken by the modem window or a restart) gives the line back to the
// notes that stand at that very step, with the converter answering or silent, and a count does
// not come back while no record comes in. A whole record's line stays as it is.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <ostream>
#include <string>

#include "blind_moments_fixture.h"
#include "link/ui/terminal_forms.h"

namespace {
using namespace blind;

constexpr int RecordSamples = LongSamples;   // 11602 bytes, about 6 s on the line
constexpr int CutAtSamples = 50;
const QString Receiving = QStringLiteral("Datensätze werden gelesen: ");
const QRegularExpression GapNoteText(QStringLiteral("^Aufzeichnungslücke \\d\\d:\\d\\d:\\d\\d - \\d\\d:\\d\\d:\\d\\d$"));

enum class Whose { ByHand, Recording };   // "Grafik holen", or the automatic recording's fetch
enum class Note { None, Pause, Gap };     // the standing note before the record is asked for
enum class End {
    CutShort,             // 50 samples, then nothing more; the converter goes on answering
    CutShortThenSilent,   // the same, and the converter silent from 3 s after the request on
    SilentFromTheStart,   // no byte of the record
    BytesLost,            // the record comes 1000 bytes short
    AdapterPulled,        // the adapter pulled 2 s into the record, back 3 s after its end
    ModemWindow,          // the modem window opened 2 s into the record, closed 3 s after
    Reset,                // RESET 2 s into the record
    Whole,                // the record comes in whole
};

struct EndCase {
    const char* name;
    Whose whose;
    End end;
    Note note;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TripRecordEnd : public BlindMoments, public ::testing::WithParamInterface<EndCase> {
protected:
    void SetUp() override
    {
        BlindMoments::SetUp();
        converterBehindADeviceLink();
    }

    // Looks at the line at one step: a count of samples while a record comes in is noted; one
    // while none comes in is the first fault kept.
    void look()
    {
        const QString now = status();
        if (!now.startsWith(Receiving))
            return;
        if (receivingTrip()) {
            countShown = true;
            return;
        }
        if (stale.isEmpty())
            stale = QStringLiteral("\"%1\" from %2 ms after the end").arg(now).arg(nowMs() - endedAtMs);
        staleLastMs = nowMs() - endedAtMs;
    }
    void runLooking(int ms)
    {
        runUntil([&] {
            look();
            return false;
        }, ms);
    }

    // A trip of the record's size run and kept by the recording: the converter holds it.
    void tripKept()
    {
        const int before = int(tripFiles().size());
        tripUntilItsFetch(RecordSamples, 3000);
        ASSERT_TRUE(runUntil([&] { return quiet() && tripFiles().size() == before + 1; }, 20000)) << why();
    }
    // The note stands on the line, read after a status record (which empties the line).
    void standingNote(Note note)
    {
        switch (note) {
        case Note::None: break;
        case Note::Pause:
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
            break;
        case Note::Gap: {
            // A trip that ends under the pause: the span hid it, and its gap is noted once the
            // recording has fetched it.
            const int before = int(tripFiles().size());
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
            tripRunsOut(RecordSamples, 3000);
            runFor(1000);
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
            ASSERT_TRUE(runUntil([&] { return quiet() && tripFiles().size() == before + 1; }, 20000)) << why();
            break;
        }
        }
        const qsizetype statusReads = sim.commands().count(QStringLiteral("AY?"));
        ASSERT_TRUE(runUntil([&] {
            return note == Note::Pause || sim.commands().count(QStringLiteral("AY?")) > statusReads;
        }, 5000)) << why();
        runFor(500);
    }
    // The fault of the case on the record's reply.
    void faultOnTheRecord(End end)
    {
        sim::Faults f;
        f.onlyFor = QStringLiteral("AZA");
        f.times = 1;
        f.clockByteUs = ConverterSim::DefaultByteTimeUs;
        switch (end) {
        case End::CutShort:
        case End::CutShortThenSilent: f.stallAfter = 2 + CutAtSamples * 58; break;
        case End::SilentFromTheStart: f.silent = true; break;
        case End::BytesLost: f.truncateBy = 1000; break;
        case End::AdapterPulled:
        case End::ModemWindow:
        case End::Reset:
        case End::Whole: f.times = -1; break;
        }
        sim.setFaults(f);
    }
    void closeModemWindow()
    {
        auto* w = static_cast<Form_Terminalfenster_minimiert*>(
            p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
        ASSERT_NE(w, nullptr);
        w->button(QStringLiteral("Command_schließen"))->click();
    }

    bool countShown = false;   // a count of samples stood while the record came in
    QString stale;             // the first count that stood while no record came in
    qint64 staleLastMs = -1;   // the last moment one stood, from the end
    qint64 endedAtMs = -1;
};

// The record is asked for, by hand or by the recording, with a note standing or none; its
// reception ends as the case says. At the step it ends the line shows exactly the note that
// stood before (or is empty), or, for a whole record, that it was loaded with its 200 samples;
// for 15 s after, no count of samples stands while no record comes in.
TEST_P(TripRecordEnd, GivesTheMessageLineBackToTheStandingNotes)
{
    const EndCase c = GetParam();
    startRecordingAll();
    paceOnTheClock(QStringLiteral("AZA"));
    tripKept();
    standingNote(c.note);
    const QString notes = status();
    switch (c.note) {
    case Note::None: ASSERT_EQ(notes, QString()) << why(); break;
    case Note::Pause: ASSERT_EQ(notes, PauseNote) << why(); break;
    case Note::Gap: ASSERT_TRUE(GapNoteText.match(notes).hasMatch()) << why(); break;
    }

    faultOnTheRecord(c.end);
    const qint64 askedAtMs = nowMs();
    const int fetchesBefore = fetches();
    if (c.whose == Whose::ByHand)
        ASSERT_TRUE(p->commands.run(Ctl::Command5));
    else
        startTrip(RecordSamples, 3000);
    ASSERT_TRUE(runUntil([&] { return receivingTrip() && fetches() > fetchesBefore; }, 15000)) << why();

    QString atEnd;
    const auto endStep = [&] {
        if (receivingTrip()) {
            look();
            return false;
        }
        endedAtMs = nowMs();
        atEnd = status();
        look();
        return true;
    };
    switch (c.end) {
    case End::CutShortThenSilent: {
        runUntil([&] {
            look();
            return nowMs() - askedAtMs >= 3000;
        }, 3000);
        ASSERT_TRUE(receivingTrip()) << why();
        sim::Faults silent;
        silent.silent = true;
        sim.setFaults(silent);
        break;
    }
    case End::AdapterPulled:
    case End::ModemWindow:
    case End::Reset:
        runLooking(2000);
        ASSERT_TRUE(receivingTrip()) << why();
        if (c.end == End::AdapterPulled) {
            sim.unplug();
            break;
        }
        ASSERT_TRUE(p->commands.run(c.end == End::Reset ? Ctl::Command_Reset : Ctl::Command8));
        ASSERT_FALSE(receivingTrip()) << why();
        endStep();
        break;
    default: break;
    }
    if (endedAtMs < 0) {
        ASSERT_TRUE(runUntil(endStep, 25000)) << why();
    }

    EXPECT_TRUE(countShown) << "no count of samples while the record came in | " << why();
    if (c.end == End::Whole) {
        EXPECT_EQ(atEnd, QStringLiteral("Datensätze wurden geladen: %1").arg(RecordSamples)) << why();
    } else {
        EXPECT_EQ(atEnd, notes) << why();
    }
    runLooking(3000);
    if (c.end == End::AdapterPulled)
        sim.replug();
    if (c.end == End::ModemWindow)
        closeModemWindow();
    runLooking(12000);
    EXPECT_TRUE(stale.isEmpty()) << stale.toStdString() << " to " << staleLastMs << " ms | " << why();
    // Silent, the converter is given up (under the pause it is not asked at all): no status
    // record empties the line after the end.
    if (c.end == End::CutShortThenSilent && c.note != Note::Pause) {
        EXPECT_FALSE(p->st.sw.Online) << why();
    }
}

const EndCase endCases[] = {
    {"ByHandCutShort", Whose::ByHand, End::CutShort, Note::None},
    {"ByHandCutShortUnderThePause", Whose::ByHand, End::CutShort, Note::Pause},
    {"ByHandCutShortThenSilent", Whose::ByHand, End::CutShortThenSilent, Note::None},
    {"ByHandCutShortThenSilentUnderThePause", Whose::ByHand, End::CutShortThenSilent, Note::Pause},
    {"ByHandCutShortThenSilentUnderAGap", Whose::ByHand, End::CutShortThenSilent, Note::Gap},
    {"ByHandSilentFromTheStart", Whose::ByHand, End::SilentFromTheStart, Note::None},
    {"ByHandSilentFromTheStartUnderThePause", Whose::ByHand, End::SilentFromTheStart, Note::Pause},
    {"ByHandBytesLost", Whose::ByHand, End::BytesLost, Note::None},
    {"ByHandBytesLostUnderThePause", Whose::ByHand, End::BytesLost, Note::Pause},
    {"ByHandAdapterPulled", Whose::ByHand, End::AdapterPulled, Note::None},
    {"ByHandAdapterPulledUnderThePause", Whose::ByHand, End::AdapterPulled, Note::Pause},
    {"ByHandAdapterPulledUnderAGap", Whose::ByHand, End::AdapterPulled, Note::Gap},
    {"ByHandModemWindow", Whose::ByHand, End::ModemWindow, Note::None},
    {"ByHandModemWindowUnderThePause", Whose::ByHand, End::ModemWindow, Note::Pause},
    {"ByHandReset", Whose::ByHand, End::Reset, Note::None},
    {"ByHandResetUnderThePause", Whose::ByHand, End::Reset, Note::Pause},
    {"ByHandWhole", Whose::ByHand, End::Whole, Note::None},
    {"ByHandWholeUnderThePause", Whose::ByHand, End::Whole, Note::Pause},
    {"ByHandWholeUnderAGap", Whose::ByHand, End::Whole, Note::Gap},
    {"RecordingCutShort", Whose::Recording, End::CutShort, Note::None},
    {"RecordingCutShortUnderAGap", Whose::Recording, End::CutShort, Note::Gap},
    {"RecordingSilentFromTheStart", Whose::Recording, End::SilentFromTheStart, Note::None},
    {"RecordingBytesLostUnderAGap", Whose::Recording, End::BytesLost, Note::Gap},
    {"RecordingAdapterPulled", Whose::Recording, End::AdapterPulled, Note::None},
    {"RecordingAdapterPulledUnderAGap", Whose::Recording, End::AdapterPulled, Note::Gap},
    {"RecordingModemWindow", Whose::Recording, End::ModemWindow, Note::None},
    {"RecordingReset", Whose::Recording, End::Reset, Note::None},
    {"RecordingWhole", Whose::Recording, End::Whole, Note::None},
};
INSTANTIATE_TEST_SUITE_P(Ends, TripRecordEnd, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
