#include "common/gating.h"

namespace {
using H = CommandHost;
using W = ActsWhen;

constexpr GatingRow Rows[] = {
    // exit
    {u"Command_EXIT", H::Bar1, W::Always},
    {u"Command15", H::Bar3, W::Always},
    {u"Menü_Datei_Beenden", H::Menu, W::Always},
    // parameter files and print-outs
    {u"Command10", H::Bar1, W::Always},
    {u"Command11", H::Bar1, W::Always},
    {u"Command12", H::Bar1, W::Always},
    {u"Menü_Datei_Öffnen", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Datei_Speichern", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Datei_Drucken", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Datei_Drucker_einrichten", H::Menu, W::StatusDisplayVisible},
    // event log
    {u"Command3", H::Bar1, W::StatusDisplayVisible},
    {u"Menü_Ereignislog", H::Menu, W::StatusDisplayVisible},
    {u"Menü_KSM_Ereignis_alle", H::Menu, W::StatusDisplayServiceMenu},
    {u"Command_NeuanfordernRest", H::Bar4, W::Always},
    {u"Command_NeuanfordernAlle", H::Bar4, W::Always},
    {u"Command_LogOpen", H::Bar4, W::Always},
    {u"Command_Speichern", H::Bar4, W::Always},
    {u"Command_Drucken", H::Bar4, W::Always},
    {u"Command_Löschen", H::Bar4, W::Always},
    {u"Command13", H::Bar4, W::Always},
    // wizard
    {u"Command_Wizard", H::Bar1, W::StatusDisplayVisible},
    // parameter pages
    {u"Command4", H::Bar1, W::StatusDisplayVisible},
    {u"Menü_Parameter_Anlagenparameter", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Motorparameter", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Geräteparameter", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Fahrparameter", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Drehzahlregler", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Störstop", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_AnlageText", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Parameter_Paßwort", H::Menu, W::StatusDisplayVisible},
    {u"Command_AP", H::Bar2, W::Always},
    {u"Command_MP", H::Bar2, W::Always},
    {u"Command_GP", H::Bar2, W::Always},
    {u"Command_FP", H::Bar2, W::Always},
    {u"Command_DR", H::Bar2, W::Always},
    {u"Command_STS", H::Bar2, W::Always},
    {u"Command_AnlTXT", H::Bar2, W::Always},
    {u"Command_PWD", H::Bar2, W::Always},
    {u"Command_Stromregler", H::Bar2, W::Always},
    {u"Command_Sonstiges", H::Bar2, W::Always},
    {u"Command_Übernehmen", H::Bar2, W::Always},
    {u"Command_Esc", H::Bar2, W::Always},
    {u"Command_Schließen", H::Bar2, W::Always},
    {u"Text_Option1", H::Bar1, W::Always},   // double click: discard
    // trip recording
    {u"Command5", H::Bar1, W::StatusDisplayVisible},
    {u"Command6", H::Bar1, W::StatusDisplayVisible},
    {u"Command9", H::Bar1, W::StatusDisplayVisible},
    {u"Menü_Grafik_Grafik_holen", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Grafik_letzte_Grafik", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Grafik_Grafik_laden", H::Menu, W::StatusDisplayVisible},
    {u"Command1", H::Bar3, W::Always},
    {u"Command2", H::Bar3, W::Always},
    {u"Command14", H::Bar3, W::Always},
    {u"Command_Grafik_speichern", H::Bar3, W::Always},
    {u"Command_Grafik_Drucken", H::Bar3, W::Always},
    {u"Command_average", H::Bar3, W::Always},
    {u"Command_Export", H::Bar3, W::Always},
    {u"Command_eta", H::Bar3, W::Always},
    {u"Command_Grafik_schliessen", H::Bar3, W::Always},
    {u"Menü_Fahrtaufzeichnung", H::Menu, W::StatusDisplayVisible},
    // port, modem, terminal
    {u"Command7", H::Bar1, W::StatusDisplayVisible},
    {u"Menü_Optionen_Schnittstellewählen", H::Menu, W::StatusDisplayVisible},
    {u"Command8", H::Bar1, W::StatusDisplayVisible},
    {u"Menü_Optionen_Modemverbindung", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Initialisierung", H::Menu, W::StatusDisplayVisible},
    {u"Menü_Terminal", H::Menu, W::StatusDisplayServiceMenu},
    // language
    {u"Menü_Parameter_Sprache_Deutsch", H::Menu, W::Always},
    {u"Menü_Parameter_Sprache_Englisch", H::Menu, W::Always},
    // service tools
    {u"Menü_KSM_Seriennummer", H::Menu, W::StatusDisplayServiceMenu},
    {u"Menü_V25_Status", H::Menu, W::StatusDisplayServiceMenu},
    {u"Menü_KSM_Debug_Parameterliste", H::Menu, W::StatusDisplayServiceMenu},
    // help, about, link
    {u"Menü_Hilfe", H::Menu, W::Always},
    {u"Menü_Info", H::Menu, W::Always},
    {u"Command_Pause", H::Bar1, W::Always},
    {u"Command_Reset", H::Bar1, W::Always},
};

using E = ModeEffect;
constexpr ModeRow ModeRows[] = {
    {u"Menü_KSM", E::HideDisable, E::ShowEnable},
    {u"Menü_Optionen_Modemverbindung", E::Show, E::Show},
    {u"Menü_Terminal", E::Hide, E::Show},
    {u"Menü_Fahrtaufzeichnung_importieren", E::Hide, E::Left},
    {u"Command_Stromregler", E::Hide, E::Show},
    {u"Command_Sonstiges", E::Hide, E::Show},
    {u"Command_average", E::Hide, E::Left},
    {u"Command_Export", E::Hide, E::Left},
    {u"Command_eta", E::Hide, E::Left},
};
}

std::span<const GatingRow> gatingTable() { return Rows; }

const GatingRow* findGating(const QString& command)
{
    for (const GatingRow& r : Rows)
        if (command == QStringView(r.command))
            return &r;
    return nullptr;
}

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
    return false;
}

QString hostBarName(CommandHost host)
{
    switch (host) {
    case CommandHost::Menu:
        break;
    case CommandHost::Bar1:
        return QStringLiteral("ButtonBar1");
    case CommandHost::Bar2:
        return QStringLiteral("ButtonBar2");
    case CommandHost::Bar3:
        return QStringLiteral("ButtonBar3");
    case CommandHost::Bar4:
        return QStringLiteral("ButtonBar4");
    }
    return {};
}

bool commandActs(const QString& command, MainView view, std::uint8_t arrangedServiceMode)
{
    const GatingRow* row = findGating(command);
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
        return view == MainView::Home && arrangedServiceMode == 1;
    }
    return false;
}

std::span<const ModeRow> serviceModeTable() { return ModeRows; }
