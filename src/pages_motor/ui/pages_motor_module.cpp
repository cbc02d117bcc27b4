#include "pages_motor/ui/pages_motor_module.h"

#include "common/frame_names.h"
#include "pages_motor/ui/form_ksm_sonstiges.h"
#include "pages_motor/ui/form_ksm_stromregler.h"

PagesMotorModule::PagesMotorModule(AppContext& ctx, ParametersModule& parameters)
    : PageModule(ctx, parameters)
{
}

void PagesMotorModule::registerForms(FormRegistry& forms)
{
    registerPage(forms, FormName::KSM_Stromregler, [](EditSink& sink, Reporter& reporter) {
        return new Form_KSM_Stromregler(sink, reporter);
    });
    registerPage(forms, FormName::KSM_Sonstiges, [](EditSink& sink, Reporter& reporter) {
        return new Form_KSM_Sonstiges(sink, reporter);
    });
}
