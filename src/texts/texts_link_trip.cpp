// The texts of the converter's modem page, the four trip-recording windows, the port choice,
// the terminal, the byte overview and the modem connection window.
#include "texts/text_blocks.h"

namespace {
// Each row names its window through one of these constants, so every row of a window carries the
// same string and the blocks below differ only in control, property and texts.
constexpr const char16_t* Modem = u"Form_Modemeinstellungen";
constexpr const char16_t* Grafik = u"Form_Fahrtaufzeichnung_Grafik";
constexpr const char16_t* Einstellungen = u"Form_Fahrtaufzeichnung_Einstellungen";
constexpr const char16_t* Daten = u"Form_Fahrtaufzeichnung_Daten";
constexpr const char16_t* Auswertung = u"Form_Fahrtaufzeichnung_Auswertung";
constexpr const char16_t* Schnittstelle = u"Form_Schnittstelle";
constexpr const char16_t* Terminal = u"Form_Terminal_Emulation";
constexpr const char16_t* Uebersicht = u"Form_Parameterübersicht";
constexpr const char16_t* Modemfenster = u"Form_Terminalfenster_minimiert";

// Block 15. Text3's tooltip is computed in both tables, so it is rebuilt from Maker::ServiceModem
// each time a language is applied.
constexpr TextRow modemPage[] = {
    {Modem, u"", row::Caption, T(u"Lorvex4 - Modemeinstellungen - Frequenzumformer"), T(u"Lorvex4 - modem data link")},
    {Modem, u"Frame1", row::Caption, T(u"Modemeinstellungen"), T(u"modem setup")},
    {Modem, u"Label1", row::Caption, T(u"Initialisierungsstring"), T(u"modem init. string")},
    {Modem, u"Label2", row::Caption, T(u"Wählstring"), T(u"modem dial-up string")},
    {Modem, u"Label3", row::Caption, T(u"Telefonnummer"), T(u"phone number")},
    {Modem, u"Text1", row::Tip, T(u" AT - Befehlssatz "), T(u" AT - commands ")},
    {Modem, u"Text2", row::Tip, T(u" ATDP = Pulswahl,  ATDT = Tonwahl "), T(u" ATDP = dial pulse,  ATDT = dial tone ")},
    {Modem, u"Text3", row::Tip, C(Computed::ServiceModemTip), C(Computed::ServiceModemTip)},
};

// Block 16: the caption, one label and one tooltip of the graph window.
constexpr TextRow tripGraph[] = {
    {Grafik, u"", row::Caption, T(u"Lorvex4 - Fahrtaufzeichnung - Grafik"), T(u"Lorvex4 - Drive Record - Image")},
    {Grafik, u"Label_Richtung", row::Caption, T(u"Fahrtrichtung:"), T(u"Direction:")},
    {Grafik, u"Text_Richtung", row::Tip, T(u" Fahrtrichtung "), T(u" Direction of the shown drive ")},
};

// Block 17. Check1 and Check2 each have two rows, a caption and a tip. The property differs, so
// the rows do not overwrite each other, and they are applied in the order written.
constexpr TextRow tripSettings[] = {
    {Einstellungen, u"", row::Caption, T(u"Lorvex4 - Fahrtaufzeichnung Einstellungen ...."), T(u"Lorvex4 - drive record - setup ....")},
    {Einstellungen, u"Frame1", row::Caption, T(u"automatische Aufzeichnung"), T(u"automatic record")},
    {Einstellungen, u"Check1", row::Caption, T(u"Fahrtaufzeichnung nur bei Störung"), T(u"record only at malfunction")},
    {Einstellungen, u"Check2", row::Caption, T(u"alle Fahrten aufzeichnen"), T(u"record all drives")},
    {Einstellungen, u"Label1", row::Caption, T(u"Index der gespeicherten Fahrtaufzeichnungen:"), T(u"record index:")},
    {Einstellungen, u"Frame2", row::Caption, T(u"Zielverzeichnis:"), T(u"destination directory:")},
    {Einstellungen, u"Command_FAZ_Reset", row::Caption, T(u"RESET"), T(u"RESET")},
    {Einstellungen, u"Command_Schließen", row::Tip, T(u" Schließen "), T(u" close ")},
    {Einstellungen, u"Check1", row::Tip, T(u" Das Abspeichern der Fahrt erfolgt nur, wenn während der Fahrt ein Fehler auftrat!  "), T(u" the drive will only be written to disc, when a failure occured  ")},
    {Einstellungen, u"Check2", row::Tip, T(u" Es wird generell jede Fahrt aufgezeichnet! "), T(u" every drive will be written to disc ")},
    {Einstellungen, u"Text_Zähler_FAZ", row::Tip, T(u" Index der zuletzt aufgezeichneten Fahrt "), T(u" index of the last recorded drive ")},
    {Einstellungen, u"Text1", row::Tip, T(u" In dieses Verzeichnis erfolgt die automatische Fahrtaufzeichnung "), T(u" destination directory ")},
};

// Block 18 sets only the data window's caption.
constexpr TextRow tripTable[] = {
    {Daten, u"", row::Caption, T(u"Lorvex4 - Fahrtaufzeichnung - Daten"), T(u"Lorvex4 - drive record - data")},
};

// The window caption is in neither table.
constexpr TextRow tripEvaluation[] = {
    {Auswertung, u"Frame1", row::Caption, T(u"Durchschnittswerte bei Konstantfahrt:"), T(u"Average Values during constant Drive:")},
    {Auswertung, u"Frame3", row::Caption, T(u"Minimumwerte bei Konstantfahrt:"), T(u"Minumim Values during constant Drive:")},
    {Auswertung, u"Frame4", row::Caption, T(u"Maximumwerte bei Konstantfahrt:"), T(u"Maximum Values during constant Drive:")},
    {Auswertung, u"Frame5", row::Caption, T(u"Minimumwerte beim Beschleunigen:"), T(u"Minimum Values during acceleration:")},
    {Auswertung, u"Frame6", row::Caption, T(u"Minimumwerte beim Verzögern:"), T(u"Minimum Values during deceleration:")},
    {Auswertung, u"Frame7", row::Caption, T(u"Maximumwerte beim Beschleunigen:"), T(u"Maximum Values during acceleration:")},
    {Auswertung, u"Frame8", row::Caption, T(u"Maximumwerte beim Verzögern:"), T(u"Maximum Values during deceleration:")},
    {Auswertung, u"Command1", row::Caption, T(u"Leerfahrt"), T(u"empty")},
    {Auswertung, u"Command2", row::Caption, T(u"Lastfahrt"), T(u"loaded")},
    {Auswertung, u"Command3", row::Caption, T(u"Leerfahrt"), T(u"empty")},
    {Auswertung, u"Command4", row::Caption, T(u"Lastfahrt"), T(u"loaded")},
    {Auswertung, u"Command5", row::Caption, T(u"Leerfahrt"), T(u"empty")},
    {Auswertung, u"Command6", row::Caption, T(u"Lastfahrt"), T(u"loaded")},
};

// Block 20. Here Command_Schließen gets a tooltip, as it does in tripSettings, whereas the
// terminal sets the caption of a control with the same name.
constexpr TextRow portChoice[] = {
    {Schnittstelle, u"", row::Caption, T(u"Lorvex4 - Serielle Schnittstelle"), T(u"Lorvex4 - serial port")},
    {Schnittstelle, u"Frame1", row::Caption, T(u"Schnittstelle"), T(u"serial port")},
    {Schnittstelle, u"Command_Schließen", row::Tip, T(u" Schließen "), T(u" close ")},
};

// Block 21 sets button captions and two tooltips. Command53 is the space key, "Leer" in German.
constexpr TextRow terminal[] = {
    {Terminal, u"", row::Caption, T(u"Lorvex4 - Terminal Emulation"), T(u"Lorvex4 - terminal")},
    {Terminal, u"Command53", row::Caption, T(u"Leer"), T(u"space")},
    {Terminal, u"Command_Wählen", row::Caption, T(u"Anwahl"), T(u"dial up")},
    {Terminal, u"Command_Abheben", row::Caption, T(u"Abheben"), T(u"pick up")},
    {Terminal, u"Command_Hang_Up", row::Caption, T(u"Abwahl"), T(u"hang up")},
    {Terminal, u"Command_Schließen", row::Caption, T(u"Schließen"), T(u"close")},
    {Terminal, u"Text_Eingabe", row::Tip, T(u" Eingabefenster "), T(u" Command Input ")},
    {Terminal, u"Text_Monitor", row::Tip, T(u" Ausgabefenster "), T(u" Response Output ")},
};

// Block 25: caption and two button captions of the byte overview.
constexpr TextRow byteOverview[] = {
    {Uebersicht, u"", row::Caption, T(u"Lorvex4 - Parameterübersicht (Bytes)"), T(u"Lorvex4 - parameter summary (bytes)")},
    {Uebersicht, u"Command_In_Tabelle", row::Caption, T(u"Bytes einlesen"), T(u"fetch Bytes")},
    {Uebersicht, u"Command_Esc", row::Caption, T(u"Schließen"), T(u"close")},
};

// Block 26. Several texts are the same in both tables, but each still has a row in both, so
// switching language sets them again rather than leaving them as they were.
constexpr TextRow modemWindow[] = {
    {Modemfenster, u"", row::Caption, T(u"Lorvex4 - Terminal Emulation"), T(u"Lorvex4 - Terminal Emulation")},
    {Modemfenster, u"Command_Modem_konfigurieren", row::Tip, T(u" Auto Setup "), T(u" Auto Setup ")},
    // The modem window spells its close button with a small s.
    {Modemfenster, u"Command_schließen", row::Tip, T(u" Schließen "), T(u" close ")},
    {Modemfenster, u"Command_Clear", row::Tip, T(u" CLS "), T(u" CLS ")},
    {Modemfenster, u"Command_Auflegen", row::Tip, T(u" Auflegen "), T(u" hang up ")},
    {Modemfenster, u"Command_Abheben", row::Tip, T(u" Abnehmem "), T(u" answer ")},
};

// These are in ascending order here, but order across groups comes only from the sort in
// allBlocks, which places 23 and 24 from the motor group between 21 and 25. Block 22 is not in
// this array.
constexpr TextBlock blocks[] = {
    {15, modemPage},
    {16, tripGraph},
    {17, tripSettings},
    {18, tripTable},
    {19, tripEvaluation},
    {20, portChoice},
    {21, terminal},
    {25, byteOverview},
    {26, modemWindow},
};
}

// The span views the namespace-scope array, so it and the TextRow pointers taken from it stay
// valid for as long as the program runs.
std::span<const TextBlock> linkAndTripTexts() { return blocks; }
