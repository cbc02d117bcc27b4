/*
 * Holds the page order as a constant table and finds a page's step by a linear search on its form
 * name.
 */
#include "wizard/wizard_navigation.h"

namespace {
using F = ForwardRule;

// Page 001 has no previous page, so its "zurück" stays disabled. Page 007 has no next page, which
// makes it the finishing page for both WizardPage and WizardFlow.
constexpr WizardStep Steps[] = {
    {FormName::Wizzard_001, FormName::Wizzard_001a, std::nullopt, F::Always},
    {FormName::Wizzard_001a, FormName::Wizzard_002, FormName::Wizzard_001, F::AfterSaveAnswer},
    // Back from the encoder page skips the save offer.
    {FormName::Wizzard_002, FormName::Wizzard_003, FormName::Wizzard_001, F::BothConfirmations},
    {FormName::Wizzard_003, FormName::Wizzard_004, FormName::Wizzard_002, F::Always},
    {FormName::Wizzard_004, FormName::Wizzard_005, FormName::Wizzard_003, F::AnySpeedUsed},
    {FormName::Wizzard_005, FormName::Wizzard_006, FormName::Wizzard_004, F::Always},
    {FormName::Wizzard_006, FormName::Wizzard_007, FormName::Wizzard_005, F::Always},
    {FormName::Wizzard_007, std::nullopt, FormName::Wizzard_006, F::Never},
};
}

std::span<const WizardStep> wizardSteps() { return Steps; }

// The first row whose name equals page wins; an unknown form gives nullptr, which WizardFlow
// treats as refusing every step.
const WizardStep* wizardStep(const QString& page)
{
    for (const WizardStep& s : Steps)
        if (page == s.page.name())
            return &s;
    return nullptr;
}
