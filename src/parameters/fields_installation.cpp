// Fields of the installation and distance-calibration pages.
#include "parameters/field_table.h"

const FieldTable& fieldsInstallation()
{
    static const FieldTable t{.name = "installation"};
    return t;
}
