#include "pages_travel/fault_stop_page_table.h"

namespace {
// One column, from the top.
constexpr CheckRow kChecks[] = {
    {.var = "ParStopOnAnyFault", .caption = "Stopp, bei jedem Fehler"},
    {.var = "ParStopOverspeed", .caption = "Stopp, bei Überdrehzahl"},
    {.var = "ParStopTooSlow", .caption = "Stopp, wenn zu langsam"},
    {.var = "ParStopTooFast", .caption = "Stopp, wenn zu schnell"},
    {.var = "ParStopDecelControl", .caption = "Stopp, Verzögerungskontrolle"},
    {.var = "ParStopStartTimeExceeded", .caption = "Stopp, Startzeit überschritten"},
};
}

namespace FaultStopPage {
const char* const Caption = "Lorvex4 - Störstop";

const PageTable& table()
{
    static const PageTable t{.form = "Form_Störstop", .checks = kChecks};
    return t;
}
}
