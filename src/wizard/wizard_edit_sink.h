#pragma once
// The wizard pages' sink: an edit lands in the working copy and nothing else. No change is
// marked, ParamSetChanged stays as it is and the "Parameter" field does not blink; the
// parameter model is written only by the finish. Values are addressed by the copies' page
// variables.
#include "pages/edit_sink.h"
#include "wizard/working_copy.h"

class WizardEditSink : public EditSink {
public:
    explicit WizardEditSink(WizardCopies& copies) : copies_(copies) {}

    // A variable that has no copy is a programming error and throws std::logic_error.
    std::int64_t value(Var var) const override;
    void store(Var var, std::int64_t v) override;
    // The working copy holds no texts.
    QString text(Var var) const override;
    void storeText(Var var, const QString& t) override;

    void settle(Var) override {}
    void settleSource(const QString&, bool) override {}
    // The wizard pages are German in both languages.
    bool english() const override { return false; }

private:
    WizardCopies& copies_;
};
