/*
 * Registers the motor pages with the form registry and wires their callbacks back to this module.
 * The motor data page can open the stator-resistance picture, and the speed-controller page reads
 * the slip from the motor page and reapplies the encoder inputs through the parameter set. The
 * registry pointer kept by registerForms is what motorPage relies on later. Encoder inputs that
 * arrive before the speed-controller page exists are kept and handed to the page when its factory
 * creates it.
 */
#include "pages_motor/ui/pages_motor_module.h"

#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "pages_motor/ui/form_drehzahlregler.h"
#include "pages_motor/ui/form_ksm_sonstiges.h"
#include "pages_motor/ui/form_ksm_stromregler.h"
#include "pages_motor/ui/form_motorparameter.h"
#include "pages_motor/ui/form_statorwiderstand.h"
#include "pages_motor/ui/form_wirkungsgradbestimmung.h"
#include "parameters/ui/parameters_module.h"

PagesMotorModule::PagesMotorModule(AppContext& ctx, FrameModel& frame,
                                   ParametersModule& parameters)
    : PageModule(ctx, parameters), frame_(frame), parameters_(parameters),
      efficiency_(ctx.reporter)
{
}

void PagesMotorModule::registerForms(FormRegistry& forms)
{
    // Stored before the factories run, so motorPage can reach the registry when a factory's
    // callback runs later; until then motorPage returns null.
    forms_ = &forms;
    registerPage(forms, FormName::KSM_Stromregler, [](EditSink& sink, Reporter& reporter) {
        return new Form_KSM_Stromregler(sink, reporter);
    });
    registerPage(forms, FormName::KSM_Sonstiges, [](EditSink& sink, Reporter& reporter) {
        return new Form_KSM_Sonstiges(sink, reporter);
    });
    registerPage(forms, FormName::Motorparameter, [this](EditSink& sink, Reporter& reporter) {
        auto* page = new Form_Motorparameter(sink, reporter);
        page->showMeasuringArrangement = [this] { showMeasuringArrangement(); };
        return page;
    });
    registerPage(forms, FormName::Drehzahlregler, [this](EditSink& sink, Reporter& reporter) {
        auto* page = new Form_Drehzahlregler(sink, reporter);
        // The presets read the slip the motor page shows (created for it if need be).
        page->slipSource = [this] {
            Form_Motorparameter* motor = motorPage();
            return motor ? motor->slipText() : QString();
        };
        page->sensorlessKvChanged = [this] { parameters_.set().applyEncoderInputs(); };
        // A page created after setEncoderInputs gets the stored inputs at once; before any call,
        // the page is left as it was created.
        if (encoderInputs_)
            page->setEncoderInputs(*encoderInputs_);
        return page;
    });
    // The same hide action goes both to the picture and to the registry.
    const auto hidePicture = [this] { frame_.setShown(FormName::Statorwiderstand, false); };
    forms.registerForm(FormName::Statorwiderstand,
                       [hidePicture] { return new Form_Statorwiderstand(hidePicture); },
                       hidePicture);
    // Every window created here shows the module's single EfficiencyPage, so the model outlives
    // the window.
    forms.registerForm(FormName::Wirkungsgradbestimmung,
                       [this] { return new Form_Wirkungsgradbestimmung(efficiency_); });
}

Form_Motorparameter* PagesMotorModule::motorPage()
{
    // The cast holds because the factory registered under Motorparameter always makes a
    // Form_Motorparameter.
    return forms_ ? static_cast<Form_Motorparameter*>(forms_->form(FormName::Motorparameter))
                  : nullptr;
}

// Hidden first, then shown: the picture ends up visible and in front either way.
void PagesMotorModule::showMeasuringArrangement()
{
    frame_.setShown(FormName::Statorwiderstand, false);
    frame_.setShown(FormName::Statorwiderstand, true);
}

void PagesMotorModule::setEncoderInputs(const EncoderInputs& inputs)
{
    encoderInputs_ = inputs;
    // Only an already created page is updated here; the stored copy covers one created later.
    if (auto* page = static_cast<Form_Drehzahlregler*>(this->page(FormName::Drehzahlregler)))
        page->setEncoderInputs(inputs);
}
