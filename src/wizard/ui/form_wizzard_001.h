#pragma once
// Form_Wizzard_001: the welcome page. It holds no fields; "weiter" leads to the offer to save
// the set.
#include "wizard/ui/wizard_page.h"

class Form_Wizzard_001 : public WizardPage {
public:
    explicit Form_Wizzard_001(WizardFlow& flow, QWidget* parent = nullptr);
};
