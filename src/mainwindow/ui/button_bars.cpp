/*
 * Holds the fixed layout of the four button bars as one constant table. Each entry gives a
 * control, its place and size within its bar, its caption, a theme icon name, a tooltip and a
 * colour value. The table is grouped by bar: ButtonBar1 with a second band of status fields, then
 * the page bar, the trip bar and the event-log bar. buttonBarControls hands the whole table out as
 * a read-only span, and nothing is built at run time.
 */
#include "mainwindow/ui/button_bars.h"

namespace {
// B is used as both width and height, so every picture button is 495 by 495. On the page bar the
// buttons step by 600 from 240 to 5640, which leaves 105 between neighbours.
constexpr int B = 495;   // square picture buttons
// Each bar's x positions start again at 240, so positions are relative to the bar. The status row
// sits at y 840, below band one's buttons, which end at 120 + 495 = 615. Its text fields are 315
// high and share 0xC0FFC0, which is StatusPaleGreen's value. Command_Pause starts with "I I" and
// "Pause", the same texts showPauseButton sets for the running state in German. The close buttons
// of the page, trip and event-log bars all take x 8760 with the caption "X" and the same colour
// value.
constexpr BarControlDef Controls[] = {
    // ButtonBar1, band 1
    {Ctl::Command_EXIT, 240, 120, B, B, u"Ende", "application-exit", u"Programm beenden", 0},
    {Ctl::Command10, 1080, 120, B, B, u"Öffn", "document-open", u"", 0},
    {Ctl::Command11, 1680, 120, B, B, u"Spei", "document-save", u"", 0},
    {Ctl::Command12, 2280, 120, B, B, u"Druck", "document-print", u"", 0},
    {Ctl::Command3, 2880, 120, B, B, u"Log", "dialog-warning", u" Ereignislog ", 0},
    {Ctl::Command_Wizard, 3720, 120, B, B, u"Assi", "system-run", u" Inbetriebnahme Assistent ", 0},
    {Ctl::Command4, 4800, 120, B, B, u"Par", "preferences-system", u" Parameter ändern ", 0},
    {Ctl::Command5, 6000, 120, B, B, u"Holen", "network-receive", u" Grafik holen ", 0},
    {Ctl::Command6, 6600, 120, B, B, u"Letzte", "insert-image", u" geladene Grafik anzeigen ", 0},
    {Ctl::Command9, 7200, 120, B, B, u"Laden", "folder-open", u" Grafikdatei laden ", 0},
    {Ctl::Command7, 8160, 120, B, B, u"COM", "network-wired", u" Schnittstelle wählen ", 0},
    {Ctl::Command8, 8760, 120, B, B, u"Modem", "modem", u" Modemverbindung ", 0},
    // ButtonBar1, band 2: the status row
    {Ctl::Text_Anzeige, 240, 840, 1575, 315, u"", "", u"", 0xC0FFC0},
    {Ctl::Text_Blinklicht, 1920, 840, 375, 315, u"", "", u" Serielle Schnittstelle ", 0xC0FFC0},
    {Ctl::Command_Pause, 2400, 840, 495, 315, u"I I", "", u"Pause", 0xFF8080},
    {Ctl::Command_Reset, 3120, 840, 735, 315, u"RESET", "", u"", 0x0000FF},
    {Ctl::Text_Online, 4080, 840, 1215, 315, u"", "", u"", 0xC0FFC0},
    {Ctl::Text_Option1, 5400, 840, 1215, 315, u"", "", u"", 0xC0FFC0},
    {Ctl::Text_Option2, 6720, 840, 1215, 315, u"", "", u"", 0xC0FFC0},
    {Ctl::Text_Option4, 8040, 840, 1215, 315, u"", "", u"", 0xC0FFC0},
    // ButtonBar2: the page bar
    {Ctl::Command_AP, 240, 120, B, B, u"AP", "go-home", u" Anlagenparameter ", 0},
    {Ctl::Command_MP, 840, 120, B, B, u"MP", "emblem-system", u" Motorparameter ", 0},
    {Ctl::Command_GP, 1440, 120, B, B, u"GP", "uninterruptible-power-supply", u" Geräteparameter ", 0},
    {Ctl::Command_FP, 2040, 120, B, B, u"FP", "x-office-presentation", u" Fahrkurven ", 0},
    {Ctl::Command_DR, 2640, 120, B, B, u"DR", "multimedia-volume-control", u" Drehzahlregler ", 0},
    {Ctl::Command_STS, 3240, 120, B, B, u"STS", "process-stop", u" Störstop ", 0},
    {Ctl::Command_AnlTXT, 3840, 120, B, B, u"TXT", "insert-text", u" Anlage - Text ", 0},
    {Ctl::Command_PWD, 4440, 120, B, B, u"PWD", "dialog-password", u" Paßwort ", 0},
    {Ctl::Command_Stromregler, 5040, 120, B, B, u"SR", "ac-adapter", u" Stromregler ", 0},
    {Ctl::Command_Sonstiges, 5640, 120, B, B, u"So", "preferences-other", u" Sonstiges ", 0},
    {Ctl::Command_Übernehmen, 7320, 120, B, B, u"OK", "emblem-default", u"", 0x00C000},
    {Ctl::Command_Esc, 7920, 120, B, B, u"Esc", "edit-undo", u"", 0x0000FF},
    {Ctl::Command_Schließen, 8760, 120, B, B, u"X", "window-close", u"", 0xFFC0C0},
    // ButtonBar3: the trip bar
    {Ctl::Command15, 240, 120, B, B, u"Ende", "application-exit", u"Programm beenden", 0},
    {Ctl::Command_Grafik_speichern, 1080, 120, B, B, u"Spei", "document-save", u"", 0},
    {Ctl::Command_Grafik_Drucken, 1680, 120, B, B, u"Druck", "document-print", u"", 0xFF8080},
    {Ctl::Command_average, 2280, 120, B, B, u"Ausw", "accessories-calculator", u"", 0xC0C0FF},
    {Ctl::Command_Export, 2880, 120, B, B, u"Exp", "document-save-as", u"", 0x8080FF},
    {Ctl::Command_eta, 2880, 120, B, B, u"eta", "", u"", 0},
    {Ctl::ProgressBar1, 3480, 240, 2535, 255, u"", "", u"", 0},
    {Ctl::Command1, 6120, 120, B, B, u"Holen", "network-receive", u" Grafik holen ", 0},
    {Ctl::Command2, 6720, 120, B, B, u"Letzte", "insert-image", u" geladene Grafik anzeigen ", 0},
    {Ctl::Command14, 7320, 120, B, B, u"Laden", "folder-open", u" Grafikdatei laden ", 0},
    {Ctl::Command_Grafik_schliessen, 8760, 120, B, B, u"X", "go-previous", u"", 0xFFC0C0},
    // ButtonBar4: the event-log bar
    {Ctl::Command_NeuanfordernRest, 240, 120, B, B, u"Neu", "mail-send-receive", u"", 0},
    {Ctl::Command_NeuanfordernAlle, 840, 120, B, B, u"Alle", "edit-select-all", u"", 0},
    {Ctl::Command_LogOpen, 1680, 120, B, B, u"Öffn", "document-open", u"", 0},
    {Ctl::Command_Speichern, 2280, 120, B, B, u"Spei", "document-save", u"", 0},
    {Ctl::Command_Drucken, 2880, 120, B, B, u"Druck", "document-print", u"", 0xC0C0FF},
    {Ctl::Command_Löschen, 3480, 120, B, B, u"Lösch", "edit-delete", u"", 0},
    {Ctl::Command13, 8760, 120, B, B, u"X", "window-close", u"", 0xFFC0C0},
};
}

// The array converts to a span sized by its entry count. Because the array has static storage, the
// returned span stays valid for the whole run.
std::span<const BarControlDef> buttonBarControls() { return Controls; }
