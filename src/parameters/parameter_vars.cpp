/*
 * Maps between a variable and its name: a linear search over the generated names, and stream
 * output.
 */
#include "parameters/parameter_vars.h"

#include <ostream>

std::optional<Var> varFromName(std::string_view name)
{
    for (std::size_t i = 0; i < VarCount; ++i)
        if (name == ParameterVars::Names[i])
            return Var(i);
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, Var v) { return out << varName(v); }
