// A table of the spans in which the automatic recording cannot watch the converter, or might
// not: a box or dialog opened before, during and after a trip record comes in, the terminal and
// the modem window, the pause, status replies damaged or lost, the link lost under a view, a
// trip fetched by hand, the whole event log and RESET; against no trip, one trip and two trips
// ending inside the span. Each cell runs in a fresh program on the program's clock, and one
// driver checks every cell alike: the last trip kept once and whole, every other trip kept or
// said (a box, the count or a note), no trip kept twice, the live state polled again within 5 s
// of the span's end, nothing written that was not asked, and (after every step) the line held
// only by an owner that lets it go.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "eventlog_print/event_log_model.h"
#include "link/ui/terminal_forms.h"
#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace {

constexpr int RecordSamples = 200;  // the record that comes in when a box or dialog opens: 6 s
constexpr int EarlierSamples = 30;  // the trip kept before the span
constexpr int TripMs = 2000;        // the shortest a trip takes
constexpr int PollingBackMs = 5000;

// The trips that end inside a span, A and B: distinct records, each as long as a trip can be
// short.
constexpr int SpanTripSamples[] = {40, 50};

// A trip that ran: its samples and the record the converter holds for it once it has ended.
struct Trip {
    int samples;
    QByteArray bytes;
};

enum class Span {
    DialogBefore,
    DialogDuring,
    DialogAfter,
    BoxBefore,
    BoxDuring,
    BoxAfter,
    TerminalWindow,
    ModemWindow,
    Pause,
    StatusDamaged,
    StatusLost,
    LinkLostUnderView,
    FetchByHand,
    EventLog,
    Reset,
};

struct SpanRow {
    Span span;
    const char* name;
};
const SpanRow Rows[] = {
    {Span::DialogBefore, "DialogOpenedBeforeARecord"},
    {Span::DialogDuring, "DialogOpenedWhileARecordComesIn"},
    {Span::DialogAfter, "DialogOpenedAfterARecord"},
    {Span::BoxBefore, "BoxOpenedBeforeARecord"},
    {Span::BoxDuring, "BoxOpenedWhileARecordComesIn"},
    {Span::BoxAfter, "BoxOpenedAfterARecord"},
    {Span::TerminalWindow, "TerminalWindow"},
    {Span::ModemWindow, "ModemWindow"},
    {Span::Pause, "Pause"},
    {Span::StatusDamaged, "StatusRepliesDamaged"},
    {Span::StatusLost, "StatusRepliesLost"},
    {Span::LinkLostUnderView, "AdapterPulledUnderAView"},
    {Span::FetchByHand, "FetchByHand"},
    {Span::EventLog, "WholeEventLog"},
    {Span::Reset, "Reset"},
};

bool boxRow(Span s)
{
    return s == Span::DialogBefore || s == Span::DialogDuring || s == Span::DialogAfter
           || s == Span::BoxBefore || s == Span::BoxDuring || s == Span::BoxAfter;
}
bool dialogRow(Span s) { return s == Span::DialogBefore || s == Span::DialogDuring || s == Span::DialogAfter; }

// The cells that cannot happen, with the reason.
struct Unreachable {
    Span span;
    int trips;
    const char* why;
};
const Unreachable unreachable[] = {
    {Span::EventLog, 2,
     "the whole log takes 4 s on the line and is not asked for during a trip: two trips of 2 s "
     "cannot both begin and end in it"},
    {Span::Reset, 2,
     "the restart keeps the live state unseen for about 1.5 s: no whole trip fits in it, only "
     "the end of one begun before"},
};
const char* whyNot(Span s, int trips)
{
    for (const Unreachable& u : unreachable)
        if (u.span == s && u.trips == trips)
            return u.why;
    return nullptr;
}

struct Cell {
    const SpanRow* row;
    int trips;
};
std::string cellName(const Cell& c)
{
    static const char* const tripNames[] = {"NoTrip", "OneTrip", "TwoTrips"};
    return std::string(c.row->name) + "_" + tripNames[c.trips];
}
void PrintTo(const Cell& c, std::ostream* os) { *os << cellName(c); }

std::vector<Cell> reachableCells()
{
    std::vector<Cell> cells;
    for (const SpanRow& r : Rows)
        for (int trips = 0; trips <= 2; ++trips)
            if (!whyNot(r.span, trips))
                cells.push_back({&r, trips});
    return cells;
}

// ---- the driver --------------------------------------------------------------------------------

