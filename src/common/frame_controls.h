#pragma once
// The main window's controls and status fields, each declared once under its objectName. The
// enumerators carry the names exactly (Ctl::Menü_Datei_Öffnen is the menu item of that
// objectName), so a misspelled control, field or command does not compile; the main window
// creates its widgets from this list and the frame model keeps its states in arrays indexed by
// it. A command is named by the control that gives it.
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

// What a control is in the main window.
enum class CtlKind {
    Bar,          // a button bar (QToolBar)
    Menu,         // a menu of the menu bar or a submenu (QMenu and its QAction)
    MenuItem,     // a menu item (QAction)
    Separator,    // a menu's separator line (QAction)
    Button,       // a button of a bar (QToolButton)
    Field,        // a status field of a bar (QLineEdit)
    ProgressBar,  // the trip bar's progress bar (QProgressBar)
    Command,      // a command without a control of its own (no widget)
};

// C(name, kind, holder): a control. F(name, kind, holder): a control that is also a status field
// (text, tooltip and colours in the frame model). The holder is the bar or menu the control sits
// in; a bar and a menu of the menu bar have none (Top). Menus are listed in their order.
#define LORVEX_MAIN_WINDOW_CONTROLS(C, F) \
    C(ButtonBar1, Bar, Top) \
    C(ButtonBar2, Bar, Top) \
    C(ButtonBar3, Bar, Top) \
    C(ButtonBar4, Bar, Top) \
    /* ButtonBar1: the home bar and its status row */ \
    C(Command_EXIT, Button, ButtonBar1) \
    C(Command10, Button, ButtonBar1) \
    C(Command11, Button, ButtonBar1) \
    C(Command12, Button, ButtonBar1) \
    C(Command3, Button, ButtonBar1) \
    C(Command_Wizard, Button, ButtonBar1) \
    C(Command4, Button, ButtonBar1) \
    C(Command5, Button, ButtonBar1) \
    C(Command6, Button, ButtonBar1) \
    C(Command9, Button, ButtonBar1) \
    C(Command7, Button, ButtonBar1) \
    C(Command8, Button, ButtonBar1) \
    F(Text_Anzeige, Field, ButtonBar1) \
    F(Text_Blinklicht, Field, ButtonBar1) \
    F(Command_Pause, Button, ButtonBar1) \
    C(Command_Reset, Button, ButtonBar1) \
    F(Text_Online, Field, ButtonBar1) \
    F(Text_Option1, Field, ButtonBar1) \
    F(Text_Option2, Field, ButtonBar1) \
    F(Text_Option4, Field, ButtonBar1) \
    /* ButtonBar2: the page bar */ \
    C(Command_AP, Button, ButtonBar2) \
    C(Command_MP, Button, ButtonBar2) \
    C(Command_GP, Button, ButtonBar2) \
    C(Command_FP, Button, ButtonBar2) \
    C(Command_DR, Button, ButtonBar2) \
    C(Command_STS, Button, ButtonBar2) \
    C(Command_AnlTXT, Button, ButtonBar2) \
    C(Command_PWD, Button, ButtonBar2) \
    C(Command_Stromregler, Button, ButtonBar2) \
    C(Command_Sonstiges, Button, ButtonBar2) \
    C(Command_Übernehmen, Button, ButtonBar2) \
    C(Command_Esc, Button, ButtonBar2) \
    C(Command_Schließen, Button, ButtonBar2) \
    /* ButtonBar3: the trip bar */ \
    C(Command15, Button, ButtonBar3) \
    C(Command_Grafik_speichern, Button, ButtonBar3) \
    C(Command_Grafik_Drucken, Button, ButtonBar3) \
    C(Command_average, Button, ButtonBar3) \
    C(Command_Export, Button, ButtonBar3) \
    C(Command_eta, Button, ButtonBar3) \
    C(ProgressBar1, ProgressBar, ButtonBar3) \
    C(Command1, Button, ButtonBar3) \
    C(Command2, Button, ButtonBar3) \
    C(Command14, Button, ButtonBar3) \
    C(Command_Grafik_schliessen, Button, ButtonBar3) \
    /* ButtonBar4: the event-log bar */ \
    C(Command_NeuanfordernRest, Button, ButtonBar4) \
    C(Command_NeuanfordernAlle, Button, ButtonBar4) \
    C(Command_LogOpen, Button, ButtonBar4) \
    C(Command_Speichern, Button, ButtonBar4) \
    C(Command_Drucken, Button, ButtonBar4) \
    C(Command_Löschen, Button, ButtonBar4) \
    C(Command13, Button, ButtonBar4) \
    /* The menu bar */ \
    C(Menü_Datei, Menu, Top) \
    C(Menü_Datei_Öffnen, MenuItem, Menü_Datei) \
    C(Leer2, Separator, Menü_Datei) \
    C(Menü_Datei_Speichern, MenuItem, Menü_Datei) \
    C(Leer3, Separator, Menü_Datei) \
    C(Menü_Datei_Drucken, MenuItem, Menü_Datei) \
    C(Menü_Datei_Drucker_einrichten, MenuItem, Menü_Datei) \
    C(Leer1, Separator, Menü_Datei) \
    C(Menü_Datei_Beenden, MenuItem, Menü_Datei) \
    C(Menü_Ereignislog, MenuItem, Top) \
    C(Menü_Parameter, Menu, Top) \
    C(Menü_Parameter_Anlagenparameter, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Motorparameter, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Geräteparameter, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Fahrparameter, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Drehzahlregler, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Störstop, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Datum_Uhrzeit, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_AnlageText, MenuItem, Menü_Parameter) \
    C(Menü_Parameter_Paßwort, MenuItem, Menü_Parameter) \
    C(Menü_Grafik, Menu, Top) \
    C(Menü_Grafik_Grafik_holen, MenuItem, Menü_Grafik) \
    C(Menü_Grafik_letzte_Grafik, MenuItem, Menü_Grafik) \
    C(Menü_Fahrtaufzeichnung_Trennung4, Separator, Menü_Grafik) \
    C(Menü_Grafik_Grafik_laden, MenuItem, Menü_Grafik) \
    C(Menü_Fahrtaufzeichnung_Trennung1, Separator, Menü_Grafik) \
    C(Menü_Fahrtaufzeichnung_importieren, MenuItem, Menü_Grafik) \
    C(Menü_Fahrtaufzeichnung_Trennung2, Separator, Menü_Grafik) \
    C(Menü_Fahrtaufzeichnung, MenuItem, Menü_Grafik) \
    C(Menü_Optionen, Menu, Top) \
    C(Menü_Optionen_Schnittstellewählen, MenuItem, Menü_Optionen) \
    C(Menü_Parameter_Sprache, Menu, Menü_Optionen) \
    C(Menü_Parameter_Sprache_Deutsch, MenuItem, Menü_Parameter_Sprache) \
    C(Menü_Parameter_Sprache_Englisch, MenuItem, Menü_Parameter_Sprache) \
    C(Menü_Modem, Menu, Menü_Optionen) \
    C(Menü_Initialisierung, MenuItem, Menü_Modem) \
    C(Menü_Optionen_Modemverbindung, MenuItem, Menü_Modem) \
    C(Menü_Terminal, MenuItem, Menü_Optionen) \
    C(Menü_Optionen_Schacht, MenuItem, Menü_Optionen) \
    C(Menü_KSM, Menu, Top) \
    C(Menü_KSM_Ereignis_alle, MenuItem, Menü_KSM) \
    C(Menü_KSM_Trennung5, Separator, Menü_KSM) \
    C(Menü_KSM_Seriennummer, MenuItem, Menü_KSM) \
    C(Menü_KSM_Trennung1, Separator, Menü_KSM) \
    C(Menü_V25_Status, MenuItem, Menü_KSM) \
    C(Menü_KSM_Debug, Menu, Menü_KSM) \
    C(Menü_KSM_Debug_Parameterliste, MenuItem, Menü_KSM_Debug) \
    C(Menü_KSM_Trennung2, Separator, Menü_KSM) \
    C(Menue_Fenster, Menu, Top) \
    C(Menü_Fragezeichen, Menu, Top) \
    C(Menü_Hilfe, MenuItem, Menü_Fragezeichen) \
    C(Menü_Info, MenuItem, Menü_Fragezeichen)

