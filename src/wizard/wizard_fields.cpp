#include "wizard/wizard_fields.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/working_copy.h"

namespace {
std::vector<FieldSpec> buildRows()
{
    std::vector<FieldSpec> rows;
    for (const CopyStep& step : workingCopyTable()) {
        if (!step.page)
            continue;
        const FieldSpec* source = findField(step.pageVariable);
        const bool options = step.shown == CopyShown::TrackOptions
                             || step.shown == CopyShown::ModeOptions;
        // The hidden mirrors of the motor page and the deceleration box have no bar in a row of
        // their own; their page handles them.
        if (!source || (!options && !source->bar))
            continue;
        // A wizard bar is the bar of its variable's row: a control named otherwise would be
        // bound to nothing.
        if (!options && (!step.control || std::string_view(source->bar) != step.control))
            throw std::logic_error(std::string("wizard control of ") + step.copy
                                   + " is not the bar of its row, " + source->bar);
        FieldSpec row = *source;
        row.form = step.page;
        row.loadedCopy = std::nullopt;
        row.maxFrom = nullptr;   // a bar bounded by other values is bounded by its page
        if (step.shown == CopyShown::ModeOptions)
            row.options = {nullptr, source->options[1], source->options[2], nullptr};
        if (options && row.kind != FieldKind::Option)
            throw std::logic_error(std::string("no option field for ") + step.copy);
        rows.push_back(row);
    }
    return rows;
}
}

const FieldTable& wizardFieldTable()
{
    static const std::vector<FieldSpec> rows = buildRows();
    static const FieldTable table{.name = "wizard", .fields = rows};
    return table;
}

FieldTableList wizardFieldTables()
{
    static const FieldTable* const tables[] = {&wizardFieldTable()};
    return tables;
}