class BlindSpanTable : public TripRecordingE2E, public ::testing::WithParamInterface<Cell> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
        converterBehindADeviceLink();   // it can be pulled and put back
    }

    Line& line() { return program->link().line(); }
    QString status() { return statusBox(QStringLiteral("Text_Option3")); }
    QString trace() const { return sim.commands().join(' '); }
    std::string why()
    {
        return (trace().right(500) + QStringLiteral(" || ") + boxTexts() + QStringLiteral(" || status: ")
                + status() + QStringLiteral(" || files: ") + tripFiles().join(' '))
            .toStdString();
    }
    bool quiet()
    {
        const auto& sw = p->st.sw;
        const auto& req = p->st.req;
        return !line().reception() && !sw.LinkPaused && sw.Owner == LineOwner::Polling && !sw.TripActive
               && !req.ReadTripRecordsRequest && sw.Online && recordingIdle();
    }
    // The records kept since the span began, by their contents.
    QList<QByteArray> kept() const
    {
        QList<QByteArray> all;
        for (const QString& f : tripFiles())
            if (!before_.contains(f))
                all << readAll(QDir(tripFolder()).filePath(f));
        return all;
    }
    bool receivingTrip() { return line().reception() && line().reception()->isTripRecord(); }

    // ---- what the technician does

    NextDialog dialog;
    FormId terminalForm(Span s) const
    {
        return s == Span::TerminalWindow ? FormName::Terminal_Emulation : FormName::Terminalfenster_minimiert;
    }
    QString caption(Span s) { return p->mainWindow.registry().existing(terminalForm(s))->windowTitle(); }
    void closeTerminalWindow(Span s)
    {
        QWidget* w = p->mainWindow.registry().existing(terminalForm(s));
        ASSERT_NE(w, nullptr);
        if (s == Span::TerminalWindow)
            static_cast<Form_Terminal_Emulation*>(w)->button(QStringLiteral("Command_Schließen"))->click();
        else
            static_cast<Form_Terminalfenster_minimiert*>(w)->button(QStringLiteral("Command_schließen"))->click();
    }

    // The command as the technician gives it: at once, or, while a pause holds the commands,
    // once that pause has ended (the command held then runs by itself).
    bool press(Ctl command)
    {
        if (p->commands.run(command))
            return true;
        return p->st.sw.LinkPaused && runUntil([&] { return !p->st.sw.LinkPaused; }, 5000);
    }
    // The boxes that say something of the trips or the link (not the act's own notice).
    QList<ReportedBox> sayingBoxes() const
    {
        QList<ReportedBox> l;
        for (const ReportedBox& b : reporter.boxes)
            if (b.title != QStringLiteral("Hinweis"))
                l << b;
        return l;
    }

    // ---- the cell

    // Started recording every trip, one trip kept already (the record last kept), at home.
    void prepare(Span s)
    {
        paceOnTheClock(QStringLiteral("AZA"));
        sim.setEventCount(255);
        startRecordingAll();
        if (s == Span::TerminalWindow || s == Span::EventLog)
            enterServiceMode();
        // A long one where the span is its fetch by hand.
        sim.startScriptedTrip(TripMs, s == Span::FetchByHand ? RecordSamples : EarlierSamples);
        ASSERT_TRUE(runUntil([&] { return quiet() && tripFiles().size() == 1; }, 15000)) << why();
        before_ = tripFiles();
        sim.clearCommands();
        ASSERT_TRUE(reporter.boxes.isEmpty()) << why();
    }
    // A trip of the span starts: it is to be kept or said.
    void startSpanTrip(int samples) { expected_ << Trip{samples, startTrip(samples, TripMs)}; }
    // The cell's trips, the first `firstMs` from now, the next `gapMs` after the one before ended
    // (where the recording can fetch the one before, once that fetch is over: a trip that begins
    // and ends while it is on the line cannot be seen).
    void runTrips(int trips, int firstMs, int gapMs = 4000)
    {
        runFor(firstMs);
        for (int i = 0; i < trips; ++i) {
            if (i > 0)
                runFor(gapMs);
            startSpanTrip(SpanTripSamples[i]);
            runFor(TripMs + 100);
        }
    }
    // What the status line and the windows said meanwhile.
    void look()
    {
        const QString line = status();
        if (!said_.contains(line))
            said_ << line;
        for (Span s : {Span::TerminalWindow, Span::ModemWindow}) {
            QWidget* w = p->mainWindow.registry().existing(terminalForm(s));
            if (w && w->isVisible() && !said_.contains(w->windowTitle()))
                said_ << w->windowTitle();
        }
    }
    void runLooking(int ms)
    {
        runUntil([&] {
            look();
            return false;
        }, ms);
    }

    // The span, with `trips` ending inside it; returns when it is over (the span's end is
    // `spanEnd_`).
    void span(Span s, int trips)
    {
        // Nothing is fetched in a blind span: its trips follow each other closely.
        const bool blind = !boxRow(s);
        const auto inside = [&](int firstMs) {
            runTrips(trips, firstMs, blind ? 1000 : 4000);
            runLooking(1000);
        };
        // The record of the trip that comes in around a box or dialog: the earlier trip's
        // successor, 200 samples, 6 s on the line.
        const auto recordIn = [&] {
            ASSERT_TRUE(runUntil([&] {
                look();
                return !receivingTrip() && tripFiles().size() > before_.size() && !p->st.sw.LinkPaused;
            }, 20000)) << "the record under the box did not come in | " << why();
        };
        const auto openBoxOrDialog = [&](const std::function<void()>& whileOpen) {
            if (dialogRow(s)) {
                dialog.answer(whileOpen);
                ASSERT_TRUE(press(Ctl::Command10));
            } else {
                whileNextBoxStands(whileOpen);
                reporter.answerNext(MsgResult::Cancel);
                ASSERT_TRUE(press(Ctl::Command12));   // "Hinweis" before the print
            }
        };
        switch (s) {
        case Span::DialogBefore:
        case Span::BoxBefore:
            startSpanTrip(RecordSamples);
            ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
            openBoxOrDialog([&] {
                recordIn();
                inside(1000);
            });
            break;
        case Span::DialogDuring:
        case Span::BoxDuring:
            expected_ << Trip{RecordSamples, tripUntilItsFetch(RecordSamples, TripMs)};
            runFor(1500);
            ASSERT_TRUE(receivingTrip()) << why();
            openBoxOrDialog([&] {
                recordIn();
                inside(1000);
            });
            break;
        case Span::DialogAfter:
        case Span::BoxAfter:
            expected_ << Trip{RecordSamples, tripUntilItsFetch(RecordSamples, TripMs)};
            ASSERT_TRUE(runUntil([&] { return !receivingTrip(); }, 15000)) << why();
            openBoxOrDialog([&] { inside(1000); });
            break;
        case Span::TerminalWindow:
        case Span::ModemWindow:
            ASSERT_TRUE(p->commands.run(s == Span::TerminalWindow ? Ctl::Menü_Terminal : Ctl::Command8));
            inside(2000);
            EXPECT_TRUE(caption(s).endsWith(QStringLiteral("Fahrten werden nicht aufgezeichnet !")))
                << caption(s).toStdString();
            closeTerminalWindow(s);
            break;
        case Span::Pause:
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
            inside(2000);
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
            break;
        case Span::StatusDamaged:
        case Span::StatusLost: {
            // From just before the first trip's end, the status replies come damaged, or not at
            // all, for 8 s.
            sim::Faults f;
            f.onlyFor = QStringLiteral("AY?");
            f.forMs = 8000;
            if (s == Span::StatusDamaged)
                f.badSum = true;
            else
                f.silent = true;
            runFor(500);
            if (trips > 0) {
                startSpanTrip(SpanTripSamples[0]);
                runFor(TripMs - 300);
            }
            sim.setFaults(f);
            runFor(300 + 100);
            if (trips > 1) {
                runFor(1000);
                startSpanTrip(SpanTripSamples[1]);
                runFor(TripMs + 100);
            }
            runLooking(8000);
            paceOnTheClock(QStringLiteral("AZA"));
            break;
        }
        case Span::LinkLostUnderView:
            ASSERT_TRUE(p->commands.run(Ctl::Command4));
            runFor(1000);
            sim.unplug();
            inside(1000);
            runLooking(2000);
            sim.replug();
            ASSERT_TRUE(runUntil([&] {
                look();
                return p->st.sw.Online;
            }, 15000)) << "the link is not back | " << why();
            break;
        case Span::FetchByHand:
            ASSERT_TRUE(p->commands.run(Ctl::Command5));
            ASSERT_TRUE(runUntil([&] { return receivingTrip(); }, 3000)) << why();
            runTrips(trips, 500, 1000);
            ASSERT_TRUE(runUntil([&] { return !receivingTrip(); }, 10000)) << why();
            break;
        case Span::EventLog: {
            paceOnTheClock(QStringLiteral("AEA"));   // the trip records then come at once
            ASSERT_TRUE(p->commands.run(Ctl::Menü_KSM_Ereignis_alle));
            ASSERT_TRUE(runUntil([&] { return line().reception().has_value(); }, 3000)) << why();
            runTrips(trips, 200, 1000);
            ASSERT_TRUE(runUntil([&] { return !line().reception(); }, 10000)) << why();
            break;
        }
        case Span::Reset:
            if (trips > 0) {
                startSpanTrip(SpanTripSamples[0]);
                ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
                runFor(TripMs - 800);
            }
            ASSERT_TRUE(p->commands.run(Ctl::Command_Reset));
            ASSERT_TRUE(runUntil([&] { return !p->frame.startRunning() && p->st.sw.Online; }, 15000)) << why();
            break;
        }
        spanEnd_ = nowMs();
        spanEndCommand_ = sim.commands().size();
    }

    // A view still open after the span is closed, as the technician leaves it.
    void leaveViews(Span s)
    {
        if (s == Span::LinkLostUnderView) {
            ASSERT_TRUE(p->commands.run(Ctl::Command_Schließen));
        }
        if (s == Span::EventLog && p->frame.isShown(FormName::Ereignislog)) {
            ASSERT_TRUE(p->commands.run(Ctl::Command13));
        }
        if (s == Span::FetchByHand) {
            ASSERT_TRUE(runUntil([&] { return p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik); }, 5000))
                << why();
            for (int i = 0; i < 4 && p->program.trip().graph().tripViewShown(); ++i)
                ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
        }
    }

    void runCell(const Cell& c)
    {
        const Span s = c.row->span;
        prepare(s);
        if (HasFatalFailure())
            return;
        const int writesBefore = sim.storedWriteCount();
        span(s, c.trips);
        if (HasFatalFailure())
            return;

        // The live state polled again within 5 s of the span's end.
        EXPECT_TRUE(runUntil([&] {
            look();
            return sim.commands().mid(spanEndCommand_).contains(QStringLiteral("AZ?"));
        }, PollingBackMs)) << "no live state within 5 s of the span's end | " << why();
        // Everything the span left to fetch fetched, the line quiet again.
        EXPECT_TRUE(runUntil([&] {
            look();
            return quiet() && !p->program.trip().recording().retryPending();
        }, 40000)) << why();
        leaveViews(s);
        runLooking(4000);   // a second fetch of any trip would have come by now
        look();

        const QList<QByteArray> keptNow = kept();
        // No trip kept twice, and nothing kept that did not run.
        for (const QByteArray& k : keptNow) {
            EXPECT_EQ(keptNow.count(k), 1) << "a trip kept twice | " << why();
            bool known = false;
            for (const Trip& t : expected_)
                known = known || k == t.bytes;
            EXPECT_TRUE(known) << "a file of " << k.size() << " bytes nobody ran | " << why();
        }
        // The last trip kept whole; every other kept, or said.
        QStringList sizes;
        for (const QByteArray& k : keptNow)
            sizes << QString::number((k.size() - 2) / 58);
        if (!expected_.isEmpty()) {
            EXPECT_TRUE(keptNow.contains(expected_.last().bytes))
                << "the last trip not kept; kept: " << sizes.join(' ').toStdString() << " samples; the converter holds "
                << sim.tripSamples().size() << " | " << why();
        }
        const bool saidSomething =
            !sayingBoxes().isEmpty()
            || std::any_of(said_.begin(), said_.end(), [](const QString& t) {
                   return t.contains(QStringLiteral("nicht gespeichert"))
                          || t.startsWith(QStringLiteral("Aufzeichnungslücke "))
                          || t.contains(QStringLiteral("Fahrten werden nicht aufgezeichnet !"));
               });
        for (const Trip& t : expected_.mid(0, expected_.size() - 1)) {
            EXPECT_TRUE(keptNow.contains(t.bytes) || saidSomething)
                << "a trip of " << t.samples << " samples neither kept nor said | "
                << said_.join(" | ").toStdString() << " | " << why();
        }
        // No box but those that say a trip or the adapter lost.
        for (const ReportedBox& b : sayingBoxes()) {
            const bool allowed = b.text.contains(QStringLiteral("\r\n8020\r\n"))
                                 || b.text.startsWith(QStringLiteral("Fahrtaufzeichnung anfordern\r\n"))
                                 || b.text.startsWith(QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\n"));
            EXPECT_TRUE(allowed) << b.title.toStdString() << ": " << b.text.toStdString();
        }
        // Nothing written that was not asked.
        EXPECT_EQ(sim.storedWriteCount(), writesBefore) << why();
        EXPECT_TRUE(sim.commands().filter(QRegularExpression(QStringLiteral("^Ap"))).isEmpty()) << why();
        EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEC"))) << why();
        EXPECT_EQ(p->frame.view(), MainView::Home) << why();
    }

    QStringList before_;
    QList<Trip> expected_;   // the trips that ran, in order
    QStringList said_;       // the status line's texts and the windows' captions meanwhile
    qint64 spanEnd_ = 0;
    qsizetype spanEndCommand_ = 0;
};

TEST_P(BlindSpanTable, TheLastTripIsKeptAndEveryOtherKeptOrSaid)
{
    runCell(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Spans, BlindSpanTable, ::testing::ValuesIn(reachableCells()),
                         [](const auto& info) { return cellName(info.param); });

}  // namespace
