#pragma once
// Form_Wizzard_002: the incremental encoder. Two wiring confirmations, stored nowhere, gate
// "weiter"; the number of tracks chooses whether the pulses per revolution are entered.
// "weiter" follows whichever of these was clicked last: a confirmation enables it when both are
// ticked, "zweispurig" and "einspurig" likewise, "ohne Geber" always.
#include "wizard/ui/wizard_page.h"

class QCheckBox;

class Form_Wizzard_002 : public WizardPage {
public:
    Form_Wizzard_002(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }

    // Each entry clears both confirmations: "weiter" is then enabled only for "ohne Geber".
    void resetForEntry() override;

private:
    bool confirmed() const;
    void showPulses();

    EditSink& sink_;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
};
