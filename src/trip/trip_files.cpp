#include "trip/trip_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/file_replacement.h"
#include "parameters/parameter_files.h"
#include "trip/trip_record.h"

namespace {
const QString BoxTitle = QStringLiteral("Modul COM");
const QString GraphCaption = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik");
const QString TableCaption = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Daten");
constexpr int InputPastEndOfFile = 62;

AppError fileError(const QFileDevice& f, const QString& path)
{
    return AppError(fileErrorNumber(f.error(), path), f.errorString());
}
}

QString manualTripTimeStamp(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd--HH-mm-ss"));
}

QString manualTripFileName(const QDateTime& now)
{
    return QStringLiteral("Fahrt-") + manualTripTimeStamp(now);
}

QString besideParameterFileName(const QString& serialNumberRead, const QDateTime& now)
{
    return sanitiseFileNamePart(serialNumberRead) + QLatin1Char('-') + manualTripTimeStamp(now)
           + QStringLiteral(".ap4");
}

TripFiles::TripFiles(AppContext& ctx, TripData& data, TripGraph& graph, TripBuilder& builder,
                     const TripClients& clients, FileCommandTimers& timers,
                     TripRecordingSettings& settings)
    : ctx_(ctx), data_(data), graph_(graph), builder_(builder), c_(clients), timers_(timers),
      settings_(settings)
{
}

void TripFiles::reportFailure(const QString& phrase, const AppError& error)
{
    ctx_.reporter.show(failureText(phrase, error), BoxTitle);
}

void TripFiles::resumeLink()
{
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    ctx_.state.req.raise(Request::ReadState);
    timers_.setPollingTimerEnabled(true);
}

void TripFiles::setCaptions(const QString& path)
{
    data_.setCaption(TableCaption + QStringLiteral("   ") + path);
    graph_.setCaption(GraphCaption + QStringLiteral("   ") + path);
}

bool TripFiles::WriteTripRecordFile(const QString& path, const QByteArray& record)
{
    timers_.setWatchdogEnabled(false);
    if (const auto error = writeFileReplacing(path, record)) {
        reportFailure(QStringLiteral("Fahrtaufzeichnung speichern: ") + path, *error);
        timers_.setPollingTimerEnabled(true);
        timers_.WatchdogReset();
        timers_.setWatchdogEnabled(true);
        return false;
    }
    setCaptions(path);
    graph_.setLabel13(QStringLiteral("Grafik gespeichert !"));
    graph_.timer1().setEnabled(true);
    timers_.setPollingTimerEnabled(true);
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    return true;
}

void TripFiles::prepareRecordingFolder()
{
    const QString folder = settings_.folder();
    if (folder.isEmpty())
        throw AppError(ErrorNumber::PathNotFound, QStringLiteral("Kein Zielverzeichnis angegeben"));
    if (QFileInfo(folder).isDir())
        return;
    // One level, as the folder box names it.
    if (!QDir().mkdir(folder))
        throw AppError(ErrorNumber::PathNotFound,
                       QStringLiteral("Das Verzeichnis kann nicht angelegt werden: ") + folder);
}

void TripFiles::saveAutomatically(const QString& fileName, const QByteArray& record)
{
    const QDir folder(settings_.folder());
    const QString name = freeAutoRecordFileName(
        fileName, [&folder](const QString& n) { return QFileInfo::exists(folder.filePath(n)); });
    if (WriteTripRecordFile(folder.filePath(name), record))
        settings_.recordSaved();
}

void TripFiles::SaveTripRecordFile()
{
    timers_.setWatchdogEnabled(false);
    timers_.setPollingTimerEnabled(false);
    const QDateTime now = ctx_.clock.now();
    const QByteArray record = data_.record();
    const auto chosen =
        record.isEmpty() ? std::nullopt : c_.dialogs->saveTripFile(TripSaveFilter, manualTripFileName(now));
    if (chosen && WriteTripRecordFile(*chosen, record) && ctx_.state.sw.ParamsLoaded
        && writeParameterFile_) {
        // Beside the trip file, whatever the current folder is.
        const QString serial = serialNumber_ ? serialNumber_() : QString();
        writeParameterFile_(QFileInfo(*chosen).dir().filePath(besideParameterFileName(serial, now)));
    }
    resumeLink();
}

void TripFiles::Grafik_Auswahl_Schreiben()
{
    timers_.setWatchdogEnabled(false);
    timers_.setPollingTimerEnabled(false);
    if (const auto path = c_.dialogs->openTripFile(TripOpenFilter))
        Grafik_Lesen(*path);
    resumeLink();
}

void TripFiles::Grafik_Lesen(const QString& path)
{
    TripMainWindow& main = *c_.mainWindow;
    timers_.setWatchdogEnabled(false);
    main.setProgressBar1_Value(1);
    main.setProgressBar1_Visible(true);
    graph_.setProgressVisible(true);
    QByteArray bytes;
    try {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw fileError(f, path);
        if (f.size() > MaxTripFileBytes)
            throw AppError::overflow();
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            throw fileError(f, path);
        if (bytes.isEmpty())
            throw AppError(InputPastEndOfFile, QStringLiteral("Einlesen hinter Dateiende"));
        if (checkTripRecord(bytes, tripSamplesIn(int(bytes.size()))) != TripRecordCheck::Valid)
            throw AppError(ErrorNumber::DeviceIo,
                           QStringLiteral("Die Datei enthält keine Fahrtaufzeichnung"));
    } catch (const AppError& e) {
        main.setProgressBar1_Visible(false);
        graph_.setProgressVisible(false);
        reportFailure(QStringLiteral("Grafik Lesen"), e);
        timers_.WatchdogReset();
        timers_.setWatchdogEnabled(true);
        timers_.setPollingTimerEnabled(true);
        return;
    }
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    data_.clear();
    timers_.setPollingTimerEnabled(true);
    setCaptions(path);
    builder_.UseLoadedTripRecord(bytes);
}
