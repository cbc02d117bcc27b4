// The settings file: its first 255 bytes become the settings bytes, offsets a short file lacks
// read as 0; the signature and port digit tests look at those bytes only. Writing them back
// over the file replaces exactly those 255 bytes and keeps the rest, and reading that file
// gives the same settings bytes.
#include "common/app_context.h"
#include "fuzz_support.h"
#include "link/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = fuzz::bytes(data, size);
    const QString path = fuzz::scratchPath("korqmt4.ini");
    fuzz::writeFile(path, file);

    fuzz::CountingReporter reporter;
    AppContext ctx{reporter};
    SettingsFile settings{ctx, path};
    ctx.state.SettingsBytes.fill(0xAA);
    settings.Initialisierungsdatei_lesen();
    FUZZ_CHECK(reporter.boxes == 0);
    const auto& b = ctx.state.SettingsBytes;
    for (int i = 0; i < SettingsSize; ++i)
        FUZZ_CHECK(b[std::size_t(i)] == (i < file.size() ? std::uint8_t(file[i]) : 0));
    FUZZ_CHECK(settings.hasSignature() == file.startsWith("41QMT400"));
    FUZZ_CHECK(settings.hasValidPortDigit() == (file.size() > 8 && (file[8] == '1' || file[8] == '2')));

    const auto read = b;
    FUZZ_CHECK(settings.Initialisierungsdatei_schreiben());
    const QByteArray written = fuzz::readFile(path);
    const QByteArray head(reinterpret_cast<const char*>(read.data()), SettingsSize);
    FUZZ_CHECK(written == head + file.mid(SettingsSize));
    ctx.state.SettingsBytes.fill(0x55);
    settings.Initialisierungsdatei_lesen();
    FUZZ_CHECK(ctx.state.SettingsBytes == read);
    return 0;
}
