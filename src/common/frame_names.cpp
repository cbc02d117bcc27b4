/*
 * Keeps the fixed window orders that the page bar, the page switch, the page close and the wizard
 * walk, and maps a window to and from its name. The QString names of name() and the char16_t names
 * of FormList::Names both come from LORVEX_WINDOWS, so one index() picks the same window in each.
 * Every lookup is a linear scan of a small constant array that returns the first match, or null or
 * nullopt when none matches.
 */
#include "common/frame_names.h"

namespace {
// pageByMenuItem compares each page's optional menu item with a real Ctl, so the two pages without
// one are never found by it, only by their buttons.
constexpr ParameterPage Pages[] = {
    {FormName::Anlagenparameter, Ctl::Command_AP, Ctl::Menü_Parameter_Anlagenparameter},
    {FormName::Motorparameter, Ctl::Command_MP, Ctl::Menü_Parameter_Motorparameter},
    {FormName::Geräteparameter, Ctl::Command_GP, Ctl::Menü_Parameter_Geräteparameter},
    {FormName::Fahrparameter, Ctl::Command_FP, Ctl::Menü_Parameter_Fahrparameter},
    {FormName::Drehzahlregler, Ctl::Command_DR, Ctl::Menü_Parameter_Drehzahlregler},
    {FormName::Störstop, Ctl::Command_STS, Ctl::Menü_Parameter_Störstop},
    {FormName::AnlageText, Ctl::Command_AnlTXT, Ctl::Menü_Parameter_AnlageText},
    {FormName::Paßwort, Ctl::Command_PWD, Ctl::Menü_Parameter_Paßwort},
    {FormName::KSM_Stromregler, Ctl::Command_Stromregler, std::nullopt},
    {FormName::KSM_Sonstiges, Ctl::Command_Sonstiges, std::nullopt},
};

// Unlike CloseOrder, this order holds Statorwiderstand and lacks Streckeneichung and
// Modemeinstellungen.
constexpr FormId SwitchHideOrder[] = {
    FormName::Anlagenparameter, FormName::Motorparameter, FormName::Statorwiderstand,
    FormName::Geräteparameter, FormName::Fahrparameter, FormName::Drehzahlregler,
    FormName::Störstop, FormName::AnlageText, FormName::Paßwort, FormName::KSM_Stromregler,
    FormName::KSM_Sonstiges,
};

constexpr FormId CloseOrder[] = {
    FormName::Anlagenparameter, FormName::Streckeneichung, FormName::Motorparameter,
    FormName::Geräteparameter, FormName::Fahrparameter, FormName::Drehzahlregler,
    FormName::Störstop, FormName::AnlageText, FormName::Paßwort, FormName::KSM_Stromregler,
    FormName::KSM_Sonstiges, FormName::Modemeinstellungen,
};

constexpr FormId WizardPages[] = {
    FormName::Wizzard_001, FormName::Wizzard_001a, FormName::Wizzard_002, FormName::Wizzard_003,
    FormName::Wizzard_004, FormName::Wizzard_005, FormName::Wizzard_006, FormName::Wizzard_007,
};
}

const QString& FormId::name() const
{
    // Made on first use, so a name taken while other files' constants are initialised (a
    // test's `const QString Status = FormName::Statusanzeige;`) is already there.
#define LORVEX_WINDOW_STRING(name) QStringLiteral("Form_" #name),
    static const QString strings[] = {LORVEX_WINDOWS(LORVEX_WINDOW_STRING)};
#undef LORVEX_WINDOW_STRING
    // Checks that this table and FormList::Names stay the same length, so one index() fits both.
    static_assert(std::size(strings) == FormList::Count);
    return strings[index()];
}

std::optional<FormId> formByName(QStringView name)
{
    // Compares with the char16_t name, so no QString is built for the scan; "Form_Hilfe" gives
    // FormName::Hilfe, while "Hilfe" without the prefix gives none.
    for (FormId form : AllForms)
        if (name == QStringView(form.utf16()))
            return form;
    return std::nullopt;
}

std::span<const ParameterPage> parameterPages() { return Pages; }

const ParameterPage* pageByButton(Ctl button)
{
    for (const ParameterPage& p : Pages)
        if (p.button == button)
            return &p;
    return nullptr;
}

const ParameterPage* pageByMenuItem(Ctl menuItem)
{
    for (const ParameterPage& p : Pages)
        if (p.menuItem == menuItem)
            return &p;
    return nullptr;
}

std::span<const FormId> pageSwitchHideOrder() { return SwitchHideOrder; }
std::span<const FormId> pageCloseOrder() { return CloseOrder; }
std::span<const FormId> wizardPages() { return WizardPages; }
