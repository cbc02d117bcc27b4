#include "pages_travel/ui/pages_travel_module.h"

#include "common/frame_names.h"
#include "pages_travel/ui/form_anlagetext.h"
#include "pages_travel/ui/form_geraeteparameter.h"
#include "pages_travel/ui/form_stoerstop.h"

PagesTravelModule::PagesTravelModule(AppContext& ctx, ParametersModule& parameters)
    : PageModule(ctx, parameters)
{
}

void PagesTravelModule::registerForms(FormRegistry& forms)
{
    registerPage(forms, FormName::Geräteparameter, [](EditSink& sink, Reporter& reporter) {
        return new Form_Geräteparameter(sink, reporter);
    });
    registerPage(forms, FormName::Störstop, [](EditSink& sink, Reporter& reporter) {
        return new Form_Störstop(sink, reporter);
    });
    registerPage(forms, FormName::AnlageText, [](EditSink& sink, Reporter& reporter) {
        return new Form_AnlageText(sink, reporter);
    });
}
