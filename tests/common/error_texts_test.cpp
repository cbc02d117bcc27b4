// The error table: a failed system call's number and what the box says about it, in German
// and in English; the reporter's language follows the program's language code.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "common/app_context.h"
#include "support/recording_reporter.h"

namespace {

TEST(ErrorTexts, AFailedCallIsNumberedAndDescribedInBothLanguages)
{
    // The paths are only handed to ofFile: the temporary folder exists but holds no set.ap4, and
    // the gone folder does not exist.
    QTemporaryDir dir;
    const QString inFolder = dir.filePath(QStringLiteral("set.ap4"));
    const QString noFolder = dir.filePath(QStringLiteral("gone/set.ap4"));
    struct Case {
        int err;
        QString path;
        int number;
        const char* german;
        const char* english;
    };
    // ENOENT depends on the path: with an existing folder it gives 53, and with a missing folder
    // or no path at all it gives 76. Other errnos share a number: EACCES and EROFS give 70;
    // ENOSPC, EFBIG and EDQUOT give 61; EIO and ENXIO give 57.
    const Case cases[] = {
        {ENOENT, inFolder, 53, "Datei nicht gefunden", "File not found"},
        {ENOENT, noFolder, 76, "Pfad nicht gefunden", "Path not found"},
        {ENOENT, QString(), 76, "Pfad nicht gefunden", "Path not found"},
        {ENOTDIR, inFolder, 76, "Pfad nicht gefunden", "Path not found"},
        {EACCES, inFolder, 70, "Zugriff verweigert", "Permission denied"},
        {EROFS, inFolder, 70, "Zugriff verweigert", "Permission denied"},
        {ENOSPC, inFolder, 61, "Datenträger voll", "Disk full"},
        {EFBIG, inFolder, 61, "Datenträger voll", "Disk full"},
        {EDQUOT, inFolder, 61, "Datenträger voll", "Disk full"},
        {EISDIR, inFolder, 75, "Pfad/Datei-Zugriffsfehler", "Path/File access error"},
        {EMFILE, inFolder, 67, "Zu viele Dateien", "Too many files"},
        {EIO, inFolder, 57, "Geräte-E/A-Fehler", "Device I/O error"},
        {ENXIO, inFolder, 57, "Geräte-E/A-Fehler", "Device I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.err));
        const AppError e = AppError::ofFile(c.err, c.path);
        EXPECT_EQ(e.number(), c.number);
        // In both languages the system's own message, decoded from the local 8-bit encoding,
        // follows the table text in parentheses. For ENOSPC the German form is "Datenträger voll
        // (" plus the system text plus ")".
        const QString system = QString::fromLocal8Bit(std::strerror(c.err));
        // description(false) gives German and description(true) gives English.
        EXPECT_EQ(e.description(false), QString::fromUtf8(c.german) + " (" + system + ")");
        EXPECT_EQ(e.description(true), QString::fromUtf8(c.english) + " (" + system + ")");
    }
}

// A port whose device is not there has its own number; a port that is there but fails keeps
// the number of what failed.
TEST(ErrorTexts, APortWithoutItsDeviceIsSaidToBeNotPresent)
{
    const struct {
        int err;
        int number;
    } cases[] = {
        {ENOENT, ErrorNumber::PortNotPresent},
        {ENODEV, ErrorNumber::PortNotPresent},
        {ENXIO, ErrorNumber::PortNotPresent},
        {EACCES, ErrorNumber::PortOpenFailed},
        {EBUSY, ErrorNumber::PortOpenFailed},
        {EISDIR, ErrorNumber::PortOpenFailed},
        {EIO, ErrorNumber::PortOpenFailed},
    };
    // ENOENT, ENODEV and ENXIO map to PortNotPresent. Every other errno here returns the fallback
    // given as the second argument.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.err));
        EXPECT_EQ(portErrorNumberOfErrno(c.err, ErrorNumber::PortOpenFailed), c.number);
    }
    // The fallback is whatever the caller passes, so ENOTDIR with InvalidPortNumber yields
    // InvalidPortNumber rather than PortOpenFailed.
    EXPECT_EQ(portErrorNumberOfErrno(ENOTDIR, ErrorNumber::InvalidPortNumber), ErrorNumber::InvalidPortNumber);
    // Pins the value itself, not just the name, since it is the number the box shows.
    EXPECT_EQ(ErrorNumber::PortNotPresent, 8020);
    // The detail text comes from the caller, and description places it in parentheses after the
    // table text, just as ofFile does with the system message.
    const AppError gone = AppError::numbered(ErrorNumber::PortNotPresent, QStringLiteral("/dev/ttyUSB0: No such file or directory"));
    EXPECT_EQ(gone.description(false), QStringLiteral("Schnittstelle nicht vorhanden (/dev/ttyUSB0: No such file or directory)"));
    EXPECT_EQ(gone.description(true), QStringLiteral("Port not present (/dev/ttyUSB0: No such file or directory)"));
}

TEST(ErrorTexts, EveryNumberTheProgramReportsHasBothTexts)
{
    const int numbers[] = {
        ErrorNumber::Overflow, ErrorNumber::SubscriptOutOfRange, ErrorNumber::DivisionByZero,
        ErrorNumber::TypeMismatch, ErrorNumber::BadFileName, ErrorNumber::FileNotFound,
        ErrorNumber::DeviceIo, ErrorNumber::DiskFull, ErrorNumber::InputPastEndOfFile,
        ErrorNumber::TooManyFiles, ErrorNumber::PermissionDenied, ErrorNumber::PathFileAccessError,
        ErrorNumber::PathNotFound, ErrorNumber::InvalidFileFormat, ErrorNumber::InvalidPropertyValue,
        ErrorNumber::PrinterError, ErrorNumber::NoPrinter, ErrorNumber::InvalidPortNumber,
        ErrorNumber::PortOpenFailed, ErrorNumber::PortNotOpen, ErrorNumber::PortNotPresent,
        ErrorNumber::TripRecordDamaged,
    };
    for (const int n : numbers) {
        EXPECT_FALSE(errorText(n, false).isEmpty()) << n;
        EXPECT_FALSE(errorText(n, true).isEmpty()) << n;
        // Requiring different texts catches an entry whose English was left the same as its
        // German.
        EXPECT_NE(errorText(n, false), errorText(n, true)) << n;
    }
    // An unknown number yields an empty text, not a fallback wording.
    EXPECT_TRUE(errorText(12345, false).isEmpty());
    // Without the system's words the table's text stands alone.
    EXPECT_EQ(AppError::numbered(ErrorNumber::InputPastEndOfFile).description(false),
              QStringLiteral("Einlesen hinter Dateiende"));
}

TEST(ErrorTexts, TheReporterSpeaksTheLanguageOfTheProgram)
{
    RecordingReporter reporter;
    EXPECT_FALSE(reporter.english());   // nothing to ask: German
    {
        // The reporter reads LanguageCode from the context's state only while this context exists.
        AppContext ctx{reporter};
        // Only code 1 means English; 0 and 2 both mean German.
        for (const auto& [code, english] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
            ctx.state.sw.LanguageCode = std::uint8_t(code);
            EXPECT_EQ(reporter.english(), english) << code;
        }
        // English is set just before the context is destroyed, so the check after the block shows
        // that the setting is no longer read.
        ctx.state.sw.LanguageCode = 1;
    }
    EXPECT_FALSE(reporter.english());   // the context gone, its state is not asked
}

}  // namespace
