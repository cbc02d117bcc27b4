/*
 * Wires the print-outs into the application. The constructor builds the parameter print-out on the
 * PDF print jobs. It fills the printer dialog lazily, when the frame reports that the dialog is
 * shown. registerForms remembers the registry and gives it to the window print. It also registers
 * Form_Drucker, whose OK hides the dialog and applies the choice, and whose ESC only hides it.
 * setPrintSystem swaps the printer directory and the queue for the choice, the jobs and the window
 * print together.
 */
#include "eventlog_print/ui/printout_module.h"

#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "eventlog_print/ui/form_drucker.h"
#include "link/ui/link_module.h"
#include "parameters/ui/parameters_module.h"

PrintoutModule::PrintoutModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters,
                               LinkModule& link)
    : frame_(frame),
      printout_(ctx, parameters.model(), link, jobs_),
      choice_(cups_, ctx.reporter)
{
    // The start-up creates every child window; the printers are read when the dialog is shown.
    frame.listenToWindows([this](const QString& form) {
        // Other windows, and the dialog being hidden, are ignored.
        if (form == FormName::Drucker && frame_.isShown(form))
            fillPrinterList();
    });
}

void PrintoutModule::fillPrinterList()
{
    auto* form = forms_ ? static_cast<Form_Drucker*>(forms_->existing(FormName::Drucker)) : nullptr;
    // The list is filled at most once. listFilled_ is set only after a successful load, so with no
    // form yet, or a failed load, the next showing tries again.
    if (form && !listFilled_ && choice_.load()) {
        form->setPrinters(choice_.names());
        listFilled_ = true;
    }
}

void PrintoutModule::setPrintSystem(PrinterDirectory& printers, PrintQueue& queue)
{
    choice_.setDirectory(printers);
    jobs_.setQueue(queue);
    windowPrint_.setQueue(queue);
}

void PrintoutModule::registerForms(FormRegistry& forms)
{
    forms_ = &forms;
    windowPrint_.setForms(forms);
    const auto hide = [this] { frame_.setShown(FormName::Drucker, false); };
    forms.registerForm(FormName::Drucker, [this, hide] {
        auto* form = new Form_Drucker;
        form->okClicked = [this, hide](int selected) {
            // The dialog is hidden first. Then the selected row, or -1 for none, goes to choose.
            hide();
            choice_.choose(selected);
        };
        form->escClicked = hide;
        return form;
    }, hide);
}

void PrintoutModule::addCommands(CommandTable& commands) { printout_.addCommands(commands); }
