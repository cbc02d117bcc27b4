#pragma once
// The fixed texts of the live-state and controller-status records, German and English.
// A language code other than 1 shows German.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

struct BilingualText {
    const char* german;
    const char* english;
    QString in(std::uint8_t languageCode) const;
};

struct TravelPhaseText {
    int first, last;  // phase range, both ends included
    BilingualText text;
};
std::span<const TravelPhaseText> travelPhaseTable();
// The travel-phase text, or nothing for a phase outside the table.
std::optional<QString> travelPhaseText(int phase, std::uint8_t languageCode);

struct FaultText {
    int code;
    BilingualText text;
};
std::span<const FaultText> faultTable();
// The fault text of a known code, or nothing.
std::optional<QString> faultText(int code, std::uint8_t languageCode);
// What a code without a text shows: a neutral text carrying its number.
QString unknownFaultText(int code, std::uint8_t languageCode);

// One signal bit of the live-state record and the status-display box it shows in.
struct SignalBitText {
    int byteIndex;       // 0..2 for S0..S2
    int bit;
    const char* box;     // objectName of the display box
    const char* text;    // shown while the bit is set
    const char* tipGerman;   // nullptr: the box's tooltip is left alone
    const char* tipEnglish;
    int onlyWhileClear = -1;  // another bit of the same byte that must be clear, or -1
};
// In the order the boxes are written; a later entry for the same box wins.
std::span<const SignalBitText> signalBitTable();

// The power-stage box: "IGBT" when S2 bit 0 is set, "ZS" when it is clear.
struct PowerStageText {
    const char* text;
    BilingualText tip;
};
const PowerStageText& powerStageText(bool enabled);

// Controller-status record: the type of the last trip (German in either language).
std::optional<QString> lastTripTypeText(int type);

// Message for a too-short braking distance n (0..3), m the distance in cm as shown.
QString tooShortMessage(int n, const QString& m, std::uint8_t languageCode);

QString parameterFieldText(std::uint8_t languageCode);
QString autoRecordingText(std::uint8_t languageCode);
QString systemOkText(std::uint8_t languageCode);
