/*
 * Decides whether a main-window command acts, from one table of rows that give each command its
 * host and its condition. commandActs finds the command's row, asks hostReachable whether that
 * host is shown in the current view, then asks conditionHolds whether the row's condition holds in
 * that view and service mode; all three must pass. Next to it sit the list of commands that open a
 * view with a bar of their own and the table of elements the start procedure shows or hides by
 * service mode. Each lookup is a linear scan returning the first match.
 */
#include "common/gating.h"

namespace {
using H = CommandHost;
using W = ActsWhen;

// A command without a row here never acts, since findGating then returns null. Host and condition
// combine: Command4 sits on Bar1, shown in every view but the trip view, yet it needs the home
// view, so it acts in Home and is refused in Page, EventLog, Tool, Wizard and Terminal.
constexpr GatingRow Rows[] = {
    // exit
    {Ctl::Command_EXIT, H::Bar1, W::Always},
    {Ctl::Command15, H::Bar3, W::Always},
    {Ctl::Menü_Datei_Beenden, H::Menu, W::Always},
    // parameter files and print-outs
    {Ctl::Command10, H::Bar1, W::OutsideTerminal, true},
    {Ctl::Command11, H::Bar1, W::OutsideTerminal, true},
    {Ctl::Command12, H::Bar1, W::OutsideTerminal, true},
    {Ctl::Menü_Datei_Öffnen, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Datei_Speichern, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Datei_Drucken, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Datei_Drucker_einrichten, H::Menu, W::StatusDisplayVisible},
    // event log
    {Ctl::Command3, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Menü_Ereignislog, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_KSM_Ereignis_alle, H::Menu, W::StatusDisplayServiceMenu},
    {Ctl::Command_NeuanfordernRest, H::Bar4, W::Always},
    {Ctl::Command_NeuanfordernAlle, H::Bar4, W::Always},
    {Ctl::Command_LogOpen, H::Bar4, W::Always},
    {Ctl::Command_Speichern, H::Bar4, W::Always},
    {Ctl::Command_Drucken, H::Bar4, W::Always},
    {Ctl::Command_Löschen, H::Bar4, W::Always},
    {Ctl::Command13, H::Bar4, W::Always},
    // wizard
    {Ctl::Command_Wizard, H::Bar1, W::StatusDisplayVisible},
    // parameter pages
    {Ctl::Command4, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Anlagenparameter, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Motorparameter, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Geräteparameter, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Fahrparameter, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Drehzahlregler, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Störstop, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_AnlageText, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Parameter_Paßwort, H::Menu, W::StatusDisplayVisible},
    {Ctl::Command_AP, H::Bar2, W::Always},
    {Ctl::Command_MP, H::Bar2, W::Always},
    {Ctl::Command_GP, H::Bar2, W::Always},
    {Ctl::Command_FP, H::Bar2, W::Always},
    {Ctl::Command_DR, H::Bar2, W::Always},
    {Ctl::Command_STS, H::Bar2, W::Always},
    {Ctl::Command_AnlTXT, H::Bar2, W::Always},
    {Ctl::Command_PWD, H::Bar2, W::Always},
    {Ctl::Command_Stromregler, H::Bar2, W::Always},
    {Ctl::Command_Sonstiges, H::Bar2, W::Always},
    {Ctl::Command_Übernehmen, H::Bar2, W::Always},
    {Ctl::Command_Esc, H::Bar2, W::Always},
    {Ctl::Command_Schließen, H::Bar2, W::Always},
    {Ctl::Text_Option1, H::Bar1, W::Always},   // double click: discard
    // trip recording
    {Ctl::Command5, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Command6, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Command9, H::Bar1, W::StatusDisplayVisible},
    // greyed alike outside the home view (the trip bar's twins serve the trip view)
    {Ctl::Menü_Grafik_Grafik_holen, H::Menu, W::StatusDisplayVisible, true},
    {Ctl::Menü_Grafik_letzte_Grafik, H::Menu, W::StatusDisplayVisible, true},
    {Ctl::Menü_Grafik_Grafik_laden, H::Menu, W::StatusDisplayVisible, true},
    {Ctl::Command1, H::Bar3, W::Always},
    {Ctl::Command2, H::Bar3, W::Always},
    {Ctl::Command14, H::Bar3, W::Always},
    {Ctl::Command_Grafik_speichern, H::Bar3, W::Always},
    {Ctl::Command_Grafik_Drucken, H::Bar3, W::Always},
    {Ctl::Command_average, H::Bar3, W::Always},
    {Ctl::Command_Export, H::Bar3, W::Always},
    {Ctl::Command_eta, H::Bar3, W::Always},
    {Ctl::Command_Grafik_schliessen, H::Bar3, W::Always},
    {Ctl::Menü_Fahrtaufzeichnung, H::Menu, W::StatusDisplayVisible},
    // port, modem, terminal
    {Ctl::Command7, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Menü_Optionen_Schnittstellewählen, H::Menu, W::StatusDisplayVisible},
    {Ctl::Command8, H::Bar1, W::StatusDisplayVisible},
    {Ctl::Menü_Optionen_Modemverbindung, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Initialisierung, H::Menu, W::StatusDisplayVisible},
    {Ctl::Menü_Terminal, H::Menu, W::StatusDisplayServiceMenu},
    // language
    {Ctl::Menü_Parameter_Sprache_Deutsch, H::Menu, W::Always},
    {Ctl::Menü_Parameter_Sprache_Englisch, H::Menu, W::Always},
    // service tools
    {Ctl::Menü_KSM_Seriennummer, H::Menu, W::StatusDisplayServiceMenu},
    {Ctl::Menü_V25_Status, H::Menu, W::StatusDisplayServiceMenu},
    {Ctl::Menü_KSM_Debug_Parameterliste, H::Menu, W::StatusDisplayServiceMenu},
    // help, about, link
    {Ctl::Menü_Hilfe, H::Menu, W::Always},
    {Ctl::Menü_Info, H::Menu, W::Always},
    {Ctl::Command_Pause, H::Bar1, W::Always},
    {Ctl::Command_Reset, H::Bar1, W::Always},
};

// A plain list, read only by opensView and viewOpeningCommands; each of its commands also has a
// row in Rows, and that row alone decides where it acts.
constexpr Ctl ViewOpeners[] = {
    // parameter pages and the modem settings page (ButtonBar2)
    Ctl::Command4,
    Ctl::Menü_Parameter_Anlagenparameter,
    Ctl::Menü_Parameter_Motorparameter,
    Ctl::Menü_Parameter_Geräteparameter,
    Ctl::Menü_Parameter_Fahrparameter,
    Ctl::Menü_Parameter_Drehzahlregler,
    Ctl::Menü_Parameter_Störstop,
    Ctl::Menü_Parameter_AnlageText,
    Ctl::Menü_Parameter_Paßwort,
    Ctl::Menü_Initialisierung,
    // event log (ButtonBar4)
    Ctl::Command3,
    Ctl::Menü_Ereignislog,
    Ctl::Menü_KSM_Ereignis_alle,
    // trip graph (ButtonBar3)
    Ctl::Command5,
    Ctl::Command6,
    Ctl::Command9,
    Ctl::Menü_Grafik_Grafik_holen,
    Ctl::Menü_Grafik_letzte_Grafik,
    Ctl::Menü_Grafik_Grafik_laden,
    // wizard
    Ctl::Command_Wizard,
};

using E = ModeEffect;
// Each row gives an element's effect in normal and in service mode. Menü_KSM is the only row whose
// effects also change the enabled state; Menü_Optionen_Modemverbindung is shown in both modes.
constexpr ModeRow ModeRows[] = {
    {Ctl::Menü_KSM, E::HideDisable, E::ShowEnable},
    {Ctl::Menü_Optionen_Modemverbindung, E::Show, E::Show},
    {Ctl::Menü_Terminal, E::Hide, E::Show},
    {Ctl::Menü_Fahrtaufzeichnung_importieren, E::Hide, E::Left},
    {Ctl::Command_Stromregler, E::Hide, E::Show},
    {Ctl::Command_Sonstiges, E::Hide, E::Show},
    {Ctl::Command_average, E::Hide, E::Left},
    {Ctl::Command_Export, E::Hide, E::Left},
    {Ctl::Command_eta, E::Hide, E::Left},
};
}

