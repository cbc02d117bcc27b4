#include "wizard/wizard_edit_sink.h"

#include <stdexcept>
#include <string>

namespace {
const CopyStep& stepOf(std::string_view var)
{
    if (const CopyStep* s = findCopy(var))
        return *s;
    throw std::logic_error("no working copy " + std::string(var));
}
}

std::int64_t WizardEditSink::value(std::string_view var) const
{
    return copyValue(copies_, stepOf(var));
}

void WizardEditSink::store(std::string_view var, std::int64_t v)
{
    setCopy(copies_, stepOf(var), v);
}

QString WizardEditSink::text(std::string_view var) const
{
    throw std::logic_error("no text copy " + std::string(var));
}

void WizardEditSink::storeText(std::string_view var, const QString&)
{
    throw std::logic_error("no text copy " + std::string(var));
}
