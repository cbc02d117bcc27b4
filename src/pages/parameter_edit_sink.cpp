/*
 * Routes edits straight into the parameter model. Each settled variable is judged against
 * reference_, a copy of the model taken at construction and replaced by takeReferences.
 */
#include "pages/parameter_edit_sink.h"

#include "common/language.h"
#include "common/program_state.h"
#include "parameters/change_tracker.h"

ParameterEditSink::ParameterEditSink(ParameterModel& model, ChangeTracker& changes,
                                     const ProgramState& state)
    : model_(model), changes_(changes), state_(state), reference_(model)
{
}

void ParameterEditSink::settle(Var var)
{
    // A variable edited back to its loaded value is not marked; it is settled at the reference
    // instead.
    if (model_.value(var) != reference_.value(var))
        changes_.markChanged(var);
    else
        changes_.settleAtReference(var);
}

void ParameterEditSink::settleSource(const QString& source, bool differsFromReference)
{
    if (differsFromReference)
        changes_.markChanged(source);
    else
        changes_.settleAtReference(source);
}

// The scope prefix calls the free function english(state), not this member.
bool ParameterEditSink::english() const { return ::english(state_); }
