#pragma once
// Page 001a's offer to save the parameter set before the wizard changes anything: "Ja" saves it
// through the parameter-file save, which writes its result line here; "Nein" says it was not
// saved. Either answer enables "weiter" until the next entry, which empties the line and
// disables "weiter" again.
#include <QString>
#include <functional>

#include "parameters/parameter_views.h"

class ParameterFiles;

class WizardSavePage : public SaveResultView {
public:
    explicit WizardSavePage(ParameterFiles& files) : files_(files) {}

    void reset();
    void yes();
    void no();

    const QString& resultText() const { return resultText_; }
    bool forwardEnabled() const { return forwardEnabled_; }

    // SaveResultView: the save's result line (a save cancelled at the overwrite question writes
    // none).
    void setSaveResultText(const QString& text) override;

    // Runs after every change of the line or of "weiter".
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void set(const QString& text, bool forward);

    ParameterFiles& files_;
    QString resultText_;
    bool forwardEnabled_ = false;
    std::function<void()> changed_;
};
