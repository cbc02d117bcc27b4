#pragma once
// The motor and controller parameter pages as a module: for now the two service pages (current
// controller and miscellaneous settings). The main window's page commands show and hide them;
// the parameter set refreshes them after every decode.
#include "pages_travel/ui/page_module.h"

class PagesMotorModule : public PageModule {
public:
    PagesMotorModule(AppContext& ctx, ParametersModule& parameters);
    void registerForms(FormRegistry& forms) override;
};
