#pragma once
// Form_Wizzard_001a: the offer to save the parameter set before the wizard changes anything.
// "Ja" (the default button) saves it through the parameter-file save, "Nein" does not; the
// result line and "weiter" follow the page's model.
#include "wizard/ui/wizard_page.h"

class QLabel;
class WizardSavePage;

class Form_Wizzard_001a : public WizardPage {
public:
    Form_Wizzard_001a(WizardFlow& flow, WizardSavePage& model, QWidget* parent = nullptr);

private:
    void showModel();

    WizardSavePage& model_;
    QLabel* result_ = nullptr;
};
