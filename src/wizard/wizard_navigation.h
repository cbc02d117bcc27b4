#pragma once
// The order of the wizard pages: where "weiter" and "zurück" lead from each page, and when its
// "weiter" is enabled. The page with no next page ends the wizard with "Fertigstellen".
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "common/frame_names.h"

// When a page's "weiter" is enabled.
enum class ForwardRule : std::uint8_t {
    Always,
    AfterSaveAnswer,    // after "Ja" or "Nein" since the last entry (page 001a)
    BothConfirmations,  // both wiring confirmations ticked, or "ohne Geber" chosen (page 002)
    AnySpeedUsed,       // at least one speed ticked (page 004)
    Never,              // the last page: it ends with "Fertigstellen"
};

struct WizardStep {
    FormId page;
    std::optional<FormId> next;      // none: the last page
    std::optional<FormId> previous;  // none: "zurück" is disabled
    ForwardRule forward;
};

// The eight pages in their order.
std::span<const WizardStep> wizardSteps();
// The step of a page; nullptr for a form that is no wizard page.
const WizardStep* wizardStep(const QString& page);
