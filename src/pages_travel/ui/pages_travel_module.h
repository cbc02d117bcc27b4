#pragma once
// The travel and installation parameter pages as a module: the installation page with its
// distance-calibration page, the travel-curve page with its two curve pictures, and the device,
// fault-stop and installation-text pages. The main window's page commands show and hide them;
// the parameter set refreshes them after every decode; the controller-status decoder writes the
// braking-distance marks and the pulses of the last trip here.
#include <cstdint>
#include <optional>

#include "common/frame_model.h"
#include "pages/page_ports.h"
#include "pages_travel/braking_distance_marks.h"
#include "pages_travel/curve_shapes.h"
#include "pages/ui/page_module.h"

class PagesTravelModule : public PageModule,
                          public BrakingDistancePages,
                          public LastTripPulsesView {
public:
    PagesTravelModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters);
    void registerForms(FormRegistry& forms) override;

    // BrakingDistancePages: both pages show the marks, also when they are created later.
    void setMinBrakingDistance(int n, const QString& textCm) override;
    void setBrakingDistanceTooShort(int n, bool tooShort) override;
    // LastTripPulsesView: what the calibration page's take-over copies.
    void setLastTripPulses(std::uint32_t pulses) override;

    const BrakingDistanceMarks& brakingDistanceMarks() const { return marks_; }

private:
    void showMarks();
    void openCalibrationPage();
    void showCurve(CurveKind kind);
    void takeOverPulses();
    void installationValuesShown();
    void travelValuesShown();
    CurveSettings curveSettings(CurveKind kind);

    FrameModel& frame_;
    ParametersModule& parameters_;
    FormRegistry* forms_ = nullptr;
    BrakingDistanceMarks marks_;
    std::optional<std::uint32_t> lastTripPulses_;
};
