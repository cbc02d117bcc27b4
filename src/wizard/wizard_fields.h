#pragma once
// The wizard's value pairs and option groups as field rows for the page families: each is the
// row of its page variable in the parameter tables (range, scale, box and option names, which
// the wizard shares with the installation, calibration, motor, travel and controller pages),
// moved onto its wizard page; the wizard's sink binds it to the working copy of its variable.
#include "parameters/field_table.h"

// One table of every wizard field that has such a row.
const FieldTable& wizardFieldTable();
// The list the wizard's page tables look their rows up in.
FieldTableList wizardFieldTables();