std::span<const GatingRow> gatingTable() { return Rows; }

const GatingRow* findGating(Ctl command)
{
    for (const GatingRow& r : Rows)
        if (r.command == command)
            return &r;
    return nullptr;
}

// Bar1 is shown in every view but Trip, Bar2 only in Page, Bar3 only in Trip and Bar4 only in
// EventLog. So in the trip view Command_EXIT on Bar1 cannot be reached, and the exit group's Bar3
// row, Command15, is the reachable one there.
bool hostReachable(CommandHost host, MainView view)
{
    switch (host) {
    case CommandHost::Menu:
        return true;
    case CommandHost::Bar1:
        return view != MainView::Trip;
    case CommandHost::Bar2:
        return view == MainView::Page;
    case CommandHost::Bar3:
        return view == MainView::Trip;
    case CommandHost::Bar4:
        return view == MainView::EventLog;
    }
    // Reached only for a value outside the enumerators; such a host counts as never shown.
    return false;
}

// The menu case breaks out of the switch and returns none.
std::optional<Ctl> hostBar(CommandHost host)
{
    switch (host) {
    case CommandHost::Menu:
        break;
    case CommandHost::Bar1:
        return Ctl::ButtonBar1;
    case CommandHost::Bar2:
        return Ctl::ButtonBar2;
    case CommandHost::Bar3:
        return Ctl::ButtonBar3;
    case CommandHost::Bar4:
        return Ctl::ButtonBar4;
    }
    return std::nullopt;
}

bool commandActs(Ctl command, MainView view, std::uint8_t arrangedServiceMode)
{
    const GatingRow* row = findGating(command);
    // The null test comes first, so conditionHolds is never handed a missing row. Example:
    // Menü_Terminal in the home view with arrangedServiceMode 0 is reachable on the menu, but its
    // service-menu condition needs mode 1, so it does not act.
    return row && hostReachable(row->host, view) && conditionHolds(*row, view, arrangedServiceMode);
}

bool conditionHolds(const GatingRow& row, MainView view, std::uint8_t arrangedServiceMode)
{
    switch (row.when) {
    case ActsWhen::Always:
        return true;
    case ActsWhen::StatusDisplayVisible:
        return view == MainView::Home;
    case ActsWhen::StatusDisplayServiceMenu:
        // Only mode 1 counts as arranged for service; 0, 2 or any other value refuses.
        return view == MainView::Home && arrangedServiceMode == 1;
    case ActsWhen::OutsideTerminal:
        // Paired with Bar1, as for Command10 to Command12, this lets a command act in Home, Page,
        // EventLog, Tool and Wizard: the trip view hides the bar and the terminal view fails here.
        return view != MainView::Terminal;
    }
    // Reached only for a value outside the enumerators; such a row is refused.
    return false;
}

std::span<const Ctl> viewOpeningCommands() { return ViewOpeners; }

bool opensView(Ctl command)
{
    for (Ctl c : ViewOpeners)
        if (c == command)
            return true;
    return false;
}

std::span<const ModeRow> serviceModeTable() { return ModeRows; }
