/*
 * Routes the sink's integer reads and writes to copyValue and setCopy on the shared WizardCopies,
 * addressed by the copy step that findCopy gives for each variable.
 */
#include "wizard/wizard_edit_sink.h"

#include <stdexcept>
#include <string>

namespace {
// value and store both go through here, so an unknown variable fails the same way in either.
const CopyStep& stepOf(Var var)
{
    if (const CopyStep* s = findCopy(var))
        return *s;
    throw std::logic_error(std::string("no working copy of ") + varName(var));
}
}

std::int64_t WizardEditSink::value(Var var) const
{
    return copyValue(copies_, stepOf(var));
}

void WizardEditSink::store(Var var, std::int64_t v)
{
    setCopy(copies_, stepOf(var), v);
}

QString WizardEditSink::text(Var var) const
{
    throw std::logic_error(std::string("no text copy ") + varName(var));
}

void WizardEditSink::storeText(Var var, const QString&)
{
    throw std::logic_error(std::string("no text copy ") + varName(var));
}
