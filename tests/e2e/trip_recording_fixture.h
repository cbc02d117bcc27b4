#pragma once
// The whole program recording every trip automatically, against the converter simulator in
// virtual time: the trip folder's files, the fetches the converter was asked for, and the wait
// for the file a trip leaves.
#include <QDir>
#include <QStringList>
#include <optional>

#include "program_fixture.h"
#include "support/file_bytes.h"

class TripRecordingE2E : public ProgramE2E {
protected:
    QStringList tripFiles() const { return QDir(tripFolder()).entryList(QDir::Files, QDir::Name); }
    int fetches() const { return sim.commands().count(QStringLiteral("AZA")); }

    // Started with "alle Fahrten aufzeichnen", the status display up, and the start's
    // automatic fetch over (the converter holds no trip yet).
    void startRecordingAll()
    {
        setAutomaticRecording(1, 1);
        useVirtualTime();
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        ASSERT_TRUE(runUntil([&] {
            return p->mainWindow.isVisible() && p->frame.isShown(FormName::Statusanzeige)
                   && !p->st.sw.StartupInProgress && p->st.sw.Online && recordingIdle()
                   && !p->st.req.AutoTripRecordRequest && !p->st.req.ReadTripRecordsRequest;
        }, 8000)) << sim.commands().join(' ').toStdString();
        sim.clearCommands();
    }
    // A trip of `samples` starts, running `tripMs`; returns the record the converter holds once
    // it has ended (the ride it becomes).
    QByteArray startTrip(int samples, int tripMs)
    {
        sim.startScriptedTrip(tripMs, samples);
        return sim::tripRecord(
            sim::scriptedTripSamples(samples, tripMs, sim::TripKind::Normal, sim.nextRide()));
    }
    // A trip of `samples` runs `tripMs` and ends; returns once its record has been asked for,
    // with that record.
    QByteArray tripUntilItsFetch(int samples, int tripMs = 8000)
    {
        const int asked = fetches();
        const QByteArray record = startTrip(samples, tripMs);
        [&] {
            ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
            ASSERT_TRUE(runUntil([&] { return fetches() > asked; }, tripMs + 8000))
                << sim.commands().join(' ').toStdString();
        }();
        return record;
    }
    // The file the last trip left, once it is there and the link is polling again.
    std::optional<QString> waitForNewFile(const QStringList& before, int timeoutMs = 15000)
    {
        QStringList added;
        const bool done = runUntil([&] {
            added = tripFiles();
            for (const QString& f : before)
                added.removeOne(f);
            return !added.isEmpty() && recordingIdle() && !p->st.sw.CommBusy
                   && p->st.sw.Online;
        }, timeoutMs);
        return done && added.size() == 1 ? std::optional<QString>(added[0]) : std::nullopt;
    }
    // The last trip left its file, with the converter's bytes, and 3 s later it is still the
    // only new one (a second fetch of the same trip would have come by then).
    bool oneNewFileWithTheTripsBytes(const QStringList& before, int timeoutMs = 20000)
    {
        const auto file = waitForNewFile(before, timeoutMs);
        EXPECT_TRUE(file) << tripFiles().join(' ').toStdString() << " | "
                          << boxTexts().toStdString() << " | "
                          << sim.commands().join(' ').toStdString();
        if (!file)
            return false;
        runFor(3000);
        EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
        EXPECT_EQ(readAll(QDir(tripFolder()).filePath(*file)), sim::tripRecord(sim.tripSamples()));
        return true;
    }
};
