#include "wizard/wizard_navigation.h"

namespace {
using F = ForwardRule;

constexpr WizardStep Steps[] = {
    {u"Form_Wizzard_001", u"Form_Wizzard_001a", nullptr, F::Always},
    {u"Form_Wizzard_001a", u"Form_Wizzard_002", u"Form_Wizzard_001", F::AfterSaveAnswer},
    // Back from the encoder page skips the save offer.
    {u"Form_Wizzard_002", u"Form_Wizzard_003", u"Form_Wizzard_001", F::BothConfirmations},
    {u"Form_Wizzard_003", u"Form_Wizzard_004", u"Form_Wizzard_002", F::Always},
    {u"Form_Wizzard_004", u"Form_Wizzard_005", u"Form_Wizzard_003", F::AnySpeedUsed},
    {u"Form_Wizzard_005", u"Form_Wizzard_006", u"Form_Wizzard_004", F::Always},
    {u"Form_Wizzard_006", u"Form_Wizzard_007", u"Form_Wizzard_005", F::Always},
    {u"Form_Wizzard_007", nullptr, u"Form_Wizzard_006", F::Never},
};
}

std::span<const WizardStep> wizardSteps() { return Steps; }

const WizardStep* wizardStep(const QString& page)
{
    for (const WizardStep& s : Steps)
        if (page == QStringView(s.page))
            return &s;
    return nullptr;
}
