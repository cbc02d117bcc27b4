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

void ProgramStateAccess::setParamSetChanged(bool changed)
{
    state_.sw.ParamSetChanged = changed;
}

void ProgramStateAccess::requestWrite()
{
    state_.req.WriteParamsRequest = true;
}

void ProgramStateAccess::markNextWriteAsSerialNumberWrite()
{
    state_.confirm.WriteSerialNumber = 1;
}

void ProgramStateAccess::setPollingActive(bool active)
{
    state_.sw.PollingActive = active;
}

void markFieldChanged(ParameterSetAccess& set, EditedTextField field)
{
    set.setFieldPending(field, true);
    set.setBlinking(true);
    set.setParamSetChanged(true);
}

void settleFieldAtReference(ParameterSetAccess& set, EditedTextField field)
{
    set.setFieldPending(field, false);
    if (set.anyEditPending())
        return;
    set.setBlinking(false);
    set.setParamSetChanged(false);
}
