#include "pages/ui/page_module.h"

#include "common/ui/form_registry.h"
#include "pages/ui/page_form.h"
#include "parameters/ui/parameters_module.h"

PageModule::PageModule(AppContext& ctx, ParametersModule& parameters)
    : ctx_(ctx), parameters_(parameters), sink_(parameters.model(), parameters.changes(), ctx.state)
{
}

void PageModule::registerPage(FormRegistry& forms, const QString& form, PageFactory make)
{
    forms_ = &forms;
    pages_ << form;
    forms.registerForm(form, [this, make] {
        PageForm* page = make(sink_, ctx_.reporter);
        // Until a set has been accepted a page shows its design state; after that the model,
        // which keeps the last set also while a restart waits for the next one (the pages
        // opened before show the same).
        if (parameters_.set().hasAcceptedSet())
            page->load();
        return page;
    });
}

PageForm* PageModule::page(const QString& form) const
{
    return forms_ ? static_cast<PageForm*>(forms_->existing(form)) : nullptr;
}

void PageModule::refreshFromModel()
{
    sink_.takeReferences();
    for (const QString& form : pages_)
        if (PageForm* p = page(form))
            p->load();
}

bool PageModule::applyPendingEdits()
{
    for (const QString& form : pages_)
        if (PageForm* p = page(form); p && !p->applyPendingEdits())
            return false;
    return true;
}
