#include "common/frame_names.h"

namespace {
constexpr ParameterPage Pages[] = {
    {u"Form_Anlagenparameter", u"Command_AP", u"Menü_Parameter_Anlagenparameter"},
    {u"Form_Motorparameter", u"Command_MP", u"Menü_Parameter_Motorparameter"},
    {u"Form_Geräteparameter", u"Command_GP", u"Menü_Parameter_Geräteparameter"},
    {u"Form_Fahrparameter", u"Command_FP", u"Menü_Parameter_Fahrparameter"},
    {u"Form_Drehzahlregler", u"Command_DR", u"Menü_Parameter_Drehzahlregler"},
    {u"Form_Störstop", u"Command_STS", u"Menü_Parameter_Störstop"},
    {u"Form_AnlageText", u"Command_AnlTXT", u"Menü_Parameter_AnlageText"},
    {u"Form_Paßwort", u"Command_PWD", u"Menü_Parameter_Paßwort"},
    {u"Form_KSM_Stromregler", u"Command_Stromregler", u""},
    {u"Form_KSM_Sonstiges", u"Command_Sonstiges", u""},
};

constexpr const char16_t* SwitchHideOrder[] = {
    u"Form_Anlagenparameter", u"Form_Motorparameter", u"Form_Statorwiderstand",
    u"Form_Geräteparameter", u"Form_Fahrparameter", u"Form_Drehzahlregler", u"Form_Störstop",
    u"Form_AnlageText", u"Form_Paßwort", u"Form_KSM_Stromregler", u"Form_KSM_Sonstiges",
};

constexpr const char16_t* CloseOrder[] = {
    u"Form_Anlagenparameter", u"Form_Streckeneichung", u"Form_Motorparameter",
    u"Form_Geräteparameter", u"Form_Fahrparameter", u"Form_Drehzahlregler", u"Form_Störstop",
    u"Form_AnlageText", u"Form_Paßwort", u"Form_KSM_Stromregler", u"Form_KSM_Sonstiges",
    u"Form_Modemeinstellungen",
};

constexpr const char16_t* WizardPages[] = {
    u"Form_Wizzard_001", u"Form_Wizzard_001a", u"Form_Wizzard_002", u"Form_Wizzard_003",
    u"Form_Wizzard_004", u"Form_Wizzard_005", u"Form_Wizzard_006", u"Form_Wizzard_007",
};
}

std::span<const ParameterPage> parameterPages() { return Pages; }

const ParameterPage* pageByButton(const QString& button)
{
    for (const ParameterPage& p : Pages)
        if (button == QStringView(p.button))
            return &p;
    return nullptr;
}

const ParameterPage* pageByMenuItem(const QString& menuItem)
{
    if (menuItem.isEmpty())
        return nullptr;
    for (const ParameterPage& p : Pages)
        if (menuItem == QStringView(p.menuItem))
            return &p;
    return nullptr;
}

std::span<const char16_t* const> pageSwitchHideOrder() { return SwitchHideOrder; }
std::span<const char16_t* const> pageCloseOrder() { return CloseOrder; }
std::span<const char16_t* const> wizardPages() { return WizardPages; }
