/*
 * Registers the wizard's pages in the form registry and links them to each other. Each page gets a
 * factory that builds it against the flow, the edit sink and the reporter, and a close handler
 * that cancels the flow. The module records the page names in registration order and finds a page
 * only once the registry has made it. Callbacks set in the factories let page 004 refresh page
 * 006, let page 006 read page 004's ticks, and let pages 005 and 007 trigger controller presets
 * from page 005's slip text. The WizardPagesView overrides pass the flow's requests on to every
 * page that exists.
 */
#include "wizard/ui/wizard_module.h"

#include "common/app_context.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "parameters/ui/parameters_module.h"
#include "wizard/ui/form_wizzard_001.h"
#include "wizard/ui/form_wizzard_001a.h"
#include "wizard/ui/form_wizzard_002.h"
#include "wizard/ui/form_wizzard_003.h"
#include "wizard/ui/form_wizzard_004.h"
#include "wizard/ui/form_wizzard_005.h"
#include "wizard/ui/form_wizzard_006.h"
#include "wizard/ui/form_wizzard_007.h"
#include "wizard/wizard_presets.h"

// flow_ is declared before sink_, so it is built first; sink_'s initialiser needs flow_.copies().
WizardModule::WizardModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters)
    : ctx_(ctx), frame_(frame), flow_(ctx, frame, parameters.set(), parameters.files())
{
    flow_.setPages(*this);
}

void WizardModule::registerPage(FormRegistry& forms, const QString& form, PageFactory make)
{
    // page() returns nullptr until the first registration stores the registry.
    forms_ = &forms;
    pages_ << form;
    forms.registerForm(
        form,
        [this, make] {
            // The factory runs when the registry makes the form. A page made during a run shows
            // the working copy and resets its entry at once; a page made outside a run keeps its
            // design state.
            WizardPage* page = make(flow_, sink_, ctx_.reporter);
            if (flow_.running()) {
                page->showWorkingCopy();
                page->resetForEntry();
            }
            return page;
        },
        [this, form] { flow_.cancel(form); });
}

void WizardModule::registerForms(FormRegistry& forms)
{
    registerPage(forms, FormName::Wizzard_001, [](WizardFlow& flow, EditSink&, Reporter&) {
        return new Form_Wizzard_001(flow);
    });
    registerPage(forms, FormName::Wizzard_001a, [](WizardFlow& flow, EditSink&, Reporter&) {
        // Page 001a is given the flow's save page as its result view.
        return new Form_Wizzard_001a(flow, flow.savePage());
    });
    registerPage(forms, FormName::Wizzard_002, [](WizardFlow& flow, EditSink& sink, Reporter& r) {
        return new Form_Wizzard_002(flow, sink, r);
    });
    registerPage(forms, FormName::Wizzard_003, [](WizardFlow& flow, EditSink& sink, Reporter& r) {
        return new Form_Wizzard_003(flow, sink, r);
    });
    registerPage(forms, FormName::Wizzard_004, [this](WizardFlow& flow, EditSink& sink, Reporter& r) {
        auto* shaft = new Form_Wizzard_004(flow, sink, r);
        shaft->setSpeedUsedChanged([this](int, bool) {
            // If page 006 does not exist yet, nothing happens here; it reads the ticks itself
            // through speedUsed when it shows the working copy. The speed and state arguments are
            // ignored because showSpeedsUsed rereads all three ticks.
            if (auto* speeds = static_cast<Form_Wizzard_006*>(page(FormName::Wizzard_006)))
                speeds->showSpeedsUsed();
        });
        return shaft;
    });
    registerPage(forms, FormName::Wizzard_005, [this](WizardFlow& flow, EditSink& sink, Reporter& r) {
        auto* motor = new Form_Wizzard_005(flow, sink, r);
        motor->showMeasuringArrangement = [this] { showMeasuringArrangement(); };
        motor->forwardDone = [this] {
            // This runs only after page 005's "weiter" has completed.
            if (automaticPresets())
                runControllerPresets();
        };
        return motor;
    });
    registerPage(forms, FormName::Wizzard_006, [this](WizardFlow& flow, EditSink& sink, Reporter& r) {
        auto* speeds = new Form_Wizzard_006(flow, sink, r);
        speeds->speedUsed = [this](int speed) {
            auto* shaft = static_cast<Form_Wizzard_004*>(page(FormName::Wizzard_004));
            // Without page 004, every speed counts as unused, so page 006's v1 to v3 rows are
            // greyed.
            return shaft && shaft->speedUsed(speed);
        };
        return speeds;
    });
    registerPage(forms, FormName::Wizzard_007, [this](WizardFlow& flow, EditSink& sink, Reporter& r) {
        auto* controller = new Form_Wizzard_007(flow, sink, r);
        controller->runPresets = [this] { runControllerPresets(); };
        return controller;
    });
}

void WizardModule::runControllerPresets()
{
    auto* motor = static_cast<Form_Wizzard_005*>(page(FormName::Wizzard_005));
    // Without page 005 the presets get an empty slip text. If applyControllerPresets returns
    // false, page 007 keeps showing its previous values.
    if (!applyControllerPresets(flow_.copies(), motor ? motor->slipText() : QString(),
                                ctx_.reporter))
        return;
    if (auto* controller = static_cast<Form_Wizzard_007*>(page(FormName::Wizzard_007)))
        controller->showControllerValues();
}

bool WizardModule::automaticPresets() const
{
    auto* controller = static_cast<Form_Wizzard_007*>(page(FormName::Wizzard_007));
    // Without page 007, true is returned, which matches its ticked design state.
    return !controller || controller->automaticPresets();
}

// Hidden first, then shown: the picture ends up visible and in front either way.
void WizardModule::showMeasuringArrangement()
{
    frame_.setShown(FormName::Statorwiderstand, false);
    frame_.setShown(FormName::Statorwiderstand, true);
}

void WizardModule::addCommands(CommandTable& commands)
{
    // The main window's wizard command starts the flow.
    commands.add(Ctl::Command_Wizard, [this] { flow_.start(); });
}

WizardPage* WizardModule::page(const QString& form) const
{
    // Before registerForms has run, no page can be found.
    return forms_ ? static_cast<WizardPage*>(forms_->existing(form)) : nullptr;
}

void WizardModule::showWorkingCopy()
{
    // Pages are visited in registration order, 001 through 007, and pages not yet made are
    // skipped.
    for (const QString& form : pages_)
        if (WizardPage* p = page(form))
            p->showWorkingCopy();
}

void WizardModule::resetForEntry()
{
    for (const QString& form : pages_)
        if (WizardPage* p = page(form))
            p->resetForEntry();
}

bool WizardModule::applyPendingEntry(const QString& form)
{
    WizardPage* p = page(form);
    // A page that does not exist has nothing pending, so the flow may proceed.
    return !p || p->applyPendingEntries();
}

void WizardModule::dropPendingEntry(const QString& form)
{
    if (WizardPage* p = page(form))
        p->dropPendingEntries();
}

// This tests registration, not existence; a page may be registered and still have page() return
// nullptr.
bool WizardModule::hasPage(const QString& form) const { return pages_.contains(form); }
