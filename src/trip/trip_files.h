#pragma once
// Trip files (".fa4" normal trip, ".ff4" fault trip): the record's bytes as the converter sent
// them, nothing added. The writer serves the automatic save and the manual save (which puts the
// parameter set beside the trip when one is loaded); the load checks a file before it replaces
// the shown trip. Every file is written through a temporary file that replaces the old one only
// when it is complete. While a dialog waits, the watchdog and the polling timer stand still;
// every way out starts both again.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "link/reception_views.h"
#include "parameters/parameter_views.h"
#include "trip/trip_builder.h"
#include "trip/trip_clients.h"
#include "trip/trip_data.h"
#include "trip/trip_graph.h"
#include "trip/trip_recording_settings.h"

// The dialogs' filters.
inline const QString TripSaveFilter = QStringLiteral("(*.fa4) |*.fa4|");
inline const QString TripOpenFilter = QStringLiteral("(*.fa4) |*.fa4| (*.ff4) |*.ff4|");

// The largest file a trip record can be (16-bit lengths).
constexpr int MaxTripFileBytes = 32767;

// year-month-day "--" hour-minute-second, e.g. 2003-05-17--14-03-22.
QString manualTripTimeStamp(const QDateTime& now);
// The manual save's proposal: "Fahrt-" and the stamp, no extension.
QString manualTripFileName(const QDateTime& now);
// The parameter file beside it: serial number (only 0-9, A-Z, a-z, "_", "-"), "-", the stamp
// and ".ap4".
QString besideParameterFileName(const QString& serialNumberRead, const QDateTime& now);

class TripFiles {
public:
    TripFiles(AppContext& ctx, TripData& data, TripGraph& graph, TripBuilder& builder,
              const TripClients& clients, FileCommandTimers& timers,
              TripRecordingSettings& settings, ReceptionViews& receptions);

    // Parameter Schreiben (the parameter set as a file; it reports its own result) and the
    // converter's serial number as read with the set.
    void setParameterFileWriter(std::function<bool(const QString&)> write)
    {
        writeParameterFile_ = std::move(write);
    }
    void setSerialNumber(std::function<QString()> serial) { serialNumber_ = std::move(serial); }

    // SaveTripRecordFile: the shown trip under a name from the save dialog, and the parameter
    // set beside it when one is loaded. Cancel writes nothing and says nothing.
    void SaveTripRecordFile();
    // Grafik Auswahl Schreiben: a trip file from the open dialog becomes the shown trip.
    // Cancel says nothing.
    void Grafik_Auswahl_Schreiben();
    // Grafik Lesen: reads the file and, when it holds a trip record, builds it. A file that
    // cannot be read, is empty, longer than a record can be, ends inside a sample or holds no
    // trip is reported naming it and leaves the shown trip as it was. A trip record coming in
    // for the technician is then no longer shown: the file took its place.
    void Grafik_Lesen(const QString& path);
    // WriteTripRecordFile: `record` into the file at `path`; the captions then name the file.
    // A failure is reported and leaves any file of that name as it was.
    bool WriteTripRecordFile(const QString& path, const QByteArray& record);

    // The automatic recording's folder (the settings window's): made when it is not there (one
    // level); throws AppError when it cannot be made.
    void prepareRecordingFolder();
    // `record` saved in that folder under `fileName`, or a free variant of it when the name is
    // taken; the captions name the file when it holds the trip shown (`shown`). The failure, if
    // any, and the file's path.
    std::optional<AppError> saveInRecordingFolder(const QString& fileName, const QByteArray& record,
                                                  bool shown, QString* path);
    // The first line of the box of a failed save of the file at `path`.
    static QString savePhrase(const QString& path);

private:
    // Writes the file and, when that worked and it holds the shown trip, names it in the
    // captions; the link goes on either way. The failure, if any.
    std::optional<AppError> writeRecord(const QString& path, const QByteArray& record,
                                        bool shown = true);
    void resumeLink();
    void setCaptions(const QString& path);
    void reportFailure(const QString& phrase, const AppError& error);

    AppContext& ctx_;
    TripData& data_;
    TripGraph& graph_;
    TripBuilder& builder_;
    const TripClients& c_;
    FileCommandTimers& timers_;
    TripRecordingSettings& settings_;
    ReceptionViews& receptions_;
    std::function<bool(const QString&)> writeParameterFile_;
    std::function<QString()> serialNumber_;
};
