#pragma once
// Form_Wizzard_007: the speed controller and the finish. While "automatische Voreinstellung" is
// ticked the seven pairs are greyed and hold the presets of the motor's slip band; ticking it
// runs the presets again, clearing it releases the pairs for entry by hand with their values as
// they are. "Fertigstellen" commits the working copy and asks for the write.
#include <functional>

#include "wizard/ui/wizard_page.h"

class QCheckBox;

class Form_Wizzard_007 : public WizardPage {
public:
    Form_Wizzard_007(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

    QCheckBox* Check1() const { return check_; }
    bool automaticPresets() const;
    // Runs the controller presets (set by the wizard, which knows page 005's slip).
    std::function<void()> runPresets;
    // The controller pairs show their copies again (after the presets set them).
    void showControllerValues();

    void showWorkingCopy() override;

private:
    void enableByCheck();

    QCheckBox* check_ = nullptr;
};
