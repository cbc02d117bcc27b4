/*
 * Checks the fixed text tables behind the live state: fault texts by code and language, the built
 * text for codes without one, travel-phase texts, and the last-trip-type texts. Each lookup
 * returns a result that tests false where the table has no entry, which the tests keep apart from
 * an empty string.
 */
#include <gtest/gtest.h>

#include "mainwindow/live_state_texts.h"

namespace {
// One table row: the code and its German and English texts.
struct Expected {
    int code;
    const char* de;
    const char* en;
};

// The fault texts as the converter documentation lists them.
const Expected faultRows[] = {
    {0, "  System ok. !", "  system ok. !"},
    {1, "  zu langsam !", "  too slow !"},
    {2, "  zu schnell !", "  too fast !"},
    {3, "  Verzögerungskontrolle !", "  brake control speed >> !"},
    {4, "  Fehler Leistungsteil !", "  failure powerstage !"},
    {6, "  Kein Haltesignal !", "  missing stop signal !"},
    {8, "  Startzeit überschritten !", "  exceeding start time !"},
    {9, "  Signalausfall v0 !", "  signal loss v0 !"},
    {10, "  keine Antwort vom ADSP !", "  ADSP failure: no answer !"},
    {11, "  Fahrt bei Programmstart - v <> 0 !", "  speed <> 0 at programm start !"},
    {12, "  bei Programmstart liegen Fahrsignale an !", "  drive commands set at programm start !"},
    {13, "  Initialisierung des EEPROM ist gescheitert !", "  init. failure: EEPROM !"},
    {14, "  Externer Kurzschluß !", "  short circuit ext. !"},
    {15, "  Initialisierungsfehler !", "  init. failure !"},
    {16, "  Interner Porgrammfehler !", "  failure: porgram execution !"},
    {17, "  EEPROM - Fehler !", "  failure: EEPROM !"},
    {18, "  Überdrehzahl !", "  failure: overspeed !"},
    {19, "  interner RAM - Fehler !", "  failure: internal RAM !"},
    {20, "  EEPROM defekt !", "  failure: EEPROM malfunction !"},
    {21, "  Zeit nach der Türzone überschritten !", "  time to reach door zone >> !"},
    {23, "  Initialisierung !", "  initialising !"},
    {24, "  falsche Richtung !", "  failure: wrong direction !"},
    {25, "  Signalausfall Richtung !", "  signal loss: direction !"},
    {26, "  Es liegen beide Richtungen an !", "  failure: UP and DN signals are set !"},
    {33, "  Phasenausfall !", "  failure: phase loss !"},
    {34, "  Übertemperatur Frequenzumformer !", "  frequ. converter is overheated !"},
    {35, "  Übertemperatur Bremschopper !", "  chopper resistor is overheated !"},
    {36, "  interner Überstrom !", "  failure: int. current >> !"},
    {37, "  Fehler Bremschopper !", "  failure: chopper resistor !"},
    {38, "  Überspannung Zwischenkreis !", "  overvoltage capacitor circuit !"},
    {39, "  Fehler Zwischenkreis !", "  failure: capacitor circuit !"},
    {40, "  EEPROM Datenblock 1 defekt !", "  failure: EEPROM block 1 !"},
    {41, "  Fehler bei interner Programmausführung !", "  failure: int. assert !"},
};

// Several codes share one text, for example 16, 17 and 18 all give "Fahrtbeginn", and 0 gives the
// same idle text in both languages.
const Expected phaseRows[] = {
    {0, "KORBELMATIK", "KORBELMATIK"},   {16, "Fahrtbeginn", "start"},
    {17, "Fahrtbeginn", "start"},        {18, "Fahrtbeginn", "start"},
    {33, "Anfahren", "start"},           {48, "Fahrt", "drive"},
    {64, "Verzögerung", "deceleration"}, {67, "Verzögerung", "deceleration"},
    {70, "Verzögerung", "deceleration"}, {80, "Halt", "stop"},
    {96, "Halt", "stop"},                {112, "Beschleunigung", "acceleration"},
    {128, "Verzögerung", "deceleration"}, {144, "Schleichfahrt", "posit. speed"},
    {225, "Fahrtabbruch", "termination"}, {226, "Fahrtabbruch", "termination"},
    {240, "Fahrtende", "end of drive"},  {248, "Fahrtende", "end of drive"},
    {255, "Fahrtende", "end of drive"},
};
}

TEST(FaultTexts, EveryCodeInBothLanguages)
{
    // Each row is checked in language 0 (German) and language 1 (English).
    for (const auto& row : faultRows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(faultText(row.code, 0), QString::fromUtf8(row.de));
        EXPECT_EQ(faultText(row.code, 1), QString::fromUtf8(row.en));
    }
    // The size check makes sure the table holds no code beyond these rows.
    EXPECT_EQ(faultTable().size(), std::size(faultRows));
}

TEST(FaultTexts, CodesWithoutTextHaveNone)
{
    // Gaps inside the code range (5, 7, 22, 27) are checked as well as codes past the last entry.
    for (int code : {5, 7, 22, 27, 32, 42, 100, 255}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(faultText(code, 0));
        EXPECT_FALSE(faultText(code, 1));
    }
    // unknownFaultText builds the text from the number, in the same two-space and " !" frame as
    // the table texts.
    EXPECT_EQ(unknownFaultText(42, 0), QStringLiteral("  Störungscode 42 !"));
    EXPECT_EQ(unknownFaultText(42, 1), QStringLiteral("  fault code 42 !"));
}

TEST(FaultTexts, OtherLanguageCodesShowGerman)
{
    // Language code 7 gets the German text.
    EXPECT_EQ(faultText(2, 7), QStringLiteral("  zu schnell !"));
}

TEST(TravelPhaseTexts, TableInBothLanguages)
{
    for (const auto& row : phaseRows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(travelPhaseText(row.code, 0), QString::fromUtf8(row.de));
        EXPECT_EQ(travelPhaseText(row.code, 1), QString::fromUtf8(row.en));
    }
}

TEST(TravelPhaseTexts, PhasesOutsideTheTableHaveNone)
{
    // Only language 0 is checked; neighbours of table entries such as 15, 19, 63, 71, 145 and 239
    // have no text, so these lookups match exact codes.
    for (int phase : {1, 15, 19, 32, 34, 63, 71, 97, 145, 224, 227, 239})
        EXPECT_FALSE(travelPhaseText(phase, 0)) << phase;
}

// lastTripTypeText takes no language; 0 to 7 have texts and 8 has none.
TEST(LastTripType, GermanInEitherLanguageOnlyForZeroToSeven)
{
    EXPECT_EQ(lastTripTypeText(0), QStringLiteral("keine Fahrt"));
    EXPECT_EQ(lastTripTypeText(4), QStringLiteral("Fahrt mit v3"));
    EXPECT_EQ(lastTripTypeText(6), QStringLiteral("Fahrt mit vR"));
    EXPECT_EQ(lastTripTypeText(7), QStringLiteral("nicht definiert"));
    EXPECT_FALSE(lastTripTypeText(8));
}
