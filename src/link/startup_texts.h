#pragma once
// Progress texts of the start window, the program version and the service-mode key chord.
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

enum class StartMoment { Init, CheckLink, Connected, NotConnected };

// The text for the moment and language: English for code 1, German for any other (the start
// procedure's own text is German in every language).
QString startProgressText(StartMoment moment, std::uint8_t languageCode);

constexpr int VersionMajor = 4;
constexpr int VersionMinor = 3;
constexpr int VersionRevision = 5;
QString programVersionText();                 // "4.3.5"
inline QString programBuildDate() { return QStringLiteral("20. März 2002"); }

// F7 with Shift and Alt held; Ctrl is not looked at.
bool isServiceModeChord(int key, Qt::KeyboardModifiers modifiers);

// The trip-recording check boxes for the settings bytes: {Check1, Check2}, or none when the
// pair leaves them as they are.
struct TripChecks {
    bool check1;   // only trips that end in a fault
    bool check2;   // all trips
};
std::optional<TripChecks> tripRecordingChecks(std::uint8_t autoRecordOn, std::uint8_t autoRecordMode);
