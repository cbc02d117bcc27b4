// Fields of the current-controller and miscellaneous service pages.
#include "parameters/field_table.h"

const FieldTable& fieldsService()
{
    static const FieldTable t{.name = "service"};
    return t;
}
