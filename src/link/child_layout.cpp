/*
 * Holds the table of child windows with their sizes in twips, in the order they are placed, and
 * the conversions between twips and pixels at a given logical DPI.
 */
#include "link/child_layout.h"

#include <cmath>

namespace {
// Entries with 0 by 0 keep their own size; all others get the fixed size given. The names are
// UTF-16 literals, so letters such as ä, ö, ü and ß are kept as they are.
constexpr ChildPlacement Layout[] = {
    {u"Form_Statusanzeige", 9705, 5250},
    {u"Form_Anlagenparameter", 9540, 6015},
    {u"Form_Motorparameter", 9540, 6015},
    {u"Form_Geräteparameter", 9540, 6015},
    {u"Form_Fahrparameter", 9540, 6015},
    {u"Form_Drehzahlregler", 9540, 6015},
    {u"Form_Störstop", 9540, 6015},
    {u"Form_AnlageText", 9540, 6015},
    {u"Form_Paßwort", 9540, 6015},
    {u"Form_Modemeinstellungen", 9540, 3030},
    {u"Form_Streckeneichung", 9540, 4335},
    {u"Form_Schnittstelle", 9540, 1725},
    {u"Form_Terminalfenster_minimiert", 9540, 7005},
    {u"Form_Terminal_Emulation", 10050, 7590},
    {u"Form_V25_Status", 9540, 7005},
    {u"Form_KSM_Stromregler", 9540, 6015},
    {u"Form_KSM_Sonstiges", 9540, 6015},
    {u"Form_Statorwiderstand", 5910, 5325},
    {u"Form_Seriennummer", 0, 0},
    {u"Form_Ereignislog", 0, 0},
    {u"Form_Parameterübersicht", 0, 0},
    {u"Form_Fahrtaufzeichnung_Einstellungen", 0, 0},
    {u"Form_Fahrtaufzeichnung_Grafik", 11685, 7620},
    {u"Form_Fahrtaufzeichnung_Daten", 11700, 7815},
    {u"Form_Fahrtaufzeichnung_Auswertung", 10170, 7710},
    {u"Form_Fahrtaufzeichnung_Export", 9540, 6165},
    {u"Form_Wirkungsgradbestimmung", 9540, 5730},
    {u"Form_Beschl_Kurve", 7005, 7005},
    {u"Form_Verz_Kurve", 7005, 7005},
    {u"Form_Drucker", 4800, 3600},
    {u"Form_Wizzard_001", 7590, 7005},
    {u"Form_Wizzard_001a", 7590, 7005},
    {u"Form_Wizzard_002", 7590, 7005},
    {u"Form_Wizzard_003", 7590, 7005},
    {u"Form_Wizzard_004", 7590, 7005},
    {u"Form_Wizzard_005", 7590, 7005},
    {u"Form_Wizzard_006", 7590, 7005},
    {u"Form_Wizzard_007", 7590, 7005},
};
}

std::span<const ChildPlacement> childWindowLayout() { return Layout; }

int twipsToPx(int twips, int logicalDpi)
{
    // Rounds to the nearest pixel. At 96 dpi, 9540 twips give 9540 * 96 / 1440 = 636 px, and 100
    // twips give 6.67, so 7 px.
    return int(std::lround(double(twips) * logicalDpi / 1440.0));
}

int pxToTwips(int px, int logicalDpi)
{
    // A DPI of zero or less gives 0 rather than dividing by zero. At 96 dpi, 636 px go back to
    // 9540 twips.
    return logicalDpi > 0 ? int(std::lround(double(px) * 1440.0 / logicalDpi)) : 0;
}
