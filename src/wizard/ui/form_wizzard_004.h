#pragma once
// Form_Wizzard_004: the speeds to be used, the distances in the shaft and the signal times. A
// ticked speed enables its braking distance here (and its row on the speeds page); "weiter" is
// enabled while at least one speed is ticked. The ticks are stored nowhere and keep their state
// from one wizard run to the next; a disabled row keeps its values, which are committed all the
// same.
#include <array>
#include <functional>

#include "wizard/ui/wizard_page.h"

class QCheckBox;

class Form_Wizzard_004 : public WizardPage {
public:
    Form_Wizzard_004(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

    // Speed 1, 2 or 3 ticked.
    bool speedUsed(int speed) const;
    QCheckBox* speedBox(int speed) const { return checks_[std::size_t(speed - 1)]; }
    // Runs with (speed, used) whenever a speed box is clicked (the speeds page follows it).
    void setSpeedUsedChanged(std::function<void(int, bool)> changed) { changed_ = std::move(changed); }

    void showWorkingCopy() override;

private:
    void showSpeeds();

    std::array<QCheckBox*, 3> checks_{};
    std::function<void(int, bool)> changed_;
};
