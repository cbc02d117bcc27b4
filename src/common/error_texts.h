#pragma once
// The run-time error numbers the program reports, and the one table of what each means, in
// German and in English. A failed system call is turned into its number here as well, so every
// file and device error reads the same way whichever part of the program met it.
#include <QString>

// Run-time error numbers (the conventional numbering).
namespace ErrorNumber {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int TooManyFiles = 67;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidFileFormat = 321;
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
constexpr int NoPrinter = 484;
constexpr int InvalidPortNumber = 8002;
constexpr int PortOpenFailed = 8012;
constexpr int PortNotOpen = 8018;
constexpr int PortNotPresent = 8020;   // the port's device is not there (pulled, never plugged in)
// A trip record came in whole but is none (a wrong header, stray bytes before it).
constexpr int TripRecordDamaged = 8030;
}

// What the error number means, in English or German; empty for a number the table lacks.
QString errorText(int number, bool english);

// The error number of a failed file or device operation, from its errno value. `path`, where
// given, tells a missing file (53) from a missing folder (76); without it a missing name counts
// as a missing folder, which is what a write into a folder that is not there meets.
int errorNumberOfErrno(int errnoValue, const QString& path = QString());

// The error number of a serial port's failed open or set-up, from its errno value: a device that
// is not there (no such file, no such device or address) is 8020, anything else `otherwise`.
int portErrorNumberOfErrno(int errnoValue, int otherwise);
