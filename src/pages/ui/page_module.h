#pragma once
// What the modules of the parameter pages share: the sink their pages write (the parameter model
// and the change tracker), the pages' registration, their refresh after every decode and the
// entries still held in their boxes, which the page bar's commands apply first.
#include <QStringList>
#include <functional>

#include "common/app_context.h"
#include "common/ui/module.h"
#include "pages/pending_edits.h"
#include "pages/parameter_edit_sink.h"
#include "parameters/parameter_views.h"

class FormRegistry;
class PageForm;
class ParametersModule;

class PageModule : public Module, public ParameterPages, public PendingEdits {
public:
    PageModule(AppContext& ctx, ParametersModule& parameters);

    // The page commands belong to the main window, which shows and hides the pages.
    void addCommands(CommandTable&) override {}

    // ParameterPages: the set just decoded becomes the reference of unsent edits; every page
    // that exists shows it.
    void refreshFromModel() override;
    // PendingEdits
    bool applyPendingEdits() override;

    EditSink& sink() { return sink_; }
    // The page registered under `form` once it exists, else nullptr.
    PageForm* page(const QString& form) const;

protected:
    using PageFactory = std::function<PageForm*(EditSink&, Reporter&)>;
    // Registers a page; created once a set has been accepted, it shows the model at once.
    void registerPage(FormRegistry& forms, const QString& form, PageFactory make);

    AppContext& ctx_;

private:
    ParametersModule& parameters_;
    ParameterEditSink sink_;
    FormRegistry* forms_ = nullptr;
    QStringList pages_;
};
