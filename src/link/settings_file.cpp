#include "link/settings_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString ModulStart = QStringLiteral("Modul Start");

AppError fileError(int err)
{
    switch (err) {
    case ENOENT:
        return AppError::fromErrno(err, ErrorNumber::FileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return AppError::fromErrno(err, ErrorNumber::PermissionDenied);
    case ENOTDIR:
        return AppError::fromErrno(err, ErrorNumber::PathNotFound);
    default:
        return AppError::fromErrno(err, ErrorNumber::DeviceIo);
    }
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
}

SettingsFile::SettingsFile(AppContext& ctx, QString path) : ctx_(ctx), path_(std::move(path)) {}

QString SettingsFile::defaultPath()
{
    QString root = qEnvironmentVariable("LORVEX4_ROOT");
    if (root.isEmpty())
        root = QDir::homePath();
    return QDir(root).filePath(QString::fromLatin1(FileName));
}

void SettingsFile::Initialisierungsdatei_lesen()
{
    try {
        Fd f;
        f.fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (f.fd < 0)
            throw fileError(errno);
        std::uint8_t data[SettingsSize] = {};
        int got = 0;
        while (got < SettingsSize) {
            const ssize_t n = ::pread(f.fd, data + got, size_t(SettingsSize - got), got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw fileError(errno);
            }
            if (n == 0)
                break;   // a short file: the offsets it lacks stay 0
            got += int(n);
        }
        std::copy(std::begin(data), std::end(data), ctx_.state.SettingsBytes.begin());
    } catch (const AppError& e) {
        Write_korqmt_Init();
        ctx_.reporter.show(failureText(QStringLiteral("Initialisierungsdatei lesen"), e),
                           ModulStart);
    }
}

void SettingsFile::writeBytes()
{
    Fd f;
    f.fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (f.fd < 0)
        throw fileError(errno);
    const auto& bytes = ctx_.state.SettingsBytes;
    int done = 0;
    while (done < SettingsSize) {
        const ssize_t n = ::pwrite(f.fd, bytes.data() + done, size_t(SettingsSize - done), done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(errno);
        }
        done += int(n);
    }
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0)
        throw fileError(errno);
}

bool SettingsFile::Initialisierungsdatei_schreiben()
{
    try {
        writeBytes();
        return true;
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Initialisierungsdatei schreiben"), e),
                           ModulStart);
        return false;
    }
}

bool SettingsFile::Write_korqmt_Init()
{
    static const char defaults[] = "41QMT4001";
    auto& bytes = ctx_.state.SettingsBytes;
    for (int n = 0; n < 9; ++n)
        bytes[size_t(n)] = std::uint8_t(defaults[n]);
    bytes[LanguageByte] = 0;
    // The defaults stand in memory either way; a failed write is the defaults' own failure.
    try {
        writeBytes();
        return true;
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Write korqmt Init"), e),
                           QStringLiteral("Programmstart"));
        return false;
    }
}

bool SettingsFile::hasSignature() const
{
    return std::memcmp(ctx_.state.SettingsBytes.data(), Signature, 8) == 0;
}

bool SettingsFile::hasValidPortDigit() const
{
    const auto d = ctx_.state.SettingsBytes[PortByte];
    return d == '1' || d == '2';
}
