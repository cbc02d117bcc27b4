#pragma once
// Form_Wizzard_006: the speeds and ramps. v0, vN and vR are always editable; the speed,
// acceleration and deceleration of v1, v2 and v3 only while page 004 ticks that speed (a greyed
// row keeps its values, which are committed all the same). The deceleration at v0 is shown, a
// tenth of its copy in cm/s², and is neither edited nor committed.
#include <functional>

#include "wizard/ui/wizard_page.h"

class QLineEdit;

class Form_Wizzard_006 : public WizardPage {
public:
    Form_Wizzard_006(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

    QLineEdit* decelerationV0Box() const { return decelerationV0_; }

    // Whether page 004 ticks speed 1, 2 or 3.
    std::function<bool(int)> speedUsed;
    // Enables or greys the rows of v1, v2 and v3 as page 004's speed boxes say.
    void showSpeedsUsed();

    void showWorkingCopy() override;

private:
    EditSink& sink_;
    QLineEdit* decelerationV0_ = nullptr;
};
