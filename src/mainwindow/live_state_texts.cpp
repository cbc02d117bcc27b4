/*
 * Holds the fixed German and English texts as constant tables and hands them out through span
 * accessors and lookup functions that turn the chosen language's UTF-8 string into a QString on
 * each call. Lookups scan their table in order and return nothing when no entry matches, leaving
 * the fallback to the caller; showLiveState, for example, falls back to unknownFaultText for an
 * unlisted fault code. The display code walks the signal table in its order once, resolving each
 * entry's box name, and later entries then win over earlier ones for the same box.
 */
#include "mainwindow/live_state_texts.h"

#include <array>

#include "common/language.h"

// The English string is taken only when english() accepts the code, otherwise the German one;
// nothing is cached, so each call converts again.
QString BilingualText::in(std::uint8_t languageCode) const
{
    return QString::fromUtf8(::english(languageCode) ? english : german);
}

namespace {
// Each entry covers an inclusive phase range, and values between ranges have no text. For example,
// phase 17 falls in 16..18 and gives "Fahrtbeginn", while phase 20 matches no entry and
// travelPhaseText returns nothing. Some ranges share a text, as 80 and 96 do.
constexpr std::array<TravelPhaseText, 12> phases{{
    {0, 0, {"KORBELMATIK", "KORBELMATIK"}},
    {16, 18, {"Fahrtbeginn", "start"}},
    {33, 33, {"Anfahren", "start"}},
    {48, 48, {"Fahrt", "drive"}},
    {64, 70, {"Verzögerung", "deceleration"}},
    {80, 80, {"Halt", "stop"}},
    {96, 96, {"Halt", "stop"}},
    {112, 112, {"Beschleunigung", "acceleration"}},
    {128, 128, {"Verzögerung", "deceleration"}},
    {144, 144, {"Schleichfahrt", "posit. speed"}},
    {225, 226, {"Fahrtabbruch", "termination"}},
    {240, 255, {"Fahrtende", "end of drive"}},
}};

// The codes are not contiguous (5, 7 and 22 are absent, among others), so faultText searches by
// code rather than indexing. Code 0 holds the ok text that systemOkText reads. The leading spaces
// belong to the texts.
constexpr std::array<FaultText, 33> faults{{
    {0, {"  System ok. !", "  system ok. !"}},
    {1, {"  zu langsam !", "  too slow !"}},
    {2, {"  zu schnell !", "  too fast !"}},
    {3, {"  Verzögerungskontrolle !", "  brake control speed >> !"}},
    {4, {"  Fehler Leistungsteil !", "  failure powerstage !"}},
    {6, {"  Kein Haltesignal !", "  missing stop signal !"}},
    {8, {"  Startzeit überschritten !", "  exceeding start time !"}},
    {9, {"  Signalausfall v0 !", "  signal loss v0 !"}},
    {10, {"  keine Antwort vom ADSP !", "  ADSP failure: no answer !"}},
    {11, {"  Fahrt bei Programmstart - v <> 0 !", "  speed <> 0 at programm start !"}},
    {12, {"  bei Programmstart liegen Fahrsignale an !", "  drive commands set at programm start !"}},
    {13, {"  Initialisierung des EEPROM ist gescheitert !", "  init. failure: EEPROM !"}},
    {14, {"  Externer Kurzschluß !", "  short circuit ext. !"}},
    {15, {"  Initialisierungsfehler !", "  init. failure !"}},
    {16, {"  Interner Porgrammfehler !", "  failure: porgram execution !"}},
    {17, {"  EEPROM - Fehler !", "  failure: EEPROM !"}},
    {18, {"  Überdrehzahl !", "  failure: overspeed !"}},
    {19, {"  interner RAM - Fehler !", "  failure: internal RAM !"}},
    {20, {"  EEPROM defekt !", "  failure: EEPROM malfunction !"}},
    {21, {"  Zeit nach der Türzone überschritten !", "  time to reach door zone >> !"}},
    {23, {"  Initialisierung !", "  initialising !"}},
    {24, {"  falsche Richtung !", "  failure: wrong direction !"}},
    {25, {"  Signalausfall Richtung !", "  signal loss: direction !"}},
    {26, {"  Es liegen beide Richtungen an !", "  failure: UP and DN signals are set !"}},
    {33, {"  Phasenausfall !", "  failure: phase loss !"}},
    {34, {"  Übertemperatur Frequenzumformer !", "  frequ. converter is overheated !"}},
    {35, {"  Übertemperatur Bremschopper !", "  chopper resistor is overheated !"}},
    {36, {"  interner Überstrom !", "  failure: int. current >> !"}},
    {37, {"  Fehler Bremschopper !", "  failure: chopper resistor !"}},
    {38, {"  Überspannung Zwischenkreis !", "  overvoltage capacitor circuit !"}},
    {39, {"  Fehler Zwischenkreis !", "  failure: capacitor circuit !"}},
    {40, {"  EEPROM Datenblock 1 defekt !", "  failure: EEPROM block 1 !"}},
    {41, {"  Fehler bei interner Programmausführung !", "  failure: int. assert !"}},
}};

// Several entries share a box, and the display keeps the last entry whose bit is set. If v2 (byte
// 0 bit 1) and vR (byte 1 bit 1) are both set, Text_Signale2 shows vR. The v2 and v1 entries each
// require the other's bit to be clear, so when bits 1 and 2 are both set neither of them writes.
// P1 and P2 have no tooltips, so only their box text is set.
constexpr std::array<SignalBitText, 15> signalBits{{
    {0, 0, "Text_Signale8", "VZK", " Verzögerungskontrolle ", " signal: brake-control "},
    {0, 1, "Text_Signale2", "v2", " Signal: v2 ", " signal: v2 ", 2},
    {0, 2, "Text_Signale2", "v1", " Signal: v1 ", " signal: v1 ", 1},
    {0, 3, "Text_Signale1", "v0", " Signal: v0 ", " signal: v0 "},
    {0, 4, "Text_Signale2", "vN", " Signal: vN ", " signal: vN "},
    {0, 5, "Text_Signale3", "DN", " Signal: DOWN ", " signal: DOWN "},
    {0, 6, "Text_Signale3", "UP", " Signal: UP ", " signal: UP "},
    {0, 7, "Text_Signale7", "ZP", " Signal: ZP ", " Signal: ZP "},
    {1, 1, "Text_Signale2", "vR", " Signal vR ", " signal vR "},
    {1, 4, "Text_Signale2", "v3", " Signal: v3 ", " signal: v3 "},
    // S2 bit 0 (IGBT / ZS) is written here in the order, see powerStageText.
    {2, 2, "Text_Schütze3", "SC", " Fahrtfreigabe / Schütze aktiv ", " main-contactors aktiv "},
    {2, 3, "Text_Schütze4", "BR", " Bremse geöffnet ", " brake is released "},
    {2, 4, "Text_Schütze5", "TU", " Türzone ", " door-zone "},
    {2, 6, "Text_Schütze6", "P1", nullptr, nullptr, -1},
    {2, 7, "Text_Schütze7", "P2", nullptr, nullptr, -1},
}};

// These two are not in the signal table. showSignals writes the chosen one into the first
// contactor box after all table entries, so it always overrides them there.
constexpr PowerStageText igbtOn{"IGBT", {" IGBT Freigabe ", " powerstage aktiv "}};
constexpr PowerStageText igbtOff{"ZS", {" Zündsperre aktiv ", " powerstage inhibit "}};

// Indexed directly by trip type 0..7, and always German.
constexpr std::array<const char*, 8> tripTypes{
    "keine Fahrt", "Fahrt mit v0", "Fahrt mit v1", "Fahrt mit v2",
    "Fahrt mit v3", "Fahrt mit vN", "Fahrt mit vR", "nicht definiert",
};

struct TooShortText {
    BilingualText head;
    BilingualText min;
};
// Indexed by n in tooShortMessage. The head and the "min." part are joined with the distance and "
// cm".
constexpr std::array<TooShortText, 4> tooShort{{
    {{"Halteweg v0 zu kurz !", "stopping distance v0 too short !"}, {"  min. ", "  min. required: "}},
    {{"Bremsweg v1 zu kurz !", "brake distance v1 too short !"}, {"  min. ", "  min. requried: "}},
    {{"Bremsweg v2 zu kurz !", "brake distance v2 too short !"}, {"  min. ", "  min. required: "}},
    {{"Bremsweg v3 zu kurz !", "brake distance v3 too short !"}, {"  min. ", "  min. required: "}},
}};
}