#define LORVEX_ENUMERATOR(name, kind, holder) name,
#define LORVEX_NOTHING(name, kind, holder)

// A control of the main window, or a command without a control of its own.
enum class Ctl { LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_ENUMERATOR, LORVEX_ENUMERATOR) };
// A status field of the main window (its control has the same name).
enum class Fld { LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_NOTHING, LORVEX_ENUMERATOR) };

#define LORVEX_COUNT(name, kind, holder) +1
inline constexpr std::size_t CtlCount = 0 LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_COUNT, LORVEX_COUNT);
inline constexpr std::size_t FldCount = 0 LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_NOTHING, LORVEX_COUNT);
#undef LORVEX_COUNT

#define LORVEX_CTL(name, kind, holder) Ctl::name,
#define LORVEX_FLD(name, kind, holder) Fld::name,
// Every control and every field, in the order of the declaration.
inline constexpr std::array<Ctl, CtlCount> AllControls{
    LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_CTL, LORVEX_CTL)};
inline constexpr std::array<Fld, FldCount> AllFields{
    LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_NOTHING, LORVEX_FLD)};
// The control that shows each field.
inline constexpr std::array<Ctl, FldCount> FieldControls{
    LORVEX_MAIN_WINDOW_CONTROLS(LORVEX_NOTHING, LORVEX_CTL)};
#undef LORVEX_CTL
#undef LORVEX_FLD
#undef LORVEX_ENUMERATOR
#undef LORVEX_NOTHING

constexpr std::size_t indexOf(Ctl c) { return static_cast<std::size_t>(c); }
constexpr std::size_t indexOf(Fld f) { return static_cast<std::size_t>(f); }
constexpr Ctl fieldControl(Fld f) { return FieldControls[indexOf(f)]; }

// The objectName.
QString ctlName(Ctl c);
QString fieldName(Fld f);
CtlKind ctlKind(Ctl c);
// The bar or menu that holds the control; none for a bar and a menu of the menu bar.
std::optional<Ctl> ctlHolder(Ctl c);

// By objectName (the language texts name controls so); none for a name not declared here.
std::optional<Ctl> ctlByName(QStringView name);
std::optional<Fld> fieldByName(QStringView name);
