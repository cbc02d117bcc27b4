/*
 * Implements the switch part of ParameterSetAccess by reading and writing the bound ProgramState
 * directly, and maps each edited text field to the box name its change marks are kept under.
 */
#include "mainwindow/parameter_set_access.h"

#include "common/program_state.h"

bool ProgramStateAccess::setLoaded() const
{
    return state_.sw.ParamsLoaded;
}

bool ProgramStateAccess::paramSetChanged() const
{
    return state_.sw.ParamSetChanged;
}

void ProgramStateAccess::requestWrite()
{
    state_.req.raise(Request::WriteParams);
}

void ProgramStateAccess::markNextWriteAsSerialNumberWrite()
{
    state_.confirm.WriteSerialNumber = 1;
}

void ProgramStateAccess::setPollingActive(bool active)
{
    state_.sw.setPollingActive(active);
}

// Any value other than Password gives the serial-number box's name.
QString changeSource(EditedTextField field)
{
    return field == EditedTextField::Password ? QStringLiteral("Text_neues_Paßwort")
                                              : QStringLiteral("Text_Seriennummer");
}
