/*
 * Finds the field-table row of a page row's variable. It searches the page's own tables, or all
 * field tables when the page names none, for a row with that variable on the page's form.
 */
#include "pages/page_table.h"

#include <stdexcept>
#include <string>

const FieldSpec& pageField(const PageTable& page, Var var)
{
    const FieldTableList tables = page.fieldTables.empty()
        ? FieldTableList(allFieldTables())
        : page.fieldTables;
    for (const FieldTable* t : tables)
        for (const FieldSpec& f : t->fields)
            if (f.var == var && f.form == page.form)
                return f;
    // The first match wins. When nothing matches, the error names both the variable and the form.
    throw std::logic_error(std::string("no field ") + varName(var) + " on " + page.form.name().toStdString());
}
