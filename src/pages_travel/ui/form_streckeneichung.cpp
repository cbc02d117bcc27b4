/*
 * Builds the distance-calibration page: three frames, one per calibration mode, each holding its
 * radio button and its value pairs, with the pulse display and the take-over button in the third.
 * Whenever the page's derived values are recomputed, showMode reads the mode from the sink and
 * applyInputs enables that mode's inputs. setPulsesAvailable feeds a second condition into the
 * same applyInputs, so the button is enabled only when the mode allows a take-over and pulses have
 * arrived.
 */
#include "pages_travel/ui/form_streckeneichung.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/twips_widget.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"
#include "pages_travel/ui/pair_placement.h"

namespace {
// Widths in twips of each pair's bar and value box, applied to every pair on the page.
constexpr int BarTwips = 1095;
constexpr int BoxTwips = 855;
constexpr int FrameWidth = 9135;
constexpr int FrameHeight = 1095;
constexpr int PairTop = 360;        // the caption label; the bar follows below it
constexpr BgrColour ButtonBack = 0xC0C0FF;
constexpr BgrColour PulsesBack = 0xFFFFFF;
}

Form_Streckeneichung::Form_Streckeneichung(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(CalibrationPage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(CalibrationPage::Caption), 9450, 3960);
    build();
    // The pulse box only displays: its text is rebuilt from the sink's pulse value and is never
    // edited.
    families().addDisplay(pulses_, [&sink] {
        return CalibrationPage::pulsesText(sink.value(CalibrationPage::Pulses));
    });
    // Each recomputation of derived values re-reads the mode, so a changed mode option regrays the
    // inputs.
    families().setDerived([this] { showMode(); });
    connect(takeOverButton_, &QPushButton::clicked, this, [this] {
        // A press before setTakeOver has been called does nothing.
        if (takeOver_)
            takeOver_();
    });
    // At construction inputs_ still enables everything and pulsesAvailable_ is false, so every
    // input is on and only the take-over button starts greyed.
    applyInputs();
}

void Form_Streckeneichung::build()
{
    PageFamilies& f = families();
    for (ValuePair* p : f.pairs())
        p->setWidths(BarTwips, BoxTwips);
    OptionGroup& modes = f.options(CalibrationPage::Mode);

    const struct {
        const char* name;
        const char* caption;
        int y;
    } frames[] = {{"Frame2", "Eichmodus 1", 120}, {"Frame3", "Eichmodus 2", 1440},
                  {"Frame4", "Eichmodus 3", 2760}};
    QGroupBox* box[3] = {};
    for (int i = 0; i < 3; ++i) {
        box[i] = pageFrame(QString::fromUtf8(frames[i].name), QString::fromUtf8(frames[i].caption),
                           this);
        box[i]->setGeometry(QRect(QPoint(twipsX(this, 120), twipsY(this, frames[i].y)),
                                  twipsSize(this, FrameWidth, FrameHeight)));
        // The options are numbered from 1, so frame i gets option i + 1; reparenting it first
        // makes its position relative to that frame.
        QRadioButton* option = modes.button(i + 1);
        option->setParent(box[i]);
        placeAt(option, 360, 480);
    }
    // "Modus 1" is chosen at design; no mode handling has run, so every input is enabled.
    modes.button(1)->setChecked(true);

    // The pairs of a mode in one row.
    auto row = [&](QWidget* frame, std::initializer_list<std::pair<Var, int>> pairs) {
        for (const auto& [var, x] : pairs)
            placePair(f.pair(var), frame, x, PairTop);
    };
    row(box[0],
        {{Var::ParSheaveDiameter, 1680}, {Var::ParGearRatio, 3960}, {Var::ParSuspensionRatio, 6240}});
    row(box[1], {{Var::ParCalibrationMotorSpeed, 1680}, {Var::ParCalibrationCarSpeed, 3960}});
    row(box[2], {{Var::ParLearningTripDistance, 1800}});

    QLabel* pulsesLabel = pageLabel(QStringLiteral("Label5"),
                                    QStringLiteral("Impulse der letzten Fahrt:"), box[2]);
    placeAt(pulsesLabel, 4080, 240);
    pulses_ = displayBox(QStringLiteral("Text_EichungImpulse"), PulsesBack, box[2]);
    // expandedTo keeps at least the line edit's natural height when 285 twips converts to fewer
    // pixels than its text needs.
    pulses_->setFixedSize(twipsSize(pulses_, 1815, 285).expandedTo(
        QSize(0, pulses_->sizeHint().height())));
    placeAt(pulses_, 4080, 480);

    takeOverButton_ = pageButton(QStringLiteral("Command_Impulse_übernehmen"),
                                 QStringLiteral("Impulse übernehmen?"), ButtonBack, box[2]);
    takeOverButton_->setGeometry(QRect(QPoint(twipsX(box[2], 6120), twipsY(box[2], 240)),
                                       twipsSize(box[2], 1215, 735)));
    // The design rows begin where the classic frame's caption ended; here they clear it.
    for (QGroupBox* frame : box)
        keepBelowCaption(frame);
}

void Form_Streckeneichung::setPulsesAvailable(bool available)
{
    pulsesAvailable_ = available;
    // The button state is re-evaluated at once, whether the page is shown or not.
    applyInputs();
}

// The inputs of the mode the page shows; a mode without an option (0) leaves them as they were.
void Form_Streckeneichung::showMode()
{
    if (const auto inputs = CalibrationPage::modeInputs(
            families().sink().value(CalibrationPage::Mode)))
        inputs_ = *inputs;
    // applyInputs runs even when the mode has no option, so a change in pulse availability still
    // takes effect.
    applyInputs();
}

void Form_Streckeneichung::applyInputs()
{
    PageFamilies& f = families();
    f.pair(Var::ParSheaveDiameter).setEnabled(inputs_.sheave);
    f.pair(Var::ParGearRatio).setEnabled(inputs_.gear);
    f.pair(Var::ParSuspensionRatio).setEnabled(inputs_.suspension);
    f.pair(Var::ParCalibrationMotorSpeed).setEnabled(inputs_.motorSpeed);
    f.pair(Var::ParCalibrationCarSpeed).setEnabled(inputs_.carSpeed);
    f.pair(Var::ParLearningTripDistance).setEnabled(inputs_.learningTrip);
    pulses_->setEnabled(inputs_.pulseBox);
    // Both conditions must hold: a mode with takeOver set and no pulses yet leaves the button
    // grey, and so do pulses that arrive while a mode without takeOver is chosen.
    takeOverButton_->setEnabled(inputs_.takeOver && pulsesAvailable_);
}
