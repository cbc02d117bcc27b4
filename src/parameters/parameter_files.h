#pragma once
// Parameter-set files (".ap4"): the raw 512-byte image. Open loads a file through the loader
// and, online, asks whether to send it; save proposes a time-stamped name, asks before
// overwriting, keeps the overwritten file as name + ".bak" and writes through a temporary file
// that is renamed into place. The old file stays at its name until the new one replaces it, so
// neither a failed nor an interrupted save loses a set.
#include <QDateTime>
#include <QString>

#include "common/reporting.h"
#include "parameters/parameter_clients.h"

struct AppContext;
class ParameterSet;

// "yyyy-MM-dd--HH-mm-ss" of the given local time.
QString parameterFileTimestamp(const QDateTime& t);
// Keeps only 0-9, A-Z, a-z, "_" and "-" of a text taken from converter data.
QString sanitiseFileNamePart(const QString& s);
// The save dialog's proposal: the serial number (sanitised), " - " and the time stamp.
QString defaultParameterFileName(const QString& serialNumberRead, const QDateTime& t);

class ParameterFiles {
public:
    static constexpr const char* Filter = "(*.ap4) |*.ap4|";

    ParameterFiles(AppContext& ctx, ParameterSet& params, const ParameterClients& clients);

    // The open command (callers pause polling before and call WatchdogReset after it).
    void OpenParameterFile();
    // The save command (main window and the wizard's save page).
    void SaveParameterFile();

    // Reads the file and loads it; true when the set was accepted. Reports a file that cannot
    // be read whole, is not of the image's 512 bytes or fails its sum; such a file loads
    // nothing, and one that is not of 512 bytes changes nothing at all.
    bool Parameter_Lesen(const QString& path);
    // Writes the image (check byte recomputed) through a temporary file; with backupExisting
    // an existing file is also kept as path + ".bak" (replacing an older backup) before the new
    // file takes its name. True when the file was written; a failure is reported and leaves
    // the file at the name as it was.
    bool Parameter_Schreiben(const QString& path, bool backupExisting = false);

    const QString& ParamFileName() const { return paramFileName_; }

private:
    // The box of a failed file: the phrase and the file, the error number, its description.
    void reportFailure(const QString& phrase, const QString& path, const AppError& error);

    AppContext& ctx_;
    ParameterSet& params_;
    const ParameterClients& clients_;
    QString paramFileName_;
};
