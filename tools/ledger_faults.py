#!/usr/bin/env python3
"""Deliberate faults in the automatic recording, one at a time, against the randomized days.

Each fault below is a small change to the recording's code (texts replaced by others, each
found exactly once). For each: the change is applied, the end-to-end tests are built, and the
days that `make test` runs, the days the findings are kept in and a short soak are run against
it; then the code is restored. Every fault of FAULTS must be caught by the days of `make test`
(its randomized days or the findings' days) or the soak; the run fails when one is not. The ledger's own unit tests are run as well and shown,
for comparison. With --extra the faults the long soaks found are run too, and reported.

    tools/ledger_faults.py BUILD [--soak-seeds N] [--minutes M] [--jobs J] [--only NAME ...] [--extra]
"""
import argparse
import os
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

# name, what it breaks, and its edits: file, text found, text put in its place
FAULTS = [
    ("span-unchanged-not-fetched",
     "a span whose status look finds the outcome unchanged is not fetched again",
     [("src/trip/trip_ledger_status.cpp",
       "            learn(Reason::Again, outcome, d);",
       "            spansHarmless();")]),
    ("requests-never-withdrawn",
     "the recording's request is never withdrawn",
     [("src/trip/automatic_recording.cpp",
       "        st.req.withdraw(Request::AutoTripRecord);",
       "        (void)0;")]),
    ("recovered-not-taken-off",
     "a trip said lost and kept after all is not taken off the count",
     [("src/trip/automatic_recording.cpp",
       "    if (d.recovered)\n        notKept_.recovered(*d.recovered);",
       "")]),
    ("no-look-after-own-fetch",
     "no status look after the recording's own fetch",
     [("src/trip/trip_ledger_fetch.cpp",
       "    look_ = lookFor(Look::AfterFetch);",
       "")]),
    ("new-outcome-after-span-not-fetched",
     "a new outcome found after a span is not fetched",
     [("src/trip/trip_ledger_status.cpp",
       "        markOpenSpans();\n        learn(Reason::NewOutcome, outcome, d);\n        noteSpans(d);\n        return;",
       "        markOpenSpans();\n        known_ = outcome;\n        noteSpans(d);\n        return;")]),
    ("look-dropped-at-trip-end",
     "a status look still unanswered when the next trip ends is dropped, its span let go",
     [("src/trip/trip_ledger.cpp",
       "        giveUpLook(Moment{0, lastWall_}, d);",
       "        look_.reset();")]),
    ("unnamed-trip-named-after-a-span",
     "a trip without an outcome takes the outcome a status names after a span (a newer trip's)",
     [("src/trip/trip_ledger_status.cpp",
       "    if (t.spanSince || sight_.blind(now.ms)) {",
       "    if (false) {"),
      ("src/trip/trip_ledger_status.cpp",
       "        if (!known_ || outcome != *known_)\n            reachBack(outcome, d);\n        return;",
       "        trip_->outcome = outcome;\n        return;"),
      ("src/trip/trip_ledger_fetch.cpp",
       "        if (!t.outcome)\n            reachBack(latest_, d);",
       "        if (false)\n            reachBack(latest_, d);")]),
    ("one-said-trip-silences-the-next",
     "once a trip's fetch failed twice and was said, the next whose fetch fails twice is not",
     [("src/trip/trip_ledger_fetch.cpp",
       "    say(t, why, d);\n    t.stage = Stage::Held;\n    t.firstFailure.reset();",
       "    static bool oneSaid = false;\n    if (!std::exchange(oneSaid, true))\n        say(t, why, d);\n"
       "    t.stage = Stage::Held;\n    t.firstFailure.reset();")]),
    ("again-gone-spans-let-go",
     "a fetch to compare that can no longer be made lets the spans go as if they hid nothing",
     [("src/trip/trip_ledger_entries.cpp",
       "        if (trip.reason == Reason::Again) {\n            markOpenSpans();\n            noteSpans(d);",
       "        if (trip.reason == Reason::Again) {\n            spansHarmless();")]),
    # The notes on the status line, each standing exactly while it is true.
    ("kept-trip-leaves-the-count",
     "a trip kept in a file does not end the count of trips not kept",
     [("src/trip/trip_ledger_fetch.cpp",
       "        d.countEnds = true;",
       "        d.countEnds = false;")]),
    ("unreadable-note-never-down",
     "the unreadable-status note, once up, is never taken down",
     [("src/trip/trip_ledger_entries.cpp",
       "    if (up == unreadableUp_)\n        return;",
       "    if (up == unreadableUp_ || !up)\n        return;")]),
    ("gap-note-down-at-first-whole-trip",
     "the gap note goes with the first trip seen whole kept, though a gap was noted since the last trip kept",
     [("src/trip/trip_ledger_entries.cpp",
       "    if (seenWhole && noteUp_ && !notedSinceKept_) {",
       "    if (seenWhole && noteUp_) {")]),
    ("span-start-rounded-up",
     "a span's start is rounded up to the second",
     [("src/trip/trip_ledger.cpp",
       "    spans_.push_back(Blind{now.wall.addMSecs(-unseenMs), now.wall, now.ms - unseenMs,",
       "    spans_.push_back(Blind{QDateTime::fromMSecsSinceEpoch("
       "(now.wall.addMSecs(-unseenMs).toMSecsSinceEpoch() + 999) / 1000 * 1000), now.wall, now.ms - unseenMs,")]),
    ("span-end-rounded-up",
     "a span's end is rounded up to the second",
     [("src/trip/trip_ledger.cpp",
       "    spans_.push_back(Blind{now.wall.addMSecs(-unseenMs), now.wall, now.ms - unseenMs,",
       "    spans_.push_back(Blind{now.wall.addMSecs(-unseenMs), "
       "QDateTime::fromMSecsSinceEpoch((now.wall.toMSecsSinceEpoch() + 999) / 1000 * 1000), now.ms - unseenMs,")]),
    ("unreadable-note-a-poll-late",
     "the unreadable-status note comes one poll (300 ms) after LookGiveUpMs since the first status failed",
     [("src/trip/trip_ledger_entries.cpp",
       "(failingSinceMs_ && lastMs_ - *failingSinceMs_ >= LookGiveUpMs)",
       "(failingSinceMs_ && lastMs_ - *failingSinceMs_ >= LookGiveUpMs + 300)")]),
    ("unreadable-note-too-soon",
     "the unreadable-status note comes with the first status that fails",
     [("src/trip/trip_ledger_entries.cpp",
       "(failingSinceMs_ && lastMs_ - *failingSinceMs_ >= LookGiveUpMs)",
       "(failingSinceMs_ && lastMs_ - *failingSinceMs_ >= 0)")]),
    ("gap-note-without-start",
     "the gap note shows no start time",
     [("src/trip/automatic_recording.cpp",
       "    const QString from = gap_->from.toString(QStringLiteral(\"HH:mm:ss\"));",
       "    const QString from;")]),
    ("gap-note-outlives-a-newer-span",
     "a span begun after the gap note went up does not take it down",
     [("src/trip/trip_ledger.cpp",
       "    if (noteUp_ && now.ms - unseenMs > noteUpAtMs_) {",
       "    if (false) {")]),
    ("boxes-taken-back-with-any-trip-kept",
     "a trip kept takes back every box of the trips not kept, their trips kept or not",
     [("src/trip/trips_not_kept.cpp",
       "    for (auto it = boxes_.begin(); it != boxes_.end();)",
       "    for (const Box& b : boxes_)\n        ctx_.reporter.withdraw(b.text, b.title);\n    for (auto it = boxes_.begin(); it != boxes_.end();)")]),
    ("pause-note-outlives-the-pause",
     "the pause note is set only by the pause button, and stands on once a view's close ended the pause",
     [("src/link/main_loop.cpp",
       "    c_.view->setStandingNote(StandingNote::Pause, pauseNote(ctx_.state));",
       "")]),
    # Trips owed by when they ended, however the ledger learns of them.
    ("named-running-said-at-once",
     "a status naming a trip before the live state shows its end says that trip lost at once",
     [("src/trip/trip_ledger_status.cpp",
       "    ended.namedRunning = true;",
       "    gone(ended, d);\n    trip_.reset();\n    known_ = outcome;")]),
    ("start-trip-without-end-time",
     "the converter's last trip when recording begins has no end time: its gap note shows no start",
     [("src/trip/trip_ledger.cpp",
       "    if (trip_ && !trip_->since.isValid()) {",
       "    if (false) {")]),
    # Each trip once, one word; the notes while they are true.
    ("turnover-untold-let-go",
     "a stretch of a trip in which every status read failed, long enough to hold a trip, is let go: a turnover in it goes without a word",
     [("src/trip/trip_ledger.cpp",
       "    if (!toldFailed_ || lastMs_ - toldMs_ <= RecordingSight::BlindMs)\n        return;",
       "    return;")]),
    ("trip-named-again-learned-anew",
     "a status naming the trip waited for again learns it as a new trip, and the one before is said replaced",
     [("src/trip/trip_ledger.cpp",
       "    if (reason == Reason::NewOutcome && outcome && trip_ && owed(trip_->reason) && trip_->outcome == outcome)\n        return *trip_;\n",
       ""),
      ("src/trip/trip_ledger_entries.cpp",
       "        } else if (!look_ && std::any_of(spans_.begin(), spans_.end(), [](const Blind& b) { return !b.mustNote; })) {",
       "        } else if (!look_ && !spans_.empty()) {")]),
    ("unreadable-note-down-while-a-trip-waits",
     "the unreadable note taken down while a trip still waits and the status is still unreadable (the failures counted anew at a span's end or a trip learned)",
     [("src/trip/trip_ledger.cpp",
       "void TripLedger::spanEnded(const Moment& now, qint64 unseenMs, Decision& d)\n{\n",
       "void TripLedger::spanEnded(const Moment& now, qint64 unseenMs, Decision& d)\n{\n    failingSinceMs_.reset();\n"),
      ("src/trip/trip_ledger.cpp",
       "    if (trip_)\n        gone(*trip_, d);\n    trip_ = Trip{};",
       "    if (trip_)\n        gone(*trip_, d);\n    failingSinceMs_.reset();\n    trip_ = Trip{};")]),
    ("first-sight-after-a-span-seen-beginning",
     "a trip first seen running at the end of a span, or right after the recording's own fetch, is taken as seen beginning",
     [("src/trip/trip_ledger.cpp",
       "        sawBegin_ = sighted_ && afterLiveSight && !unseen;",
       "        sawBegin_ = sighted_;")]),
    ("gap-note-down-by-a-span-begun-with-it",
     "a span begun at the very sighting the gap note went up takes it down before it can be seen",
     [("src/trip/trip_ledger.cpp",
       "    if (noteUp_ && now.ms - unseenMs > noteUpAtMs_) {",
       "    if (noteUp_ && now.ms - unseenMs >= noteUpAtMs_) {")]),
    ("still-named-at-the-fetch-let-go",
     "a span before the fetch of the trip waited for is let go when the status read just before the fetch still names it (a trip that left the outcome as it was may have replaced it)",
     [("src/trip/trip_ledger_fetch.cpp",
       "            stillNamedAfterSpan(*latest_, d);   // the status just read still names it",
       "            spansHarmless();")]),
    ("no-status-during-a-trip",
     "no status is read while a trip runs under a view: a trip ending and the next beginning between two sightings goes unseen",
     [("src/trip/trip_ledger.cpp",
       "    if (running_ && lastMs_ - lastStatusMs_ >= StatusDuringTripMs)\n        return Want::Status;\n",
       "")]),
]

