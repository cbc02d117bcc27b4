#pragma once
// Where the edits of a page go. The parameter pages write the parameter model and mark the set
// as changed (ParameterEditSink); the commissioning wizard's pages write a working copy and mark
// nothing. The families address values by the variables of the field tables.
#include <QString>
#include <cstdint>

#include "parameters/parameter_vars.h"

class EditSink {
public:
    virtual ~EditSink() = default;

    virtual std::int64_t value(Var var) const = 0;
    virtual QString text(Var var) const = 0;

    // Stores a value while the technician is still moving it (a thumb being dragged): nothing is
    // marked yet.
    virtual void store(Var var, std::int64_t v) = 0;
    virtual void storeText(Var var, const QString& t) = 0;

    // The edit of `var` is complete: it counts as unsent while it differs from the value the
    // page last showed from a loaded set.
    virtual void settle(Var var) = 0;
    // A source that a page judges against a reference of its own (the installation text's box).
    virtual void settleSource(const QString& source, bool differsFromReference) = 0;

    // Whether computed captions are English (language code 1; any other code shows German).
    virtual bool english() const = 0;
};
