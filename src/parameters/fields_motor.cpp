// Fields of the motor data and device pages.
#include "parameters/field_table.h"

const FieldTable& fieldsMotor()
{
    static const FieldTable t{.name = "motor"};
    return t;
}
