/*
 * Wires the parameter set into the program. The constructor adds the module itself as the first
 * page client, so its refreshFromModel runs before any page added later. registerForms keeps the
 * registry for later refreshes and registers the byte overview, whose close returns to the home
 * form. addCommands binds the open and save file commands. refreshFromModel clears every change
 * mark and then sets each existing parameter-page form from the model.
 */
#include "parameters/ui/parameters_module.h"

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "parameters/ui/field_binding.h"
#include "parameters/ui/form_parameteruebersicht.h"

ParametersModule::ParametersModule(AppContext& ctx, FrameModel& frame) : ctx_(ctx), frame_(frame)
{
    clients_.pages.push_back(this);
}

void ParametersModule::driveConfirmation(IntervalTimer& firstTimer, std::function<bool()> linkBusy)
{
    confirmation_.useAsTimerCheckParameter(firstTimer);
    confirmation_.setLinkBusy(std::move(linkBusy));
}

void ParametersModule::registerForms(FormRegistry& forms)
{
    forms_ = &forms;
    forms.registerForm(FormName::Parameterübersicht, [this] {
        auto* form = new Form_Parameterübersicht(ctx_);
        form->setOnClose([this] { showHomeInsteadOf(frame_, FormName::Parameterübersicht); });
        return form;
    });
}

void ParametersModule::addCommands(CommandTable& commands)
{
    auto open = [this] {
        ctx_.state.sw.setPollingActive(false);
        files_.OpenParameterFile();
        // Both commands reset the watchdog after the file operation. clients_.timers must be
        // connected before either command runs, because it is used without a check.
        clients_.timers->WatchdogReset();
    };
    auto save = [this] {
        files_.SaveParameterFile();
        clients_.timers->WatchdogReset();
    };
    commands.add(Ctl::Command10, open);
    commands.add(Ctl::Menü_Datei_Öffnen, open);
    commands.add(Ctl::Command11, save);
    commands.add(Ctl::Menü_Datei_Speichern, save);
}

void ParametersModule::refreshFromModel()
{
    set_.changes().clearMarks();
    // Change marks are cleared even before any form registry is known.
    if (!forms_)
        return;
    for (const ParameterPage& page : parameterPages()) {
        QWidget* w = forms_->existing(page.form);
        // A page form that has not been created yet is skipped.
        if (!w)
            continue;
        // A control a field row names that its page lacks stays unset: a fault of the tables
        // or the page, said once in the log, never to the technician.
        for (const QString& control : refreshFormFromModel(w, set_.model())) {
            if (unboundControls_.contains(control))
                continue;
            qWarning("Field row names a control its page lacks: %s", qPrintable(control));
            unboundControls_ << control;
        }
    }
}
