#pragma once
// Which edits of the parameter set are unsent, source by source (a source is the control or
// field that was edited). ParamSetChanged and the blinking "Parameter" field follow "any edit
// pending": an edit back at its reference withdraws only its own mark, and the set counts as
// unchanged only when no other mark is left. The loaders, the discard and a confirmed write
// clear every mark. Every page goes through this one tracker.
#include <QSet>
#include <QString>

struct ParameterClients;
struct ProgramState;

class ChangeTracker {
public:
    ChangeTracker(ProgramState& state, const ParameterClients& clients);

    // The source differs from its reference: marked, set changed, indicator on.
    void markChanged(const QString& source);
    // The source is back at its reference: its own mark cleared; indicator off and
    // ParamSetChanged cleared only when no other edit is unsent.
    void settleAtReference(const QString& source);

    void setPending(const QString& source, bool pending);
    bool isPending(const QString& source) const { return marks_.contains(source); }
    bool anyPending() const { return !marks_.isEmpty(); }
    // The loaders, the discard and a confirmed write: no mark is left.
    void clearMarks() { marks_.clear(); }

    void setBlinking(bool on);
    bool isBlinking() const;

private:
    ProgramState& state_;
    const ParameterClients& clients_;
    QSet<QString> marks_;
};
