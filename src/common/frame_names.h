#pragma once
// Names of the main window's child windows and its parameter pages.
#include <QString>
#include <optional>
#include <span>

#include "common/frame_controls.h"

namespace FormName {
inline const QString Hauptfenster = QStringLiteral("Form_Hauptfenster");
inline const QString Statusanzeige = QStringLiteral("Form_Statusanzeige");
inline const QString V25_Status = QStringLiteral("Form_V25_Status");
inline const QString Anlagenparameter = QStringLiteral("Form_Anlagenparameter");
inline const QString Motorparameter = QStringLiteral("Form_Motorparameter");
inline const QString Statorwiderstand = QStringLiteral("Form_Statorwiderstand");
inline const QString Geräteparameter = QStringLiteral("Form_Geräteparameter");
inline const QString Fahrparameter = QStringLiteral("Form_Fahrparameter");
inline const QString Drehzahlregler = QStringLiteral("Form_Drehzahlregler");
inline const QString Störstop = QStringLiteral("Form_Störstop");
inline const QString AnlageText = QStringLiteral("Form_AnlageText");
inline const QString Paßwort = QStringLiteral("Form_Paßwort");
inline const QString KSM_Stromregler = QStringLiteral("Form_KSM_Stromregler");
inline const QString KSM_Sonstiges = QStringLiteral("Form_KSM_Sonstiges");
inline const QString Streckeneichung = QStringLiteral("Form_Streckeneichung");
inline const QString Beschl_Kurve = QStringLiteral("Form_Beschl_Kurve");
inline const QString Verz_Kurve = QStringLiteral("Form_Verz_Kurve");
inline const QString Modemeinstellungen = QStringLiteral("Form_Modemeinstellungen");
inline const QString Schnittstelle = QStringLiteral("Form_Schnittstelle");
inline const QString Ereignislog = QStringLiteral("Form_Ereignislog");
inline const QString Terminalfenster_minimiert = QStringLiteral("Form_Terminalfenster_minimiert");
inline const QString Terminal_Emulation = QStringLiteral("Form_Terminal_Emulation");
inline const QString Seriennummer = QStringLiteral("Form_Seriennummer");
inline const QString Parameterübersicht = QStringLiteral("Form_Parameterübersicht");
inline const QString Fahrtaufzeichnung_Einstellungen = QStringLiteral("Form_Fahrtaufzeichnung_Einstellungen");
inline const QString Fahrtaufzeichnung_Grafik = QStringLiteral("Form_Fahrtaufzeichnung_Grafik");
inline const QString Fahrtaufzeichnung_Daten = QStringLiteral("Form_Fahrtaufzeichnung_Daten");
inline const QString Fahrtaufzeichnung_Auswertung = QStringLiteral("Form_Fahrtaufzeichnung_Auswertung");
inline const QString Fahrtaufzeichnung_Export = QStringLiteral("Form_Fahrtaufzeichnung_Export");
inline const QString Wirkungsgradbestimmung = QStringLiteral("Form_Wirkungsgradbestimmung");
inline const QString Drucker = QStringLiteral("Form_Drucker");
inline const QString Wizzard_001 = QStringLiteral("Form_Wizzard_001");
inline const QString Wizzard_001a = QStringLiteral("Form_Wizzard_001a");
inline const QString Wizzard_002 = QStringLiteral("Form_Wizzard_002");
inline const QString Wizzard_003 = QStringLiteral("Form_Wizzard_003");
inline const QString Wizzard_004 = QStringLiteral("Form_Wizzard_004");
inline const QString Wizzard_005 = QStringLiteral("Form_Wizzard_005");
inline const QString Wizzard_006 = QStringLiteral("Form_Wizzard_006");
inline const QString Wizzard_007 = QStringLiteral("Form_Wizzard_007");
inline const QString Schacht = QStringLiteral("Form_Schacht");
inline const QString Hilfe = QStringLiteral("Form_Hilfe");
inline const QString Programminfo = QStringLiteral("Form_Programminfo");
inline const QString Datei_Operation = QStringLiteral("Form_Datei_Operation");
inline const QString Startseite = QStringLiteral("Form_Startseite");
}

// A parameter page with its page-bar button and its menu item, if it has one.
struct ParameterPage {
    const char16_t* form;
    Ctl button;
    std::optional<Ctl> menuItem;
};

// The ten pages the page bar switches between, in the order of the bar.
std::span<const ParameterPage> parameterPages();
const ParameterPage* pageByButton(Ctl button);
const ParameterPage* pageByMenuItem(Ctl menuItem);

// Pages hidden by a page switch, in this order.
std::span<const char16_t* const> pageSwitchHideOrder();
// Windows the page close (and the reset) looks at, in this order.
std::span<const char16_t* const> pageCloseOrder();
// The wizard pages (the wizard view shows one of them).
std::span<const char16_t* const> wizardPages();
