#pragma once
// The local settings file: 255 raw bytes (signature, port digit, language, trip-recording
// options), mirrored whole in ProgramState::SettingsBytes. Stored as "korqmt4.ini" in the
// folder named by LORVEX4_ROOT, else in the home folder.
#include <QString>

#include "common/app_context.h"

class SettingsFile {
public:
    static constexpr const char* FileName = "korqmt4.ini";
    static constexpr const char* Signature = "41QMT400";
    static constexpr int PortByte = 8;
    static constexpr int LanguageByte = 9;
    static constexpr int AutoRecordModeByte = 10;
    static constexpr int AutoRecordOnByte = 11;

    explicit SettingsFile(AppContext& ctx, QString path = defaultPath());

    static QString defaultPath();
    const QString& path() const { return path_; }

    // Reads offsets 0 to 254 into SettingsBytes; offsets a short file lacks read as 0. When the
    // file cannot be read, the defaults are written first and then the failure is reported.
    void Initialisierungsdatei_lesen();
    // Writes SettingsBytes 0 to 254 at the start of the file without truncating it; creates a
    // missing file. Reports a failure and returns false; SettingsBytes stay as they are.
    bool Initialisierungsdatei_schreiben();
    // Puts "41QMT4001" and language 0 into offsets 0 to 9 and writes the file; every other
    // byte keeps its value. A failed write is reported as the defaults' write ("Write korqmt
    // Init", "Programmstart") and returns false; the defaults stay in SettingsBytes.
    bool Write_korqmt_Init();

    // Offsets 0 to 7 equal the signature.
    bool hasSignature() const;
    // Offset 8 is "1" or "2".
    bool hasValidPortDigit() const;

private:
    // The box of a failed read or write: the phrase and the file, the number, its description.
    void report(const QString& phrase, const AppError& e, const QString& title);
    // Writes offsets 0 to 254; throws AppError.
    void writeBytes();

    AppContext& ctx_;
    QString path_;
};
