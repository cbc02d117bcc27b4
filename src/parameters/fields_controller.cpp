// Fields of the speed-controller and fault-stop pages (password, installation text, language byte and serial number are in fields_core.cpp).
#include "parameters/field_table.h"

const FieldTable& fieldsController()
{
    static const FieldTable t{.name = "controller"};
    return t;
}