# Faults the long soaks found, each caught by its own ledger test; the randomized days reach
# them rarely. Run with --extra: reported, not required of the days.
EXTRA_FAULTS = [
    # The cause of a silent loss after recording was switched on while the converter was
    # unseen; the days no longer see it, as the span goes on the gap note also when the trip
    # found after it is kept, or when only a status during the next trip answers its look.
    ("start-trip-owes-nothing",
     "after recording is switched on, a trip found after a span is taken for the converter's last trip then",
     [("src/trip/trip_ledger.cpp",
       "        if (owed(trip_->reason) || trip_->reason == Reason::Unknown)\n            look_ = lookFor(Look::Awaited);",
       "        if (owed(trip_->reason))\n            look_ = lookFor(Look::Awaited);"),
      ("src/trip/trip_ledger_status.cpp",
       "    if (t.reason == Reason::Unknown) {\n        startTripNamed(now, outcome, samples, d);\n        return;\n    }\n    if (!owed",
       "    if (!owed")]),
    ("count-kept-with-the-words-said-meanwhile",
     "a trip said while the record of one kept came in leaves the count of the trips before standing",
     [("src/trip/trip_ledger_fetch.cpp",
       "        d.countEnds = true;",
       "        d.countEnds = saidSinceFetch_ == 0;")]),
    ("switch-forgets-the-gap-noted",
     "switched back on, the recording forgets a gap was noted since the last trip kept",
     [("src/trip/trip_ledger.cpp",
       "    fresh.notedSinceKept_ = notedSinceKept_;",
       "")]),
    ("first-sight-running-seen-beginning",
     "a trip running at the first sight since recording began is taken as seen beginning",
     [("src/trip/trip_ledger.cpp",
       "        sawBegin_ = sighted_ && afterLiveSight && !unseen;",
       "        sawBegin_ = afterLiveSight && !unseen;")]),
    ("unchanged-during-a-trip-harmless",
     "a span whose look is answered only during the next trip, the outcome unchanged, is let go",
     [("src/trip/trip_ledger_status.cpp",
       "        if (kind != Look::AfterFetch) {\n            markOpenSpans();\n            noteSpans(d);\n        }",
       "        if (kind != Look::AfterFetch)\n            spansHarmless();")]),
    ("said-unnamed-said-again",
     "a trip said unnamed as the next began is taken for a turnover when the status during the next names it",
     [("src/trip/trip_ledger_status.cpp",
       "            runningOutcome_ = known_ = outcome;",
       "            (void)0;")]),
    ("switched-off-notes-nothing",
     "recording switched off leaves its open spans and the trip owed without a gap note",
     [("src/trip/trip_ledger.cpp",
       "    markOpenSpans();\n    noteSpans(d);\n    look_.reset();",
       "    look_.reset();")]),
    ("failed-fetch-is-a-sighting",
     "the end of a fetch that failed counts as a sighting of the live state",
     [("src/trip/trip_ledger_fetch.cpp",
       "    fetchEndedMs_ = now.ms;",
       "    fetchEndedMs_ = now.ms;\n    sight_.ownFetchEnds(now.ms);")]),
    ("switched-off-fetch-again-kept",
     "recording switched off while a trip said lost is fetched again: the record still coming is kept",
     [("src/trip/trip_ledger.cpp",
       "            (*t)->stage = Stage::Held;\n            if (t == &cut_",
       "            continue;\n            if (t == &cut_")]),
    ("restart-forgets-the-held-trip",
     "recording switched on again forgets the trip said lost that the converter may still hold",
     [("src/trip/trip_ledger.cpp",
       "    if (trip_ && trip_->stage == Stage::Held) {",
       "    if (false) {")]),
    ("resting-look-rests-for-good",
     "a status look that gave up on an unreadable status never asks again",
     [("src/trip/trip_ledger.cpp",
       "    if (look_ && !look_->active && now.ms - look_->restingSinceMs >= LookGiveUpMs)\n        look_->active = true;\n",
       "")]),
    ("unknown-trip-gone-drops-spans",
     "the converter's last trip at the start, gone before its fetch, leaves its spans without a look",
     [("src/trip/trip_ledger_entries.cpp",
       "        } else if (!look_ && std::any_of(spans_.begin(), spans_.end(), [](const Blind& b) { return !b.mustNote; })) {\n"
       "            // (Spans already marked are noted by whoever learned the trip that replaces it.)\n"
       "            look_ = lookFor(Look::Span);\n        }",
       "        }")]),
    ("owed-unchanged-not-reached-back",
     "a trip owed whose outcome a span left as it was is fetched without a note back to its end",
     [("src/trip/trip_ledger_status.cpp",
       "            return;\n        }\n        reachBack(outcome, d);\n        return;",
       "            return;\n        }\n        return;")]),
    ("turnover-unseen",
     "the status changing while a trip runs is not taken for a trip ended and the next begun",
     [("src/trip/trip_ledger_status.cpp",
       "        else if (before && outcome != *before)\n            unseenTurnover(outcome, d);\n",
       "")]),
    ("held-not-fetched-after-long-unseen",
     "a trip said lost is not fetched again when the live state went unseen long after its fetch",
     [("src/trip/trip_ledger.cpp",
       "            trip_->unseenSinceHeld = true;",
       "            (void)0;")]),
    ("held-record-not-compared",
     "a trip said lost, fetched again, is taken for whatever record comes",
     [("src/trip/trip_ledger_fetch.cpp",
       "    if (trip_->word && trip_->record && *trip_->record != record)\n        newerOnTheLine(d);\n",
       "")]),
]


