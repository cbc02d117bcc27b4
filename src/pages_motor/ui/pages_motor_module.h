#pragma once
// The motor and controller parameter pages as a module: the motor data page with the picture of
// the stator-resistance measurement, the speed-controller page, the two service pages and the
// lift-efficiency page. The main window's page commands show and hide the parameter pages; the
// parameter set refreshes them after every decode and hands the speed-controller page the
// encoder inputs; the live status writes the efficiency page's values of the last trip.
#include <optional>

#include "pages_motor/efficiency_page.h"
#include "pages/ui/page_module.h"

class FrameModel;
class Form_Drehzahlregler;
class Form_Motorparameter;

class PagesMotorModule : public PageModule {
public:
    PagesMotorModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters);
    void registerForms(FormRegistry& forms) override;
    QStringList unconnectedClients() const override
    {
        return efficiency_.unconnectedRequired(QStringLiteral("EfficiencyPage"));
    }

    // ParameterPages: which speed-controller inputs can be edited (kept for a page created
    // later).
    void setEncoderInputs(const EncoderInputs& inputs) override;

    EfficiencyPage& efficiency() { return efficiency_; }

private:
    Form_Motorparameter* motorPage();
    void showMeasuringArrangement();

    FrameModel& frame_;
    ParametersModule& parameters_;
    FormRegistry* forms_ = nullptr;
    std::optional<EncoderInputs> encoderInputs_;
    EfficiencyPage efficiency_;
};
