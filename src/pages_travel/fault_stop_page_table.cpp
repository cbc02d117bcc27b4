/*
 * Defines the fault-stop page as a single column of six checkboxes, one per fault that stops a
 * trip.
 */
#include "pages_travel/fault_stop_page_table.h"

namespace {
// One column, from the top.
constexpr CheckRow kChecks[] = {
    {.var = Var::ParStopOnAnyFault, .caption = "Stopp, bei jedem Fehler"},
    {.var = Var::ParStopOverspeed, .caption = "Stopp, bei Überdrehzahl"},
    {.var = Var::ParStopTooSlow, .caption = "Stopp, wenn zu langsam"},
    {.var = Var::ParStopTooFast, .caption = "Stopp, wenn zu schnell"},
    {.var = Var::ParStopDecelControl, .caption = "Stopp, Verzögerungskontrolle"},
    {.var = Var::ParStopStartTimeExceeded, .caption = "Stopp, Startzeit überschritten"},
};
}

namespace FaultStopPage {
const char* const Caption = "Lorvex4 - Störstop";

const PageTable& table()
{
    // Only the checks are given, so the pairs, options and other table members keep their default
    // values.
    static const PageTable t{.form = FormName::Störstop, .checks = kChecks};
    return t;
}
}
