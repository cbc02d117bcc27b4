#pragma once
// The page variables: one variable per parameter, in the converter's units, addressed by its
// identity Var (parameter_vars.h). Numbers are held as 64-bit integers (4-byte fields are
// unsigned 32-bit, signed fields keep their sign); texts as QString. The variables are those the
// field tables name (see field_table.h) plus a few the loaders and the packer keep themselves.
// Reading or writing a variable the model does not hold, or as the wrong kind (a text as a
// number), is a programming error and throws std::logic_error.
// Widget-free: forms bind their controls to these variables.
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "parameters/parameter_vars.h"

struct FieldTable;

class ParameterModel {
public:
    // Every variable of the list, numbers 0 and texts "".
    ParameterModel();
    // The variables of the given tables only (tests of single tables); throws std::logic_error
    // for a row whose variable is not of the kind the row needs.
    explicit ParameterModel(std::span<const FieldTable* const> tables);

    std::int64_t value(Var v) const { return numbers_[numberIndex(v)]; }
    void setValue(Var v, std::int64_t x) { numbers_[numberIndex(v)] = x; }
    QString text(Var v) const { return texts_[textIndex(v)]; }
    void setText(Var v, const QString& t) { texts_[textIndex(v)] = t; }

    bool hasValue(Var v) const { return held_[varIndex(v)] == Held::Number; }
    bool hasText(Var v) const { return held_[varIndex(v)] == Held::Text; }
    // The numbers and the texts the model holds, in the order of the list.
    std::vector<Var> valueVars() const;
    std::vector<Var> textVars() const;

    bool operator==(const ParameterModel&) const = default;

private:
    enum class Held : std::uint8_t { No, Number, Text };

    // The kind is checked first: for a variable known when compiling, that check is decided
    // then.
    std::size_t numberIndex(Var v) const
    {
        if (varKind(v) != VarKind::Number || !hasValue(v))
            notHeld(v, VarKind::Number);
        return varIndex(v);
    }
    std::size_t textIndex(Var v) const
    {
        if (varKind(v) != VarKind::Text || !hasText(v))
            notHeld(v, VarKind::Text);
        return textSlot(v);
    }
    [[noreturn]] static void notHeld(Var v, VarKind asKind);
    void hold(Var v, VarKind asKind);

    std::array<Held, VarCount> held_{};
    std::array<std::int64_t, VarCount> numbers_{};   // indexed by Var; text variables unused
    std::array<QString, TextVarCount> texts_{};      // indexed by textSlot
};
