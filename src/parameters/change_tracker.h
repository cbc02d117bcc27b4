#pragma once
// Which edits of the parameter set are unsent, source by source (a source is the page variable
// that was edited, or a control that stands for no variable of its own). ParamSetChanged and
// the blinking "Parameter" field follow "any edit pending": an edit back at its reference
// withdraws only its own mark, and the set counts as unchanged only when no other mark is left.
// The loaders, the discard and a confirmed write clear every mark. Every page goes through this
// one tracker.
#include <QSet>
#include <QString>
#include <bitset>

#include "parameters/parameter_vars.h"

struct ParameterClients;
struct ProgramState;

class ChangeTracker {
public:
    ChangeTracker(ProgramState& state, const ParameterClients& clients);

    // The source differs from its reference: marked, set changed, indicator on.
    void markChanged(Var source);
    void markChanged(const QString& source);
    // The source is back at its reference: its own mark cleared; indicator off and
    // ParamSetChanged cleared only when no other edit is unsent.
    void settleAtReference(Var source);
    void settleAtReference(const QString& source);

    void setPending(Var source, bool pending) { varMarks_.set(varIndex(source), pending); }
    void setPending(const QString& source, bool pending);
    bool isPending(Var source) const { return varMarks_.test(varIndex(source)); }
    bool isPending(const QString& source) const { return marks_.contains(source); }
    bool anyPending() const { return varMarks_.any() || !marks_.isEmpty(); }
    // The loaders, the discard and a confirmed write: no mark is left.
    void clearMarks()
    {
        varMarks_.reset();
        marks_.clear();
    }

    void setBlinking(bool on);
    bool isBlinking() const;

private:
    void marked();
    void settled();

    ProgramState& state_;
    const ParameterClients& clients_;
    std::bitset<VarCount> varMarks_;   // the variables
    QSet<QString> marks_;              // the controls
};
