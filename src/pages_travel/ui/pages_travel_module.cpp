/*
 * Registers the travel-related page forms with the form registry and connects each page's
 * callbacks back into this module. State that outlives the pages, the braking-distance marks and
 * the last trip's pulses, is kept here. It is pushed into a page both when the page's factory
 * creates it and, through page(), whenever the state changes while the page exists. The two curve
 * pictures read their settings from the sink at paint time and are repainted when the travel-curve
 * page recomputes its derived values.
 */
#include "pages_travel/ui/pages_travel_module.h"

#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "pages_travel/pulse_take_over.h"
#include "pages_travel/travel_curve_page_table.h"
#include "pages_travel/ui/form_anlagenparameter.h"
#include "pages_travel/ui/form_anlagetext.h"
#include "pages_travel/ui/form_fahrparameter.h"
#include "pages_travel/ui/form_geraeteparameter.h"
#include "pages_travel/ui/form_kurve.h"
#include "pages_travel/ui/form_stoerstop.h"
#include "pages_travel/ui/form_streckeneichung.h"
#include "parameters/ui/parameters_module.h"

namespace {
// One name per curve kind, used alike for registering, showing, hiding and looking up the picture
// window.
const QString& curveForm(CurveKind kind)
{
    return kind == CurveKind::Acceleration ? FormName::Beschl_Kurve : FormName::Verz_Kurve;
}
}

PagesTravelModule::PagesTravelModule(AppContext& ctx, FrameModel& frame,
                                     ParametersModule& parameters)
    : PageModule(ctx, parameters), frame_(frame), parameters_(parameters)
{
}

void PagesTravelModule::registerForms(FormRegistry& forms)
{
    // Kept for travelValuesShown, which looks up curve windows that already exist; until this
    // runs, forms_ is null and no repaint happens.
    forms_ = &forms;
    registerPage(forms, FormName::Anlagenparameter, [this](EditSink& sink, Reporter& reporter) {
        auto* page = new Form_Anlagenparameter(sink, reporter);
        page->setCalibrationRequested([this] { openCalibrationPage(); });
        page->setValuesShown([this] { installationValuesShown(); });
        page->setDragBlink([this] { parameters_.changes().setBlinking(true); });
        // A page created after the status decoder has reported marks shows them at once.
        page->showBrakingDistanceMarks(marks_);
        return page;
    });
    registerPage(forms, FormName::Streckeneichung, [this](EditSink& sink, Reporter& reporter) {
        auto* page = new Form_Streckeneichung(sink, reporter);
        page->setTakeOver([this] { takeOverPulses(); });
        // Likewise, a page created after a valid status record has supplied pulses starts with its
        // take-over button allowed.
        page->setPulsesAvailable(lastTripPulses_.has_value());
        return page;
    });
    registerPage(forms, FormName::Fahrparameter, [this](EditSink& sink, Reporter& reporter) {
        auto* page = new Form_Fahrparameter(sink, reporter);
        page->setCurveRequested([this](CurveKind kind) { showCurve(kind); });
        page->families().setDerived([this] { travelValuesShown(); });
        page->showBrakingDistanceMarks(marks_);
        return page;
    });
    registerPage(forms, FormName::Geräteparameter, [](EditSink& sink, Reporter& reporter) {
        return new Form_Geräteparameter(sink, reporter);
    });
    registerPage(forms, FormName::Störstop, [](EditSink& sink, Reporter& reporter) {
        return new Form_Störstop(sink, reporter);
    });
    registerPage(forms, FormName::AnlageText, [](EditSink& sink, Reporter& reporter) {
        return new Form_AnlageText(sink, reporter);
    });

    // The curve pictures: a click on the picture hides them, and so does nothing else.
    for (CurveKind kind : {CurveKind::Acceleration, CurveKind::Deceleration}) {
        const QString name = curveForm(kind);
        // name is captured by value, so each hide closes its own window; the same hide serves as
        // the picture's click and is handed to the registry too.
        auto hide = [this, name] { frame_.setShown(name, false); };
        forms.registerForm(name, [this, kind, hide]() -> QWidget* {
            // Captured as a function rather than a value, so every paint reads the sink afresh.
            auto settings = [this, kind] { return curveSettings(kind); };
            // The casts give both branches the common base type that the conditional operator
            // needs.
            CurvePictureForm* form = kind == CurveKind::Acceleration
                ? static_cast<CurvePictureForm*>(new Form_Beschl_Kurve(settings))
                : static_cast<CurvePictureForm*>(new Form_Verz_Kurve(settings));
            form->setClicked(hide);
            return form;
        }, hide);
    }
}

