#pragma once
// The travel and installation parameter pages as a module: the device, fault-stop and
// installation-text pages. The main window's page commands show and hide them; the parameter
// set refreshes them after every decode.
#include "pages_travel/ui/page_module.h"

class PagesTravelModule : public PageModule {
public:
    PagesTravelModule(AppContext& ctx, ParametersModule& parameters);
    void registerForms(FormRegistry& forms) override;
};
