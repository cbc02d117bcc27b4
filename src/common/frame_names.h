#pragma once
// The program's windows and its parameter pages. Every window is declared once in the list
// below: FormName::X names the window "Form_X" in code, so a misspelt window name does not
// compile, and it gives its objectName (name(), or the QString it converts to) where a string
// is needed: the registry's key, the window's own objectName, files and language rows.
// A table that names windows holds FormName constants, never strings.
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/frame_controls.h"

#define LORVEX_WINDOWS(W) \
    W(Hauptfenster) \
    W(Statusanzeige) \
    W(V25_Status) \
    W(Anlagenparameter) \
    W(Motorparameter) \
    W(Statorwiderstand) \
    W(Geräteparameter) \
    W(Fahrparameter) \
    W(Drehzahlregler) \
    W(Störstop) \
    W(AnlageText) \
    W(Paßwort) \
    W(KSM_Stromregler) \
    W(KSM_Sonstiges) \
    W(Streckeneichung) \
    W(Beschl_Kurve) \
    W(Verz_Kurve) \
    W(Modemeinstellungen) \
    W(Schnittstelle) \
    W(Ereignislog) \
    W(Terminalfenster_minimiert) \
    W(Terminal_Emulation) \
    W(Seriennummer) \
    W(Parameterübersicht) \
    W(Fahrtaufzeichnung_Einstellungen) \
    W(Fahrtaufzeichnung_Grafik) \
    W(Fahrtaufzeichnung_Daten) \
    W(Fahrtaufzeichnung_Auswertung) \
    W(Fahrtaufzeichnung_Export) \
    W(Fahrtaufzeichnung_Druck1) \
    W(Wirkungsgradbestimmung) \
    W(Drucker) \
    W(Wizzard_001) \
    W(Wizzard_001a) \
    W(Wizzard_002) \
    W(Wizzard_003) \
    W(Wizzard_004) \
    W(Wizzard_005) \
    W(Wizzard_006) \
    W(Wizzard_007) \
    W(Schacht) \
    W(Hilfe) \
    W(Programminfo) \
    W(Datei_Operation) \
    W(Startseite)

// A window's place in the list. Outside any namespace: the meta-object compiler parses the
// enumerations of a namespace and cannot read the list's non-ASCII names.
#define LORVEX_WINDOW_ENUMERATOR(name) name,
enum class FormIndex : std::uint8_t { LORVEX_WINDOWS(LORVEX_WINDOW_ENUMERATOR) };
#undef LORVEX_WINDOW_ENUMERATOR

namespace FormList {
#define LORVEX_WINDOW_NAME(name) u"Form_" #name,
inline constexpr const char16_t* Names[] = {LORVEX_WINDOWS(LORVEX_WINDOW_NAME)};
#undef LORVEX_WINDOW_NAME

inline constexpr std::size_t Count = std::size(Names);
}

// A window, named by one of the FormName constants below.
class FormId {
public:
    constexpr explicit FormId(FormIndex index) : index_(index) {}

    // "Form_Motorparameter"
    const QString& name() const;
    operator const QString&() const { return name(); }
    constexpr const char16_t* utf16() const { return FormList::Names[index()]; }
    constexpr std::size_t index() const { return std::size_t(index_); }

    friend constexpr bool operator==(FormId, FormId) = default;

private:
    FormIndex index_;
};

namespace FormName {
#define LORVEX_WINDOW_CONSTANT(name) inline constexpr FormId name{FormIndex::name};
LORVEX_WINDOWS(LORVEX_WINDOW_CONSTANT)
#undef LORVEX_WINDOW_CONSTANT
}

#define LORVEX_WINDOW_ITEM(name) FormName::name,
// Every window, in the order of the list.
inline constexpr std::array<FormId, FormList::Count> AllForms{LORVEX_WINDOWS(LORVEX_WINDOW_ITEM)};
#undef LORVEX_WINDOW_ITEM

// The window of an objectName; none for a name that is no declared window.
std::optional<FormId> formByName(QStringView name);

// A parameter page with its page-bar button and its menu item, if it has one.
struct ParameterPage {
    FormId form;
    Ctl button;
    std::optional<Ctl> menuItem;
};

// The ten pages the page bar switches between, in the order of the bar.
std::span<const ParameterPage> parameterPages();
const ParameterPage* pageByButton(Ctl button);
const ParameterPage* pageByMenuItem(Ctl menuItem);

// Pages hidden by a page switch, in this order.
std::span<const FormId> pageSwitchHideOrder();
// Windows the page close (and the reset) looks at, in this order.
std::span<const FormId> pageCloseOrder();
// The wizard pages (the wizard view shows one of them).
std::span<const FormId> wizardPages();
