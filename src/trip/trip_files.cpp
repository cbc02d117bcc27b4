/*
 * Reads, checks and writes trip files. A load goes from the open dialog to Grafik_Lesen and
 * checkTripFile, then to the builder; the shown trip is cleared only after the checks pass. Saves
 * go through writeRecord, which writes the file, names it in the captions when it is shown and
 * switches the watchdog and polling timer back on whichever way the write ends. The manual dialogs
 * pause both timers, and resumeLink starts them again with a status read requested.
 */
#include "trip/trip_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/file_reading.h"
#include "common/file_replacement.h"
#include "parameters/parameter_files.h"
#include "trip/trip_record.h"

namespace {
const QString BoxTitle = QStringLiteral("Modul COM");
const QString GraphCaption = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik");
const QString TableCaption = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Daten");

AppError notATrip()
{
    return AppError(ErrorNumber::InvalidFileFormat,
                    ErrorWords{QStringLiteral("Die Datei enthält keine Fahrtaufzeichnung"),
                               QStringLiteral("The file holds no trip record")});
}

// A file ending inside a sample was cut short: the format is the header and whole samples.
AppError cutShort(qint64 size)
{
    return AppError(
        ErrorNumber::InvalidFileFormat,
        ErrorWords{QStringLiteral("Die Fahrtaufzeichnung ist unvollständig (%1 Bytes, keine ganze Zahl von Messwerten)")
                       .arg(size),
                   QStringLiteral("The trip record is incomplete (%1 bytes, not a whole number of samples)")
                       .arg(size)});
}

// The trip's header and sample count as the file's length gives them, or why it holds none.
void checkTripFile(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    // An empty file gets its own numbered error rather than notATrip.
    if (size == 0)
        throw AppError::numbered(ErrorNumber::InputPastEndOfFile);
    // The length test comes first, so the leading bytes are read only from a file at least
    // TripHeaderSize long.
    if (size < TripHeaderSize || bytes[0] != '@' || bytes[1] != 'I')
        throw notATrip();
    // With H header bytes and S sample bytes, a file of H + 2S + 1 bytes leaves 1 over and is
    // refused as cut short, while H + 2S passes 2 as the sample count.
    if ((size - TripHeaderSize) % TripSampleSize != 0)
        throw cutShort(size);
    if (checkTripRecord(bytes, int((size - TripHeaderSize) / TripSampleSize)) != TripRecordCheck::Valid)
        throw notATrip();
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
                     TripRecordingSettings& settings, ReceptionViews& receptions)
    : ctx_(ctx), data_(data), graph_(graph), builder_(builder), c_(clients), timers_(timers),
      settings_(settings), receptions_(receptions)
{
}

void TripFiles::reportFailure(const QString& phrase, const AppError& error)
{
    ctx_.reporter.show(failureText(phrase, error, english(ctx_.state)), BoxTitle);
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

// Uses writeRecord's default shown = true, so a successful write also names the file in both
// captions.
bool TripFiles::WriteTripRecordFile(const QString& path, const QByteArray& record)
{
    if (const auto error = writeRecord(path, record)) {
        reportFailure(savePhrase(path), *error);
        return false;
    }
    return true;
}

QString TripFiles::savePhrase(const QString& path)
{
    return QStringLiteral("Fahrtaufzeichnung speichern: ") + path;
}

// Only the watchdog is switched off here, yet the polling timer is switched on at the end on both
// paths. The watchdog is reset before it is enabled again.
std::optional<AppError> TripFiles::writeRecord(const QString& path, const QByteArray& record,
                                               bool shown)
{
    timers_.setWatchdogEnabled(false);
    if (auto error = writeFileReplacing(path, record)) {
        timers_.setPollingTimerEnabled(true);
        timers_.WatchdogReset();
        timers_.setWatchdogEnabled(true);
        return error;
    }
    if (shown) {
        setCaptions(path);
        graph_.setLabel13(QStringLiteral("Grafik gespeichert !"));
        graph_.timer1().setEnabled(true);
    }
    timers_.setPollingTimerEnabled(true);
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    return std::nullopt;
}

void TripFiles::prepareRecordingFolder()
{
    const QString folder = settings_.folder();
    if (folder.isEmpty())
        throw AppError(ErrorNumber::PathNotFound,
                       ErrorWords{QStringLiteral("Kein Zielverzeichnis angegeben"),
                                  QStringLiteral("No target folder given")});
    if (QFileInfo(folder).isDir())
        return;
    // One level, as the folder box names it.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        // errno is read at once, before any other call can change it.
        const int err = errno;
        throw AppError(ErrorNumber::PathNotFound,
                       ErrorWords{QStringLiteral("Das Verzeichnis kann nicht angelegt werden: ") + folder,
                                  QStringLiteral("The folder cannot be made: ") + folder},
                       QString::fromLocal8Bit(std::strerror(err)));
    }
}

std::optional<AppError> TripFiles::saveInRecordingFolder(const QString& fileName,
                                                         const QByteArray& record, bool shown,
                                                         QString* path)
{
    // The free name is chosen by testing for existence inside the folder. *path is set before the
    // write, so the caller has it for a failure report too.
    const QDir folder(settings_.folder());
    const QString name = freeAutoRecordFileName(
        fileName, [&folder](const QString& n) { return QFileInfo::exists(folder.filePath(n)); });
    *path = folder.filePath(name);
    auto error = writeRecord(*path, record, shown);
    // recordSaved is told only after a successful write.
    if (!error)
        settings_.recordSaved();
    return error;
}

void TripFiles::SaveTripRecordFile()
{
    timers_.setWatchdogEnabled(false);
    timers_.setPollingTimerEnabled(false);
    // One time stamp serves both the trip and the parameter file names, so the two match.
    const QDateTime now = ctx_.clock.now();
    const QByteArray record = data_.record();
    // An empty record opens no dialog and behaves like Cancel.
    const auto chosen =
        record.isEmpty() ? std::nullopt : c_.dialogs->saveTripFile(TripSaveFilter, manualTripFileName(now));
    // The parameter file follows only when the trip file was written, a parameter set is loaded
    // and a writer is set.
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
        const FileContents file = readFileUpTo(path, MaxTripFileBytes);
        // A file size beyond MaxTripFileBytes is refused as an overflow.
        if (file.size > MaxTripFileBytes)
            throw AppError::overflow();
        bytes = file.bytes;
        checkTripFile(bytes);
    } catch (const AppError& e) {
        main.setProgressBar1_Visible(false);
        graph_.setProgressVisible(false);
        reportFailure(QStringLiteral("Grafik Lesen: ") + path, e);
        timers_.WatchdogReset();
        timers_.setWatchdogEnabled(true);
        timers_.setPollingTimerEnabled(true);
        return;
    }
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    // Only after the checks pass: the table is emptied, the captions name the file and the
    // incoming record's view is withdrawn before the builder takes the bytes.
    data_.clear();
    timers_.setPollingTimerEnabled(true);
    setCaptions(path);
    receptions_.withdrawTripRecordFromView();
    builder_.UseLoadedTripRecord(bytes);
}
