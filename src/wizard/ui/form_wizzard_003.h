#pragma once
// Form_Wizzard_003: the travel calibration in mode 1 (sheave diameter, gear and suspension
// ratios) or mode 2 (a motor speed with the car speed that belongs to it). The chosen mode's
// fields are enabled, the other mode's keep their values greyed; both are committed.
#include "wizard/ui/wizard_page.h"

class Form_Wizzard_003 : public WizardPage {
public:
    Form_Wizzard_003(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

private:
    void showMode();
};
