#pragma once
// The parameter pages' sink: edits land in the parameter model at once; the change tracker marks
// each edited variable as unsent while it differs from its value in the set last loaded, which
// starts the blinking of the "Parameter" field and sets ParamSetChanged.
#include "pages/edit_sink.h"
#include "parameters/parameter_model.h"

class ChangeTracker;
struct ProgramState;

class ParameterEditSink : public EditSink {
public:
    ParameterEditSink(ParameterModel& model, ChangeTracker& changes, const ProgramState& state);

    // The values of the set just loaded become the references (after every decode).
    void takeReferences() { reference_ = model_; }

    std::int64_t value(Var var) const override { return model_.value(var); }
    QString text(Var var) const override { return model_.text(var); }
    void store(Var var, std::int64_t v) override { model_.setValue(var, v); }
    void storeText(Var var, const QString& t) override { model_.setText(var, t); }
    void settle(Var var) override;
    void settleSource(const QString& source, bool differsFromReference) override;
    bool english() const override;

private:
    ParameterModel& model_;
    ChangeTracker& changes_;
    const ProgramState& state_;
    ParameterModel reference_;
};
