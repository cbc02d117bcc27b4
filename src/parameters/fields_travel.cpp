// Fields of the travel-curve page.
#include "parameters/field_table.h"

const FieldTable& fieldsTravel()
{
    static const FieldTable t{.name = "travel"};
    return t;
}
