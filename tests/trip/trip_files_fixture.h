#pragma once
// The trip's core with its real trip files, export and output commands on a temporary folder:
// dialogs answered by the test, the watchdog and polling timer recorded, a recording printer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "trip/trip_export.h"
#include "trip/automatic_recording.h"
#include "trip/trip_files.h"
#include "support/file_bytes.h"
#include "trip/trip_output_commands.h"
#include "trip/trip_recording_settings.h"
#include "trip_fixture.h"

// The watchdog and the polling loop's timer as the file commands switch them.
struct RecordingFileTimers : FileCommandTimers {
    bool watchdog = true;
    bool polling = true;
    int resets = 0;
    bool watchdogWhileAsked = true;   // as it stood when a dialog was shown
    bool pollingWhileAsked = true;
    void WatchdogReset() override
    {
        ++resets;
        watchdog = true;
    }
    void setWatchdogEnabled(bool on) override { watchdog = on; }
    void setPollingTimerEnabled(bool on) override { polling = on; }
};

// The dialogs: each answers with the given path or Cancel and remembers what it was asked.
struct AnsweringTripDialogs : TripFileDialogs {
    std::optional<QString> answer;
    QString filter, proposal, asked;
    RecordingFileTimers* timers = nullptr;
    std::optional<QString> ask(const char* which, const QString& f, const QString& name)
    {
        asked = QString::fromLatin1(which);
        filter = f;
        proposal = name;
        if (timers) {
            timers->watchdogWhileAsked = timers->watchdog;
            timers->pollingWhileAsked = timers->polling;
        }
        return answer;
    }
    std::optional<QString> saveTripFile(const QString& f, const QString& name) override
    {
        return ask("trip save", f, name);
    }
    std::optional<QString> openTripFile(const QString& f) override { return ask("trip open", f, {}); }
    std::optional<QString> saveExportFile(const QString& f, const QString& name) override
    {
        return ask("export save", f, name);
    }
};

struct RecordingWindowPrint : TripWindowPrint {
    QStringList calls;
    bool grabs = true;
    bool prints = true;
    bool GrabForm(const QString& form) override
    {
        calls << QStringLiteral("grab ") + form;
        return grabs;
    }
    bool PrintPictureScaled(QString* why) override
    {
        calls << QStringLiteral("print");
        if (!prints && why)
            *why = QStringLiteral("Der Drucker ist aus");
        return prints;
    }
};

struct TripFilesRig : TripRig {
    QTemporaryDir dir;
    RecordingFileTimers timers;
    AnsweringTripDialogs dialogs;
    RecordingWindowPrint windowPrint;
    int settingsWrites = 0;
    TripRecordingSettings settings{st, [this] { ++settingsWrites; }};
    TripFiles files{ctx, data, graph, builder, clients, timers, settings, receptions};
    TripsNotKept notKept{ctx, [this](const QString& note) {
        mainWindow.setStandingNote(StandingNote::TripsNotKept, note);
    }};
    AutomaticRecording recording{ctx, files, notKept};
    TripExport exporter{ctx, frame, data, clients, timers};
    TripOutputCommands outputs{ctx, frame, graph, files, exporter, clients, timers};
    QStringList parameterFiles;
    QString serial = QStringLiteral("12/34 5:6");   // converter data with characters no name may hold

    TripFilesRig()
    {
        clients.dialogs = &dialogs;
        clients.windowPrint = &windowPrint;
        dialogs.timers = &timers;
        builder.setSaver(&recording);
        outputs.setPause([this](int ms, std::function<void()> then) {
            sleeps << ms;
            pause.pause(ms, std::move(then));
        });
        outputs.addCommands(commands);
        files.setSerialNumber([this] { return serial; });
        exporter.setSerialNumber([this] { return serial; });
        files.setParameterFileWriter([this](const QString& path) {
            parameterFiles << path;
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(QByteArray(512, 'P')) == 512;
        });
        settings.setFolder(dir.filePath(QStringLiteral("QMT_FAZ")));
    }

    // A trip seen ending, its record fetched by the automatic recording and built.
    void buildFetched(const QByteArray& record)
    {
        recording.liveStateSeen(true);
        recording.liveStateSeen(false);
        ASSERT_TRUE(recording.takesFetch());
        build(record, TripOrigin::AutomaticFetch);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& file) { return readAll(file); }
    static void write(const QString& file, const QByteArray& bytes) { writeAll(file, bytes); }
    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    // The link as every way out of a file command must leave it.
    void expectLinkResumed(const char* path) const
    {
        EXPECT_TRUE(timers.watchdog) << path;
        EXPECT_TRUE(timers.polling) << path;
        EXPECT_GT(timers.resets, 0) << path;
    }
};

// Samples of a trip: `n` samples of constant travel, the last one in `lastPhase`.
inline QByteArray tripOf(int n, int lastPhase = 80)
{
    std::vector<Sample> samples;
    for (int k = 0; k < n; ++k)
        samples.push_back(Sample::constant(1000 + k).timeMs(quint32(100 * k)).phase(k + 1 == n ? lastPhase : 48));
    return tripRecord(samples);
}