void PagesTravelModule::setMinBrakingDistance(int n, const QString& textCm)
{
    marks_.setMinBrakingDistance(n, textCm);
    showMarks();
}

void PagesTravelModule::setBrakingDistanceTooShort(int n, bool tooShort)
{
    marks_.setBrakingDistanceTooShort(n, tooShort);
    showMarks();
}

void PagesTravelModule::showMarks()
{
    // page() gives null while a page has not been created; the marks then wait in marks_ for its
    // factory.
    if (auto* p = static_cast<Form_Anlagenparameter*>(page(FormName::Anlagenparameter)))
        p->showBrakingDistanceMarks(marks_);
    if (auto* p = static_cast<Form_Fahrparameter*>(page(FormName::Fahrparameter)))
        p->showBrakingDistanceMarks(marks_);
}

void PagesTravelModule::setLastTripPulses(std::uint32_t pulses)
{
    // Stored even when the page does not exist yet; once pulses have arrived, availability is only
    // ever set to true.
    lastTripPulses_ = pulses;
    if (auto* p = static_cast<Form_Streckeneichung*>(page(FormName::Streckeneichung)))
        p->setPulsesAvailable(true);
}

// The calibration page takes the installation page's place; the page buttons wait until the
// main window's close brings the installation page back.
void PagesTravelModule::openCalibrationPage()
{
    frame_.setShown(FormName::Anlagenparameter, false);
    frame_.setShown(FormName::Streckeneichung, true);
    for (const ParameterPage& p : parameterPages())
        frame_.setEnabled(p.button, false);
}

// Shown (again, in front) whether or not it was open.
void PagesTravelModule::showCurve(CurveKind kind)
{
    frame_.setShown(curveForm(kind), false);
    frame_.setShown(curveForm(kind), true);
}

void PagesTravelModule::takeOverPulses()
{
    // Without pulses nothing is written, whether or not the button was enabled.
    if (!lastTripPulses_)
        return;
    ::takeOverPulses(sink(), ctx_.state, *lastTripPulses_);
    if (auto* p = static_cast<Form_Streckeneichung*>(page(FormName::Streckeneichung)))
        p->families().recomputeDerived();
}

// The encoder choice decides the speed-controller page's inputs; the braking distances show on
// the travel-curve page as their bars stand.
void PagesTravelModule::installationValuesShown()
{
    parameters_.set().applyEncoderInputs();
    if (auto* p = static_cast<Form_Fahrparameter*>(page(FormName::Fahrparameter)))
        p->showInstalledDistances();
}

void PagesTravelModule::travelValuesShown()
{
    // Only curve windows that have already been created are repainted; the others paint fresh when
    // first shown.
    for (CurveKind kind : {CurveKind::Acceleration, CurveKind::Deceleration})
        if (auto* form = static_cast<CurvePictureForm*>(
                forms_ ? forms_->existing(curveForm(kind)) : nullptr))
            form->Image1()->update();
}

CurveSettings PagesTravelModule::curveSettings(CurveKind kind)
{
    const EditSink& s = sink();
    // Acceleration needs only its rounding; deceleration also gets the low-speed share worked out
    // from the four speeds V0 to V3.
    if (kind == CurveKind::Acceleration)
        return {.roundingPercent = int(s.value(TravelCurvePage::AccelRounding))};
    return {.roundingPercent = int(s.value(TravelCurvePage::DecelRounding)),
            .lowSpeed = lowSpeedShare(s.value(Var::ParSpeedV0), s.value(Var::ParSpeedV1),
                                      s.value(Var::ParSpeedV2), s.value(Var::ParSpeedV3))};
}
