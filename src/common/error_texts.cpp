/*
 * Looks error numbers up in one table of German and English texts, and maps errno values from
 * failed file and port calls onto those numbers. Both lookups scan small constant arrays, and the
 * first matching row wins. A number the table lacks yields an empty text; an errno no row names
 * yields the device input/output number.
 */
#include "common/error_texts.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <iterator>

namespace {
struct ErrorRow {
    int number;
    // The texts are UTF-8 literals, read with fromUtf8 so umlauts survive.
    const char* german;
    const char* english;
};

// Each number has one row, so the order of rows does not change any lookup.
const ErrorRow Rows[] = {
    {ErrorNumber::Overflow, "Überlauf", "Overflow"},
    {ErrorNumber::SubscriptOutOfRange, "Index außerhalb des gültigen Bereichs", "Subscript out of range"},
    {ErrorNumber::DivisionByZero, "Division durch Null", "Division by zero"},
    {ErrorNumber::TypeMismatch, "Typen unverträglich", "Type mismatch"},
    {ErrorNumber::BadFileName, "Dateiname oder -nummer falsch", "Bad file name or number"},
    {ErrorNumber::FileNotFound, "Datei nicht gefunden", "File not found"},
    {ErrorNumber::DeviceIo, "Geräte-E/A-Fehler", "Device I/O error"},
    {ErrorNumber::DiskFull, "Datenträger voll", "Disk full"},
    {ErrorNumber::InputPastEndOfFile, "Einlesen hinter Dateiende", "Input past end of file"},
    {ErrorNumber::TooManyFiles, "Zu viele Dateien", "Too many files"},
    {ErrorNumber::PermissionDenied, "Zugriff verweigert", "Permission denied"},
    {ErrorNumber::PathFileAccessError, "Pfad/Datei-Zugriffsfehler", "Path/File access error"},
    {ErrorNumber::PathNotFound, "Pfad nicht gefunden", "Path not found"},
    {ErrorNumber::InvalidFileFormat, "Ungültiges Dateiformat", "Invalid file format"},
    {ErrorNumber::InvalidPropertyValue, "Unzulässiger Eigenschaftswert", "Invalid property value"},
    {ErrorNumber::PrinterError, "Druckerfehler", "Printer error"},
    {ErrorNumber::NoPrinter, "Keine Druckerinformationen verfügbar", "No printer information available"},
    {ErrorNumber::InvalidPortNumber, "Ungültige Schnittstellennummer", "Invalid port number"},
    {ErrorNumber::PortOpenFailed, "Die Schnittstelle kann nicht geöffnet werden", "The port cannot be opened"},
    {ErrorNumber::PortNotOpen, "Die Schnittstelle ist nicht geöffnet", "The port is not open"},
    {ErrorNumber::PortNotPresent, "Schnittstelle nicht vorhanden", "Port not present"},
    {ErrorNumber::TripRecordDamaged, "Die Fahrtaufzeichnung kam fehlerhaft an",
     "The trip record arrived damaged"},
};

// Several errno values may share one number: EACCES, EPERM and EROFS all read as permission denied
// (70).
struct ErrnoRow {
    int errnoValue;
    int number;
};

// ENOENT is missing: whether the file or its folder is missing depends on the path.
const ErrnoRow ErrnoRows[] = {
    {ENOTDIR, ErrorNumber::PathNotFound},
    {EACCES, ErrorNumber::PermissionDenied},
    {EPERM, ErrorNumber::PermissionDenied},
    {EROFS, ErrorNumber::PermissionDenied},
    {ENOSPC, ErrorNumber::DiskFull},
    {EDQUOT, ErrorNumber::DiskFull},
    {EFBIG, ErrorNumber::DiskFull},
    {EISDIR, ErrorNumber::PathFileAccessError},
    {EBUSY, ErrorNumber::PathFileAccessError},
    {ETXTBSY, ErrorNumber::PathFileAccessError},
    {ENAMETOOLONG, ErrorNumber::BadFileName},
    {EMFILE, ErrorNumber::TooManyFiles},
    {ENFILE, ErrorNumber::TooManyFiles},
};
}

QString errorText(int number, bool english)
{
    for (const ErrorRow& r : Rows)
        if (r.number == number)
            return QString::fromUtf8(english ? r.english : r.german);
    // An unknown number answers a null QString, which isEmpty() reports as empty.
    return QString();
}

int errorNumberOfErrno(int errnoValue, const QString& path)
{
    // A missing name is split by its folder: "/tmp/x.apx" with "/tmp" present gives 53, and a
    // missing folder or an empty path gives 76.
    if (errnoValue == ENOENT)
        return !path.isEmpty() && QFileInfo(path).absoluteDir().exists() ? ErrorNumber::FileNotFound
                                                                         : ErrorNumber::PathNotFound;
    for (const ErrnoRow& r : ErrnoRows)
        if (r.errnoValue == errnoValue)
            return r.number;
    return ErrorNumber::DeviceIo;   // an input/output error, a device gone, anything else
}

int portErrorNumberOfErrno(int errnoValue, int otherwise)
{
    // ENOENT, ENODEV and ENXIO all mean the device is absent (8020); any other value gives the
    // caller's own fallback, such as its open-failure number.
    if (errnoValue == ENOENT || errnoValue == ENODEV || errnoValue == ENXIO)
        return ErrorNumber::PortNotPresent;
    return otherwise;
}
