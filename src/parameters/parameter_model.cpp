/*
 * Decides which variables the model holds. The default constructor holds every variable as its
 * declared kind; the table constructor holds only those the tables name plus the three
 * serial-number texts. hold checks the kind, notHeld throws for a missing or wrong-kind access,
 * and valueVars and textVars list the held variables in Var order.
 */
#include "parameters/parameter_model.h"

#include <stdexcept>
#include <string>

#include "parameters/field_table.h"

ParameterModel::ParameterModel()
{
    for (std::size_t i = 0; i < VarCount; ++i)
        held_[i] = varKind(Var(i)) == VarKind::Text ? Held::Text : Held::Number;
}

ParameterModel::ParameterModel(std::span<const FieldTable* const> tables)
{
    for (const FieldTable* t : tables) {
        for (const FieldSpec& f : t->fields) {
            hold(f.var, f.kind == FieldKind::Text ? VarKind::Text : VarKind::Number);
            // A row's loaded copy is held as a number, whatever the row's own kind.
            if (f.loadedCopy)
                hold(*f.loadedCopy, VarKind::Number);
        }
        for (Var v : t->numbers)
            hold(v, VarKind::Number);
        for (Var v : t->texts)
            hold(v, VarKind::Text);
    }
    // ParameterSet's decode and pack read and write these three texts directly, so they are held
    // whatever the tables name.
    for (Var v : {Var::SerialNumberRead, Var::SerialNumberEdit, Var::SerialNumberBox})
        hold(v, VarKind::Text);
}

void ParameterModel::hold(Var v, VarKind asKind)
{
    if (varKind(v) != asKind)
        throw std::logic_error(std::string(varName(v)) + " is declared as a "
                               + (varKind(v) == VarKind::Text ? "text" : "number"));
    held_[varIndex(v)] = asKind == VarKind::Text ? Held::Text : Held::Number;
}

void ParameterModel::notHeld(Var v, VarKind asKind)
{
    // A wrong kind gives the more specific message; otherwise the variable has the right kind but
    // is not held.
    if (varKind(v) != asKind)
        throw std::logic_error(std::string(varName(v)) + " is no "
                               + (asKind == VarKind::Text ? "text" : "number") + " variable");
    throw std::logic_error("no parameter variable " + std::string(varName(v)));
}

std::vector<Var> ParameterModel::valueVars() const
{
    std::vector<Var> r;
    for (std::size_t i = 0; i < VarCount; ++i)
        if (held_[i] == Held::Number)
            r.push_back(Var(i));
    return r;
}

std::vector<Var> ParameterModel::textVars() const
{
    std::vector<Var> r;
    for (std::size_t i = 0; i < VarCount; ++i)
        if (held_[i] == Held::Text)
            r.push_back(Var(i));
    return r;
}
