#include "pages/page_table.h"

#include <stdexcept>
#include <string>

const FieldSpec& pageField(const PageTable& page, const char* var)
{
    const FieldTableList tables = page.fieldTables.empty()
        ? FieldTableList(allFieldTables())
        : page.fieldTables;
    const std::string_view name(var);
    for (const FieldTable* t : tables)
        for (const FieldSpec& f : t->fields)
            if (f.var && name == f.var && f.form && std::string_view(f.form) == page.form)
                return f;
    throw std::logic_error("no field " + std::string(name) + " on " + page.form);
}
