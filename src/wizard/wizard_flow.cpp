/*
 * Carries the wizard through its pages by switching which frames the FrameModel shows. The
 * WizardPagesView handles the pages' pending entries, and WizardCopies holds the values between
 * start and finish. running_ guards step and finish, so a button pressed outside a run does
 * nothing. leave undoes what start set up: polling, the wizard button and the status display; the
 * pause button follows the polling state. Targets and the last page come from the step table in
 * wizard_navigation.
 */
#include "wizard/wizard_flow.h"

#include "common/app_context.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/pause_button.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_set.h"
#include "wizard/wizard_navigation.h"

namespace {
constexpr Ctl WizardButton = Ctl::Command_Wizard;
const QString Title = QStringLiteral("Inbetriebnahme Assistent");
}

WizardFlow::WizardFlow(AppContext& ctx, FrameModel& frame, ParameterSet& params,
                       ParameterFiles& files)
    : ctx_(ctx), frame_(frame), params_(params), savePage_(files)
{
}

void WizardFlow::start()
{
    ProgramState& st = ctx_.state;
    // Without the status display shown, the button is ignored silently, before the offline and
    // parameter-set checks.
    if (!frame_.statusDisplayShown())
        return;
    if (!st.sw.Online) {
        ctx_.reporter.show(
            QStringLiteral("Sie sind offline, der Assistent kann nicht ausgeführt werden !"), Title,
            MsgButtons::Ok);
        return;
    }
    if (!params_.hasAcceptedSet()) {
        // Without a set the working copy would hold zeros, which a finish would send.
        ctx_.reporter.show(QStringLiteral("Es ist kein Parametersatz geladen, der Assistent kann "
                                          "nicht ausgeführt werden !"),
                           Title, MsgButtons::Ok);
        return;
    }
    // The copy is loaded before the pages show it, and the save page and the pages' entry state
    // are reset after, so each entry starts from the model's current values.
    st.sw.setPollingActive(false);
    frame_.setEnabled(WizardButton, false);
    showPauseButton(frame_, true, st.sw.LanguageCode);
    running_ = true;
    loadWorkingCopy(copies_, params_.model());
    pages_->showWorkingCopy();
    savePage_.reset();
    pages_->resetForEntry();
    // Every other wizard page is hidden, so a run left on a later page starts again at 001.
    for (FormId page : wizardPages())
        if (page != FormName::Wizzard_001)
            frame_.setShown(page, false);
    frame_.setShown(FormName::Wizzard_001, true);
    frame_.setShown(FormName::Statusanzeige, false);
}

void WizardFlow::leave(const QString& page)
{
    ProgramState& st = ctx_.state;
    running_ = false;
    st.sw.setPollingActive(true);
    frame_.setEnabled(WizardButton, true);
    // A pause pressed during the wizard stands past it.
    showPauseButton(frame_, !st.sw.PollingActive, st.sw.LanguageCode);
    frame_.setShown(FormName::Statusanzeige, true);
    frame_.setShown(page, false);
    // The stator picture that page 005 opened goes with the wizard.
    frame_.setShown(FormName::Statorwiderstand, false);
}

// The entry is dropped, not applied, and the working copy is not written back; the next start
// reloads it from the model.
void WizardFlow::cancel(const QString& page)
{
    pages_->dropPendingEntry(page);
    leave(page);
}

// Refuses when no run is going, when the direction has no target (for example "zurück" on 001),
// when the target page does not exist, or when the entry is refused. Otherwise the target is shown
// before the current page is hidden.
bool WizardFlow::step(const QString& page, std::optional<FormId> target)
{
    if (!running_ || !target || !pages_->hasPage(*target) || !pages_->applyPendingEntry(page))
        return false;
    frame_.setShown(*target, true);
    frame_.setShown(page, false);
    return true;
}

// A form that has no step gives false.
bool WizardFlow::forward(const QString& page)
{
    const WizardStep* s = wizardStep(page);
    return s && step(page, s->next);
}

bool WizardFlow::back(const QString& page)
{
    const WizardStep* s = wizardStep(page);
    return s && step(page, s->previous);
}

// Only the page without a next step can finish. A failed commit reports the error number, its
// description in the program's language and the copy it failed on, and the run goes on.
bool WizardFlow::finish(const QString& page)
{
    const WizardStep* s = wizardStep(page);
    if (!running_ || !s || s->next || !pages_->applyPendingEntry(page))
        return false;
    if (auto failure = commitWorkingCopy(copies_, params_.model())) {
        ctx_.reporter.show(failureText(QStringLiteral("Wizard Fertigstellen"), failure->error.number(),
                                       failure->error.description(english(ctx_.state)) + QStringLiteral(" (")
                                           + failure->copy + QLatin1Char(')')),
                           QStringLiteral("Modul Wizard"), MsgButtons::Ok);
        return false;
    }
    // The parameter pages show what goes to the converter.
    params_.refreshPages();
    ProgramState& st = ctx_.state;
    // The whole set is marked changed and the write is requested before leave turns polling back
    // on.
    ChangeTracker::wholeSetChanged(st.sw);
    st.req.raise(Request::WriteParams);
    leave(page);
    return true;
}
