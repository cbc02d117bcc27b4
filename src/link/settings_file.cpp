/*
 * Copies a fixed block of SettingsSize bytes between the settings file and
 * ctx_.state.SettingsBytes with positional POSIX reads and writes that retry on EINTR. The
 * low-level steps throw AppError; the public methods catch it and show one box through the
 * context's reporter, so callers see only a return value or nothing. A failed read falls back to
 * the defaults, which are written at once. The signature and port checks look only at the copy in
 * memory, so they reflect the last read or the last defaults, not the file as it stands.
 */
#include "link/settings_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Title of the boxes for a failed read or write; the defaults' own write reports under a different
// title.
const QString ModulStart = QStringLiteral("Modul Start");

// Closes a descriptor when it goes out of scope.
struct Fd {
    // -1 means there is nothing to close; writeBytes sets it back to -1 before closing by hand, so
    // the destructor never closes a descriptor twice.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
}

SettingsFile::SettingsFile(AppContext& ctx, QString path) : ctx_(ctx), path_(std::move(path)) {}

// An unset or empty LORVEX4_ROOT falls back to the home folder: a root of "/opt/x" gives
// "/opt/x/korqmt4.ini".
QString SettingsFile::defaultPath()
{
    QString root = qEnvironmentVariable("LORVEX4_ROOT");
    if (root.isEmpty())
        root = QDir::homePath();
    return QDir(root).filePath(QString::fromLatin1(FileName));
}

void SettingsFile::report(const QString& phrase, const AppError& e, const QString& title)
{
    // The box text joins phrase and path, as "Initialisierungsdatei lesen: /opt/x/korqmt4.ini",
    // before the error's number and description.
    ctx_.reporter.show(failureText(phrase + QStringLiteral(": ") + path_, e, english(ctx_.state)),
                       title);
}

void SettingsFile::Initialisierungsdatei_lesen()
{
    try {
        Fd f;
        f.fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (f.fd < 0)
            throw AppError::ofFile(errno, path_);
        // Zeroed so that offsets a short file lacks read as 0; SettingsBytes is touched only after
        // the whole loop succeeds.
        std::uint8_t data[SettingsSize] = {};
        int got = 0;
        while (got < SettingsSize) {
            // Each call reads at offset got, so a partial read resumes where it stopped: 100
            // bytes, then the remaining 155.
            const ssize_t n = ::pread(f.fd, data + got, size_t(SettingsSize - got), got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw AppError::ofFile(errno, path_);
            }
            if (n == 0)
                break;   // a short file: the offsets it lacks stay 0
            got += int(n);
        }
        std::copy(std::begin(data), std::end(data), ctx_.state.SettingsBytes.begin());
    } catch (const AppError& e) {
        // The defaults go out before the read's failure is shown, so a failing defaults write
        // shows its own box first.
        Write_korqmt_Init();
        report(QStringLiteral("Initialisierungsdatei lesen"), e, ModulStart);
    }
}

void SettingsFile::writeBytes()
{
    Fd f;
    // No O_TRUNC: bytes beyond SettingsSize in a longer existing file keep their values.
    f.fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (f.fd < 0)
        throw AppError::ofFile(errno, path_);
    const auto& bytes = ctx_.state.SettingsBytes;
    int done = 0;
    while (done < SettingsSize) {
        const ssize_t n = ::pwrite(f.fd, bytes.data() + done, size_t(SettingsSize - done), done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw AppError::ofFile(errno, path_);
        }
        done += int(n);
    }
    // The descriptor leaves Fd before closing, so a failed close is thrown as an error.
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0)
        throw AppError::ofFile(errno, path_);
}

bool SettingsFile::Initialisierungsdatei_schreiben()
{
    try {
        writeBytes();
        return true;
    } catch (const AppError& e) {
        report(QStringLiteral("Initialisierungsdatei schreiben"), e, ModulStart);
        return false;
    }
}

bool SettingsFile::Write_korqmt_Init()
{
    static const char defaults[] = "41QMT4001";
    auto& bytes = ctx_.state.SettingsBytes;
    // Nine characters go to offsets 0 to 8; the string's terminating null is not copied.
    for (int n = 0; n < 9; ++n)
        bytes[size_t(n)] = std::uint8_t(defaults[n]);
    bytes[LanguageByte] = 0;
    // The defaults stand in memory either way; a failed write is the defaults' own failure.
    try {
        writeBytes();
        return true;
    } catch (const AppError& e) {
        report(QStringLiteral("Write korqmt Init"), e, QStringLiteral("Programmstart"));
        return false;
    }
}

bool SettingsFile::hasSignature() const
{
    // Only the 8 signature characters are compared, not its terminating null.
    return std::memcmp(ctx_.state.SettingsBytes.data(), Signature, 8) == 0;
}

bool SettingsFile::hasValidPortDigit() const
{
    // The characters '1' and '2', not the numbers 1 and 2.
    const auto d = ctx_.state.SettingsBytes[PortByte];
    return d == '1' || d == '2';
}
