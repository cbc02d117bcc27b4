// The rows both tables begin with: the language menu's check marks, the wizard button, the start
// window's maker label and the main window's caption.
#include "texts/text_blocks.h"

namespace {
constexpr const char16_t* Haupt = u"Form_Hauptfenster";
constexpr const char16_t* Start = u"Form_Startseite";

constexpr TextRow header[] = {
    {Haupt, u"Menü_Parameter_Sprache_Deutsch", row::Check, On, Off},
    {Haupt, u"Menü_Parameter_Sprache_Englisch", row::Check, Off, On},
    {Haupt, u"Command_Wizard", row::Visible, On, On},
    {Haupt, u"Command_Wizard", row::Enabled, On, Off},
    {Start, u"Label3", row::Caption, C(Computed::MakerName), C(Computed::MakerName)},
    {Haupt, u"", row::Caption, T(u"Lorvex4"), T(u"Lorvex4")},
};

constexpr TextBlock blocks[] = {
    {1, header},
};
}

std::span<const TextBlock> headerTexts() { return blocks; }
