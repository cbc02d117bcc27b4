#include "mainwindow/ui/button_bars.h"

namespace {
using K = BarControlKind;
constexpr int B = 495;   // square picture buttons
constexpr BarControlDef Controls[] = {
    // ButtonBar1, band 1
    {u"Command_EXIT", 1, 240, 120, B, B, K::Button, u"Ende", "application-exit", u"Programm beenden", 0},
    {u"Command10", 1, 1080, 120, B, B, K::Button, u"Öffn", "document-open", u"", 0},
    {u"Command11", 1, 1680, 120, B, B, K::Button, u"Spei", "document-save", u"", 0},
    {u"Command12", 1, 2280, 120, B, B, K::Button, u"Druck", "document-print", u"", 0},
    {u"Command3", 1, 2880, 120, B, B, K::Button, u"Log", "dialog-warning", u" Ereignislog ", 0},
    {u"Command_Wizard", 1, 3720, 120, B, B, K::Button, u"Assi", "system-run", u" Inbetriebnahme Assistent ", 0},
    {u"Command4", 1, 4800, 120, B, B, K::Button, u"Par", "preferences-system", u" Parameter ändern ", 0},
    {u"Command5", 1, 6000, 120, B, B, K::Button, u"Holen", "network-receive", u" Grafik holen ", 0},
    {u"Command6", 1, 6600, 120, B, B, K::Button, u"Letzte", "insert-image", u" geladene Grafik anzeigen ", 0},
    {u"Command9", 1, 7200, 120, B, B, K::Button, u"Laden", "folder-open", u" Grafikdatei laden ", 0},
    {u"Command7", 1, 8160, 120, B, B, K::Button, u"COM", "network-wired", u" Schnittstelle wählen ", 0},
    {u"Command8", 1, 8760, 120, B, B, K::Button, u"Modem", "modem", u" Modemverbindung ", 0},
    // ButtonBar1, band 2: the status row
    {u"Text_Anzeige", 1, 240, 840, 1575, 315, K::Field, u"", "", u"", 0xC0FFC0},
    {u"Text_Blinklicht", 1, 1920, 840, 375, 315, K::Field, u"", "", u" Serielle Schnittstelle ", 0xC0FFC0},
    {u"Command_Pause", 1, 2400, 840, 495, 315, K::Button, u"I I", "", u"Pause", 0xFF8080},
    {u"Command_Reset", 1, 3120, 840, 735, 315, K::Button, u"RESET", "", u"", 0x0000FF},
    {u"Text_Online", 1, 4080, 840, 1215, 315, K::Field, u"", "", u"", 0xC0FFC0},
    {u"Text_Option1", 1, 5400, 840, 1215, 315, K::Field, u"", "", u"", 0xC0FFC0},
    {u"Text_Option2", 1, 6720, 840, 1215, 315, K::Field, u"", "", u"", 0xC0FFC0},
    {u"Text_Option4", 1, 8040, 840, 1215, 315, K::Field, u"", "", u"", 0xC0FFC0},
    // ButtonBar2: the page bar
    {u"Command_AP", 2, 240, 120, B, B, K::Button, u"AP", "go-home", u" Anlagenparameter ", 0},
    {u"Command_MP", 2, 840, 120, B, B, K::Button, u"MP", "emblem-system", u" Motorparameter ", 0},
    {u"Command_GP", 2, 1440, 120, B, B, K::Button, u"GP", "uninterruptible-power-supply", u" Geräteparameter ", 0},
    {u"Command_FP", 2, 2040, 120, B, B, K::Button, u"FP", "x-office-presentation", u" Fahrkurven ", 0},
    {u"Command_DR", 2, 2640, 120, B, B, K::Button, u"DR", "multimedia-volume-control", u" Drehzahlregler ", 0},
    {u"Command_STS", 2, 3240, 120, B, B, K::Button, u"STS", "process-stop", u" Störstop ", 0},
    {u"Command_AnlTXT", 2, 3840, 120, B, B, K::Button, u"TXT", "insert-text", u" Anlage - Text ", 0},
    {u"Command_PWD", 2, 4440, 120, B, B, K::Button, u"PWD", "dialog-password", u" Paßwort ", 0},
    {u"Command_Stromregler", 2, 5040, 120, B, B, K::Button, u"SR", "ac-adapter", u" Stromregler ", 0},
    {u"Command_Sonstiges", 2, 5640, 120, B, B, K::Button, u"So", "preferences-other", u" Sonstiges ", 0},
    {u"Command_Übernehmen", 2, 7320, 120, B, B, K::Button, u"OK", "emblem-default", u"", 0x00C000},
    {u"Command_Esc", 2, 7920, 120, B, B, K::Button, u"Esc", "edit-undo", u"", 0x0000FF},
    {u"Command_Schließen", 2, 8760, 120, B, B, K::Button, u"X", "window-close", u"", 0xFFC0C0},
    // ButtonBar3: the trip bar
    {u"Command15", 3, 240, 120, B, B, K::Button, u"Ende", "application-exit", u"Programm beenden", 0},
    {u"Command_Grafik_speichern", 3, 1080, 120, B, B, K::Button, u"Spei", "document-save", u"", 0},
    {u"Command_Grafik_Drucken", 3, 1680, 120, B, B, K::Button, u"Druck", "document-print", u"", 0xFF8080},
    {u"Command_average", 3, 2280, 120, B, B, K::Button, u"Ausw", "accessories-calculator", u"", 0xC0C0FF},
    {u"Command_Export", 3, 2880, 120, B, B, K::Button, u"Exp", "document-save-as", u"", 0x8080FF},
    {u"Command_eta", 3, 2880, 120, B, B, K::Button, u"eta", "", u"", 0},
    {u"ProgressBar1", 3, 3480, 240, 2535, 255, K::ProgressBar, u"", "", u"", 0},
    {u"Command1", 3, 6120, 120, B, B, K::Button, u"Holen", "network-receive", u" Grafik holen ", 0},
    {u"Command2", 3, 6720, 120, B, B, K::Button, u"Letzte", "insert-image", u" geladene Grafik anzeigen ", 0},
    {u"Command14", 3, 7320, 120, B, B, K::Button, u"Laden", "folder-open", u" Grafikdatei laden ", 0},
    {u"Command_Grafik_schliessen", 3, 8760, 120, B, B, K::Button, u"X", "go-previous", u"", 0xFFC0C0},
    // ButtonBar4: the event-log bar
    {u"Command_NeuanfordernRest", 4, 240, 120, B, B, K::Button, u"Neu", "view-refresh", u"", 0},
    {u"Command_NeuanfordernAlle", 4, 840, 120, B, B, K::Button, u"Alle", "edit-select-all", u"", 0},
    {u"Command_LogOpen", 4, 1680, 120, B, B, K::Button, u"Öffn", "document-open", u"", 0},
    {u"Command_Speichern", 4, 2280, 120, B, B, K::Button, u"Spei", "document-save", u"", 0},
    {u"Command_Drucken", 4, 2880, 120, B, B, K::Button, u"Druck", "document-print", u"", 0xC0C0FF},
    {u"Command_Löschen", 4, 3480, 120, B, B, K::Button, u"Lösch", "edit-delete", u"", 0},
    {u"Command13", 4, 8760, 120, B, B, K::Button, u"X", "window-close", u"", 0xFFC0C0},
};
}

std::span<const BarControlDef> buttonBarControls() { return Controls; }
