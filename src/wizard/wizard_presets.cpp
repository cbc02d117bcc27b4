/*
 * Turns the slip text into a percent; a text that is no number is reported and nothing is set.
 * Otherwise each preset value of that slip's band goes into the working copy of its page variable.
 */
#include "wizard/wizard_presets.h"

#include <stdexcept>
#include <string>

#include "common/reporting.h"
#include "pages_motor/controller_presets.h"

bool applyControllerPresets(WizardCopies& copies, const QString& slipText, Reporter& reporter)
{
    const std::optional<double> slip = slipPercentOfText(slipText);
    if (!slip) {
        reporter.show(presetFailureText(QStringLiteral("Wizard Berechnen_DRegler"), reporter.english()),
                      presetFailureTitle(), MsgButtons::Ok);
        return false;
    }
    for (const PresetValue& v : bandPresetValues(*slip)) {
        const CopyStep* step = findCopy(v.var);
        // A preset variable with no working copy throws a logic_error naming it instead of being
        // skipped.
        if (!step)
            throw std::logic_error(std::string("no working copy of ") + varName(v.var));
        setCopy(copies, *step, v.value);
    }
    return true;
}
