/*
 * Maps a converter event code to its fixed German or English description. The lookup scans the
 * table row by row and returns the text of the matching row. A code with no row gives an empty
 * text, which the record text then pads out with blanks.
 */
#include "eventlog_print/event_log_texts.h"

namespace {
struct EventCodeText {
    std::uint16_t code;
    const char16_t* german;
    const char16_t* english;
};

// One row per code, texts as the converter's documentation gives them (typos included).
constexpr EventCodeText Table[] = {
    {1, u"zu langsam", u"too slow"},
    {2, u"zu schnell", u"too fast"},
    {3, u"Verzögerungskontrolle", u"deceleration control"},
    {4, u"Fehler Leistungsteil", u"failure: power-stage"},
    {5, u"Haltezeit >>", u"stop-time >>"},
    {6, u"kein Haltesignal", u"stop-command missing"},
    {7, u"Zeit Nachregulieren >>", u"readjustment-time >>"},
    {8, u"Startzeit >>", u"startime >>"},
    {9, u"Signalausfall v0", u"signal-loss v0"},
    {10, u"ADSP keine Antwort", u"ADSP does not answer"},
    {11, u"Fahrt bei Programmstart", u"drive at programm start"},
    {12, u"Fahrsignale bei Programmstart", u"drive-commands at programm start"},
    {13, u"EEPROM - Initialisierung", u"EEPROM - init. failed"},
    {14, u"Überstrom extern", u"over-current extern"},
    {15, u"Initialisierungsfehler", u"init. failed"},
    {16, u"Fehler Programmausführung", u"programm execution failed"},
    {17, u"EEPROM Lesefehler", u"EEPROM read-access failed"},
    {18, u"Überdrehzahl", u"overspeed"},
    {19, u"interner RAM-Fehler", u"failure: RAM"},
    {20, u"EEPROM defekt", u"failure: EEPROM"},
    {21, u"Zeit Türzone", u"time doorzone >>"},
    {22, u"Startversuche > 5", u"start count > 5"},
    {23, u"Initialisierung", u"init. sequence ..."},
    {24, u"falsche Richtung", u"wrong direction"},
    {25, u"Signalausfall Richtung", u"signal-loss: direction"},
    {26, u"beide Richtungen", u"signal: both directions"},
    {27, u"Geberausfall Spur B", u"sensor-failure: track B"},
    {28, u"Ausfall ADSP", u"failure: ADSP"},
    {29, u"Geberausfall Spur A", u"sensor-failure: track A"},
    {30, u"ADSP Fahrtabbruch", u"ADSP: drive terminated"},
    {31, u"RESET Steuerung", u"RESET by control system"},
    {33, u"Phasenausfall", u"failure: phase-loss"},
    {34, u"Übertemperatur intern", u"int. overtemp."},
    {35, u"Übertemp. Bremschopper", u"overtemp. chopper-resistor"},
    {36, u"Überstrom intern", u"failure: int. over-current"},
    {37, u"Bremschopper", u"chopper resistor"},
    {38, u"Überspannung Zwischenkreis", u"overvoltage: capacitor-circuit"},
    {39, u"Fehler Zwischenkreis", u"failure: capacitor-circuit"},
    {40, u"EEPROM Block 1 defekt", u"failure: EEPROM block 1"},
    {41, u"Intern: Assertation", u"int. assert."},
    {42, u"Parameter überprüfen", u"check parameter !"},
    {43, u"Nennleistung überschritten", u"nominal power >>"},
    {60, u"Programmstart o.k.", u"programmstart o.k."},
};
}

// A linear scan is enough for a table this short, and the rows need no particular order.
QString eventCodeText(std::uint16_t code, bool english)
{
    for (const EventCodeText& row : Table) {
        if (row.code == code)
            return QString::fromUtf16(english ? row.english : row.german);
    }
    return {};
}
