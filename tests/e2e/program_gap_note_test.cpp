// The gap note on the status line after two pauses, in virtual time against the simulator: the
// technician pauses, loads a trip file and closes its view; later pauses again and saves the
// parameter set. A trip runs in the first pause (the recording notes its gap) and, in one case,
// in the second. At every step of the clock the message line shows no gap note but the one the
// recording has up, and none older than the last span in which the live state went unseen.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <ostream>

#include "blind_moments_fixture.h"
#include "support/file_bytes.h"

namespace {
using namespace blind;

const QRegularExpression GapNoteText(QStringLiteral("^Aufzeichnungslücke \\d\\d:\\d\\d:\\d\\d - "));

QString clockText(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
QString noteFor(const TripLedger::Span& gap)
{
    return QStringLiteral("Aufzeichnungslücke %1 - %2").arg(clockText(gap.from), clockText(gap.to));
}

struct SecondPause {
    const char* name;
    bool tripInIt;   // a trip runs out in the second pause
};
void PrintTo(const SecondPause& c, std::ostream* os) { *os << c.name; }

class OldGapNote : public BlindMoments, public ::testing::WithParamInterface<SecondPause> {
protected:
    qint64 startMs = 0;
    // What the watch saw: the note the recording had up last, the end of the last span the
    // recording saw ending, the gap notes the line showed, and the first fault.
    std::optional<QString> noteUp;
    QDateTime lastSpanEnd;
    int spansSeen = 0;
    QStringList shownNotes;
    QString fault;

    const AutomaticRecording& recording() { return p->program.trip().recording(); }
    double at() const { return double(nowMs() - startMs) / 1000.0; }

    // Looks at the recording and the message line; the first wrong gap note is kept in `fault`.
    void look()
    {
        const auto& gap = recording().gap();
        noteUp = gap ? std::optional<QString>(noteFor(*gap)) : std::nullopt;
        const int spans = recording().ledger().spansEnded();
        if (spans != spansSeen) {
            spansSeen = spans;
            lastSpanEnd = p->ctx.clock.now();
        }
        const QString line = status();
        if (!GapNoteText.match(line).hasMatch())
            return;
        if (shownNotes.isEmpty() || shownNotes.back() != line)
            shownNotes << line;
        if (!fault.isEmpty())
            return;
        const QString when = QStringLiteral("at %1 s: ").arg(at(), 0, 'f', 2);
        if (!noteUp)
            fault = when + line + QStringLiteral(" shown, the recording has no note up");
        else if (line != *noteUp)
            fault = when + line + QStringLiteral(" shown, the recording's note is ") + *noteUp;
        else if (lastSpanEnd.isValid() && gap->to.msecsTo(lastSpanEnd) > 1000)
            fault = when + line + QStringLiteral(" shown after a newer span ended at ")
                    + clockText(lastSpanEnd);
    }
    // The clock runs to `ms` after the start, the watch looking at every step.
    void runTo(qint64 ms)
    {
        runUntil([&] {
            look();
            return nowMs() - startMs >= ms;
        }, int(ms - (nowMs() - startMs)) + 1000);
    }
    bool tripViewShown() { return p->program.trip().graph().tripViewShown(); }
};

// Pause at 30 s and a trip file loaded, its view closed at 50 s; pause at 60 s and the set saved
// (F7), its box answered and the pause released at 70 s. The first pause's note is up before the
// second pause; once the second pause is over it never shows again: the line shows the second
// pause's gap once its trip is kept, or no note when nothing ran.
TEST_P(OldGapNote, StaysGoneAfterTheNextPause)
{
    const SecondPause c = GetParam();
    startRecordingAll();
    paceOnTheClock(QStringLiteral("AZA"));
    startMs = nowMs();
    const QString tripFile = dir.filePath(QStringLiteral("Alt.fa4"));
    writeAll(tripFile, sim::tripRecord(sim::scriptedTripSamples(10)));

    runTo(30000);
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    ASSERT_TRUE(p->st.sw.PausedByButton);
    startTrip(ShortSamples, 5000);
    dialog.answer({}, tripFile);
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Grafik_Grafik_laden));
    runTo(50000);
    ASSERT_TRUE(tripViewShown()) << why();
    for (int i = 0; i < 4 && tripViewShown(); ++i)
        p->commands.run(Ctl::Command_Grafik_schliessen);
    ASSERT_TRUE(p->st.sw.PollingActive);

    runTo(60000);
    ASSERT_TRUE(noteUp) << "the first pause left no gap note | " << why();
    const QString firstNote = *noteUp;
    ASSERT_EQ(shownNotes, QStringList{firstNote});
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    ASSERT_TRUE(p->st.sw.PausedByButton);
    if (c.tripInIt)
        startTrip(ShortSamples, 3000);
    dialog.answer({}, dir.filePath(QStringLiteral("Neu.ap4")));
    bool boxStood = false;
    whileNextBoxStands([&] {
        boxStood = true;
        runTo(70000);
    });
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Datei_Speichern));
    ASSERT_TRUE(boxStood);
    EXPECT_EQ(boxesSaying(QStringLiteral("Parametersatz gespeichert !")), 1) << boxTexts().toStdString();
    // The save leaves the pause standing: it is released as the box is answered, and is over
    // once the live state is seen again (until then the line shows the notes the pause note
    // stood beside).
    ASSERT_TRUE(p->st.sw.PausedByButton);
    const int spans = recording().ledger().spansEnded();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    ASSERT_TRUE(p->st.sw.PollingActive);
    ASSERT_TRUE(runUntil([&] {
        look();
        return recording().ledger().spansEnded() > spans;
    }, 2000)) << why();

    shownNotes.clear();
    runTo(100000);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString() << " | " << why();
    EXPECT_FALSE(shownNotes.contains(firstNote)) << shownNotes.join(" | ").toStdString();
    if (c.tripInIt) {
        ASSERT_TRUE(noteUp) << why();
        EXPECT_NE(*noteUp, firstNote);
        EXPECT_EQ(shownNotes, QStringList{*noteUp});
        EXPECT_EQ(status(), *noteUp);
    } else {
        EXPECT_FALSE(noteUp) << noteUp->toStdString();
        EXPECT_TRUE(shownNotes.isEmpty()) << shownNotes.join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SecondPause, OldGapNote,
                         ::testing::Values(SecondPause{"ATripRunsInIt", true},
                                           SecondPause{"NothingRunsInIt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
