// The day's end and what must hold then: every file one ride's record, whole, no ride kept
// twice; every ride accounted for by what the technician reads (day_words.cpp); no box the day
// does not explain; no write nobody asked for, and the event log never cleared.
#include <QDir>
#include <algorithm>
#include <cstdio>

#include "day_driver.h"
#include "support/file_bytes.h"

namespace day {

namespace {
constexpr int QuietMinuteMs = 60000;

// The device gone: the adapter pulled.
bool deviceGoneBox(const QString& text) { return text.contains(QStringLiteral("\r\n8020\r\n")); }
}  // namespace

bool ProgramDay::quietLine()
{
    const auto& sw = p->st.sw;
    const auto& req = p->st.req;
    return !program->link().line().reception() && !sw.LinkPaused && sw.Owner == LineOwner::Polling
           && !sw.TripActive && !req.ReadTripRecordsRequest && !req.AutoTripRecordRequest && sw.Online
           && recordingIdle() && !p->program.trip().recording().retryPending();
}

void ProgramDay::endTheDay()
{
    // The rides and the troubles still under way run out; then every fault cleared, the
    // adapter back, the notices clicked away and every view closed.
    advanceTo(plan_.lengthMs);
    while (!world_.empty() && !stopped())
        advanceTo(world_.rbegin()->first);
    tell(QStringLiteral("the day's end: everything cleared and closed, a quiet minute"));
    sim.clearFaults();
    faultsStanding_.clear();
    if (adapterOut_) {
        sim.replug();
        adapterOut_ = false;
    }
    reporter.closeNotices();
    reporter.leaveNoticesOpen(false);
    if (modes_.back().second != 1 && !stopped())   // every trip recorded again
        setMode(1);
    // What the technician asked for still comes (a graph fetched by hand): it is awaited and
    // closed too.
    for (int i = 0; i < 3; ++i) {
        leaveViews();
        if (advanceUntil([&] { return quietLine() && p->frame.view() == MainView::Home; }, QuietMinuteMs))
            break;
    }
    advanceFor(QuietMinuteMs);
    leaveViews();   // a graph drawn once its dialog was answered came during the minute
    lookAtFiles();
    EXPECT_TRUE(quietLine()) << "the line is not quiet a minute after the day's end: " << lineState().toStdString();
    EXPECT_EQ(p->frame.view(), MainView::Home) << "a view still stands at the day's end: " << lineState().toStdString();
}

QString ProgramDay::lineState()
{
    const auto& sw = p->st.sw;
    const auto& req = p->st.req;
    const TripLedger& ledger = p->program.trip().recording().ledger();
    return QStringLiteral("online %1, owner %2, reception %3, link paused %4, paused by button %5, polling %6, "
                          "trip %7, fetch asked %8, recording wants %9 (state %10, second try %11), view %12, "
                          "live state last asked %13 s ago, timers: loop %14, watchdog %15, reconnect %16, start running %17")
        .arg(bool(sw.Online))
        .arg(int(LineOwner(sw.Owner)))
        .arg(program->link().line().reception().has_value())
        .arg(bool(sw.LinkPaused))
        .arg(bool(sw.PausedByButton))
        .arg(bool(sw.PollingActive))
        .arg(bool(sw.TripActive))
        .arg(bool(req.ReadTripRecordsRequest))
        .arg(int(ledger.want()))
        .arg(int(ledger.state()))
        .arg(ledger.retryPending())
        .arg(int(p->frame.view()))
        .arg(double(dayMs() - lastPollMs_) / 1000.0, 0, 'f', 1)
        .arg(p->timers.isTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife))
        .arg(p->timers.isTimerEnabled(LinkTimer::Timer_Watchdog))
        .arg(p->timers.isTimerEnabled(LinkTimer::Timer_Reconnect))
        .arg(bool(sw.StartupInProgress));
}

void ProgramDay::checkTheDay()
{
    checkFiles();
    checkWords();
    checkBoxes();
    checkWrites();
}

void ProgramDay::checkFiles()
{
    for (const QString& f : strayFiles_)
        ADD_FAILURE() << "the file " << f.toStdString() << " is no ride's whole record";
    for (int i = 0; i < int(rides_.size()); ++i) {
        EXPECT_LE(rides_[i].keptIn, 1) << "ride " << plan_.rides[i].number << " kept " << rides_[i].keptIn << " times";
    }
}

void ProgramDay::checkBoxes()
{
    for (const ReportedBox& b : reporter.boxes) {
        const bool byHand = std::any_of(plan_.acts.begin(), plan_.acts.end(),
                                        [](const Act& a) { return a.kind == ActKind::FetchByHand; });
        const bool ok = explained_.contains(b.text) || lossBox(b.text) || deviceGoneBox(b.text)
                        || (byHand && noRecordBox(b.text));
        EXPECT_TRUE(ok) << "a box nothing of the day explains: " << b.title.toStdString() << ": "
                        << QString(b.text).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).toStdString();
    }
}

void ProgramDay::checkWrites()
{
    EXPECT_LE(writeFrames_, writesAsked_) << "parameter writes nobody asked for: " << writeFrames_
                                          << " frames sent, " << writesAsked_ << " asked";
    EXPECT_EQ(clears_, 0) << "the event log cleared (\"AEC\") though nobody asked";
    tell(QStringLiteral("writes: %1 frames, %2 asked").arg(writeFrames_).arg(writesAsked_));
}

void ProgramDay::printTheDay()
{
    std::string out = "\n==== " + title_ + " " + (HasFailure() ? "failed" : "passed") + ". Replay it alone:\n  "
                      + replay_
                      + "\n==== Its trace (the day's clock mm:ss.s):\n";
    for (const QString& line : trace_)
        out += "  " + line.toStdString() + "\n";
    out += "==== end of the trace\n";
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace day