// The span refers to the static table, so it stays valid for the whole run.
std::span<const TravelPhaseText> travelPhaseTable() { return phases; }

// The first range containing the phase wins, and a phase outside every range gives nothing.
std::optional<QString> travelPhaseText(int phase, std::uint8_t languageCode)
{
    for (const auto& p : phases)
        if (phase >= p.first && phase <= p.last)
            return p.text.in(languageCode);
    return std::nullopt;
}

std::span<const FaultText> faultTable() { return faults; }

std::optional<QString> faultText(int code, std::uint8_t languageCode)
{
    for (const auto& f : faults)
        if (f.code == code)
            return f.text.in(languageCode);
    return std::nullopt;
}

// Keeps the same leading spaces and trailing " !" as the table texts; code 7 in English gives "
// fault code 7 !".
QString unknownFaultText(int code, std::uint8_t languageCode)
{
    return english(languageCode) ? QStringLiteral("  fault code %1 !").arg(code)
                             : QStringLiteral("  Störungscode %1 !").arg(code);
}

std::span<const SignalBitText> signalBitTable() { return signalBits; }

// True (S2 bit 0 set) gives the "IGBT" entry, false gives "ZS".
const PowerStageText& powerStageText(bool enabled) { return enabled ? igbtOn : igbtOff; }

std::optional<QString> lastTripTypeText(int type)
{
    // Type 7 gives "nicht definiert"; -1 or 8 gives nothing.
    if (type < 0 || type >= int(tripTypes.size()))
        return std::nullopt;
    return QString::fromUtf8(tripTypes[type]);
}

QString tooShortMessage(int n, const QString& m, std::uint8_t languageCode)
{
    // at() throws std::out_of_range for n outside 0..3. For example, n 0 with m "35" in English
    // gives "stopping distance v0 too short !  min. required: 35 cm".
    const auto& t = tooShort.at(n);
    return t.head.in(languageCode) + t.min.in(languageCode) + m + QStringLiteral(" cm");
}

QString parameterFieldText(std::uint8_t languageCode)
{
    return english(languageCode) ? QStringLiteral("parameter") : QStringLiteral("Parameter");
}

QString autoRecordingText(std::uint8_t languageCode)
{
    return english(languageCode) ? QStringLiteral("Auto-Rec.") : QStringLiteral("Auto-FAZ");
}

QString systemOkText(std::uint8_t languageCode)
{
    // Relies on code 0 being in the fault table; without it the text would be empty.
    return faultText(0, languageCode).value_or(QString());
}
