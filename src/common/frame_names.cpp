#include "common/frame_names.h"

namespace {
constexpr ParameterPage Pages[] = {
    {u"Form_Anlagenparameter", Ctl::Command_AP, Ctl::Menü_Parameter_Anlagenparameter},
    {u"Form_Motorparameter", Ctl::Command_MP, Ctl::Menü_Parameter_Motorparameter},
    {u"Form_Geräteparameter", Ctl::Command_GP, Ctl::Menü_Parameter_Geräteparameter},
    {u"Form_Fahrparameter", Ctl::Command_FP, Ctl::Menü_Parameter_Fahrparameter},
    {u"Form_Drehzahlregler", Ctl::Command_DR, Ctl::Menü_Parameter_Drehzahlregler},
    {u"Form_Störstop", Ctl::Command_STS, Ctl::Menü_Parameter_Störstop},
    {u"Form_AnlageText", Ctl::Command_AnlTXT, Ctl::Menü_Parameter_AnlageText},
    {u"Form_Paßwort", Ctl::Command_PWD, Ctl::Menü_Parameter_Paßwort},
    {u"Form_KSM_Stromregler", Ctl::Command_Stromregler, std::nullopt},
    {u"Form_KSM_Sonstiges", Ctl::Command_Sonstiges, std::nullopt},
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

std::span<const char16_t* const> pageSwitchHideOrder() { return SwitchHideOrder; }
std::span<const char16_t* const> pageCloseOrder() { return CloseOrder; }
std::span<const char16_t* const> wizardPages() { return WizardPages; }
