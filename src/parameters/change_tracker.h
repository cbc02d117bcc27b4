#pragma once
// Which edits of the parameter set are unsent, source by source (a source is the page variable
// that was edited, or a control that stands for no variable of its own). ParamSetChanged and
// the blinking "Parameter" field follow "any edit pending": an edit back at its reference
// withdraws only its own mark, and the set counts as unchanged only when no other mark is left.
// The loaders, the discard and a confirmed write clear every mark. Every page goes through this
// one tracker, and ParamSetChanged is written here only: each other writer calls the operation
// that names what happened. Those that touch the marks or the blinking need the tracker; those
// that only set the switch are static, for callers that hold no tracker.
#include <QSet>
#include <QString>
#include <bitset>

#include "parameters/parameter_vars.h"

struct ParameterClients;
struct ProgramState;
struct Switches;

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

    // A set was loaded and accepted, or a write was confirmed: no mark is left, the set is
    // unchanged and the indicator steady.
    void loaded() { settleAll(); }
    void writeConfirmed() { settleAll(); }

    // The set was changed as a whole outside the pages (a file taken to be sent, the wizard's
    // end, the language menu): it counts as changed until a write is confirmed or a set loaded.
    static void wholeSetChanged(Switches& sw);
    // The pages were set again from the image: the set counts as changed until the caller
    // settles it (a confirmed write) or the read-back is loaded.
    static void restored(Switches& sw);
    // The write step packs the set to send it: it counts as changed from here. Returns whether
    // it did before, for packRefused().
    static bool packing(Switches& sw);
    // The pack was refused and nothing went out: the switch is as it was before packing.
    static void packRefused(Switches& sw, bool changedBefore);

    void setBlinking(bool on);
    bool isBlinking() const;

private:
    void marked();
    void settled();
    void settleAll();

    ProgramState& state_;
    const ParameterClients& clients_;
    std::bitset<VarCount> varMarks_;   // the variables
    QSet<QString> marks_;              // the controls
};