def run(cmd, env=None, timeout=None):
    return subprocess.run(cmd, cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout)


def days(binary, seeds, minutes, jobs, env):
    """The seeds whose day failed."""
    failed = []
    procs = {}
    pending = list(seeds)
    while pending or procs:
        while pending and len(procs) < jobs:
            seed = pending.pop(0)
            e = dict(env, LORVEX_DAY_SEED=str(seed), LORVEX_DAY_MINUTES=str(minutes))
            procs[seed] = subprocess.Popen([binary, "--gtest_filter=Day/Day.*"], cwd=ROOT, env=e,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for seed, p in list(procs.items()):
            if p.poll() is not None:
                if p.returncode != 0:
                    failed.append(seed)
                del procs[seed]
        time.sleep(0.05)
    return sorted(failed)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--soak-seeds", type=int, default=16, help="days of the soak (default 16)")
    ap.add_argument("--minutes", type=int, default=10, help="simulated minutes a soak day (default 10)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", nargs="*", help="only the faults of these names")
    ap.add_argument("--extra", action="store_true", help="the extra faults as well (reported only)")
    args = ap.parse_args()
    build = pathlib.Path(args.build).resolve()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    e2e, trip = str(build / "test_e2e"), str(build / "test_trip")
    listed = FAULTS + (EXTRA_FAULTS if args.extra or args.only else [])
    faults = [f for f in listed if not args.only or f[0] in args.only]
    required = {f[0] for f in FAULTS}
    results = []
    for name, what, edits in faults:
        originals = {}
        for path, old, new in edits:
            source = ROOT / path
            text = originals.setdefault(path, source.read_text())
            if text.count(old) != 1:
                print(f"{name}: its text is not found exactly once in {path}; the list must follow the code")
                return 2
        print(f"== {name}: {what}", flush=True)
        try:
            changed = dict(originals)
            for path, old, new in edits:
                changed[path] = changed[path].replace(old, new)
            for path, text in changed.items():
                (ROOT / path).write_text(text)
            b = run(["cmake", "--build", str(build), "--target", "test_e2e", "test_trip"])
            if b.returncode != 0:
                print(b.stdout[-3000:])
                print(f"{name}: does not build")
                return 2
            make_test = days(e2e, [1, 2, 3, 4], 10, args.jobs, env)
            soak = days(e2e, range(1000, 1000 + args.soak_seeds), args.minutes, args.jobs, env)
            findings = run([e2e, "--gtest_filter=DayFindings.*", "--gtest_brief=1"], env=env).returncode != 0
            unit = run([trip, "--gtest_brief=1"], env=env).returncode != 0
        finally:
            for path, text in originals.items():
                (ROOT / path).write_text(text)
        caught = bool(make_test or soak or findings)
        results.append((name, make_test, soak, findings, unit, caught))
        print(f"   make test's days failing: {make_test or 'none'}; soak seeds failing: {soak or 'none'}; "
              f"findings' days {'fail' if findings else 'pass'}; ledger unit tests {'fail' if unit else 'pass'}",
              flush=True)
    # The tree as it was, built again.
    run(["cmake", "--build", str(build), "--target", "test_e2e", "test_trip"])
    print("\nfault                                 make test  soak  findings  unit")
    for name, make_test, soak, findings, unit, caught in results:
        print(f"{name:38s} {len(make_test):>4}/4  {len(soak):>3}/{args.soak_seeds:<3} "
              f"{'caught' if findings else '-':>8}  {'caught' if unit else '-':>6}"
              f"{'' if caught else '   not caught by the days' + ('' if name in required else ' (extra)')}")
    missed = [r[0] for r in results if not r[5] and r[0] in required]
    if missed:
        print("not caught by the days: " + " ".join(missed))
        return 1
    print("every fault caught by the days")
    return 0


if __name__ == "__main__":
    sys.exit(main())
