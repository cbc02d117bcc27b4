#include "pages_travel/ui/form_anlagenparameter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/ui/field_colours.h"
#include "common/ui/twips_widget.h"
#include "pages_travel/braking_distance_marks.h"
#include "pages/edit_sink.h"
#include "pages_travel/installation_page_table.h"
#include "pages/ui/page_widgets.h"
#include "pages_travel/ui/pair_placement.h"

namespace {
constexpr int BarTwips = 1095;
constexpr int BoxTwips = 855;
constexpr int TargetBoxTwips = 735;
constexpr BgrColour TargetBack = 0xC0E0FF;
constexpr BgrColour ButtonBack = 0xC0C0FF;
// The minimum braking distances and the right column of the shaft frame. The right column's
// bars are longer, so that the English captions ("door opening speed:") clear their units.
constexpr int TargetX = 2640;
constexpr int RightColumnX = 3600;
constexpr int RightBarTwips = 1575;

QGroupBox* frameAt(QWidget* page, const char* name, const char* caption, int x, int y, int w,
                   int h)
{
    QGroupBox* frame = pageFrame(QString::fromUtf8(name), QString::fromUtf8(caption), page);
    frame->setGeometry(QRect(QPoint(twipsX(frame, x), twipsY(frame, y)), twipsSize(frame, w, h)));
    return frame;
}
}

Form_Anlagenparameter::Form_Anlagenparameter(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(InstallationPage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(InstallationPage::Caption), 9450, 5640);
    build();
    families().setDerived([this] { derived(); });

    // The stopping distance blinks while its thumb is still dragged.
    QScrollBar* hold = families().pair(InstallationPage::StoppingDistanceV0).bar();
    connect(hold, &QScrollBar::sliderMoved, this, [this] {
        if (dragBlink_)
            dragBlink_();
    });
    connect(calibration_, &QPushButton::clicked, this, [this] {
        // An entry still in a box is taken first; a refused one keeps the page.
        if (applyPendingEdits() && calibrationRequested_)
            calibrationRequested_();
    });
}

void Form_Anlagenparameter::build()
{
    PageFamilies& f = families();
    for (ValuePair* p : f.pairs())
        p->setWidths(BarTwips, BoxTwips);
    // Pairs by the top of their bar.
    auto place = [&](Var var, QWidget* frame, int x, int row) {
        placePair(f.pair(var), frame, x, row - PairCaptionTwips);
    };

    QGroupBox* tracks = frameAt(this, "Frame4", "Drehzahlgeber-Spuren", 120, 120, 2535, 1815);
    OptionGroup& encoder = f.options(InstallationPage::EncoderTracks);
    const int optionRows[] = {1080, 720, 360};   // ohne Geber, einspurig, zweispurig
    for (int code = 0; code < 3; ++code) {
        QRadioButton* b = encoder.button(code);
        b->setParent(tracks);
        placeAt(b, 240, optionRows[code]);
    }
    // Until a set is loaded the design choice stands: two tracks.
    encoder.button(2)->setChecked(true);

    QGroupBox* pulses = frameAt(this, "Frame1", "Drehzahlgeber-Impulse", 120, 2040, 2535, 1215);
    place(InstallationPage::PulsesPerRev, pulses, 240, 720);

    // The shaft: braking and stopping distances on the left, the minimum distances beside the
    // first three, the door and stop values on the right.
    QGroupBox* shaft = frameAt(this, "Frame3", "Wege im Schacht", 2760, 120, 6495, 3135);
    const int rows[] = {480, 1200, 1920, 2640};
    const Var left[] = {Var::ParBrakingDistanceV3, Var::ParBrakingDistanceV2,
                        Var::ParBrakingDistanceV1, InstallationPage::StoppingDistanceV0};
    const Var right[] = {Var::ParDoorZoneCorrection, Var::ParDoorReleaseSpeed,
                         Var::ParStopTolerance};
    for (int i = 0; i < 4; ++i)
        place(left[i], shaft, 120, rows[i]);
    for (int i = 0; i < 3; ++i) {
        f.pair(right[i]).setWidths(RightBarTwips, BoxTwips);
        place(right[i], shaft, RightColumnX, rows[i]);
    }
    buildDistances(shaft);

    QGroupBox* signal = frameAt(this, "Frame6", "", 120, 3360, 5295, 975);
    place(Var::ParSignalDelay, signal, 240, 480);
    place(Var::ParSignalChangeTime, signal, 2760, 480);

    QGroupBox* button = frameAt(this, "Frame7", "", 5520, 3360, 3735, 975);
    calibration_ = pageButton(QStringLiteral("Command_Streckeneichung"),
                              QStringLiteral("Streckeneichung"), ButtonBack, button);
    calibration_->setGeometry(QRect(QPoint(twipsX(button, 480), twipsY(button, 240)),
                                    twipsSize(button, 2775, 555)));

    QGroupBox* torque = frameAt(this, "Frame5", "Drehmoment-Vorausberechnung", 120, 4440, 9135,
                                975);
    place(Var::ParRatedLoad, torque, 240, 600);
    place(Var::ParCarWeight, torque, 3240, 600);
    place(Var::ParDriveInertia, torque, 6240, 600);

    // The design rows begin where the classic frame's caption ended; here they clear it.
    for (QGroupBox* frame : {tracks, pulses, shaft, signal, button, torque})
        keepBelowCaption(frame);

    // Design positions that are not the minimum.
    const std::pair<Var, int> design[] = {
        {InstallationPage::PulsesPerRev, InstallationPage::PulsesDesignPosition},
        {Var::ParSignalChangeTime, InstallationPage::SignalChangeTimeDesignPosition},
    };
    for (const auto& [var, position] : design) {
        QScrollBar* bar = f.pair(var).bar();
        const QSignalBlocker block(bar);
        bar->setValue(position);
    }
}

// The minimum braking distances beside the first three rows, each under "min." and "[cm]".
void Form_Anlagenparameter::buildDistances(QWidget* frame)
{
    const int rows[] = {0, 1920, 1200, 480};   // v1, v2, v3
    // The design names of the "min." and "[cm]" labels, for v1, v2 and v3.
    const char* const minLabels[] = {nullptr, "Label39", "Label38", "Label3"};
    const char* const unitLabels[] = {nullptr, "Label30", "Label29", "Label4"};
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* box = displayBox(QStringLiteral("Text_Bremsweg_v%1_SOLL").arg(n), TargetBack,
                                    frame);
        box->setFixedWidth(twipsX(box, TargetBoxTwips));
        placeAt(box, TargetX, rows[n] - 60);
        box->resize(twipsX(box, TargetBoxTwips), box->sizeHint().height());
        QLabel* min = pageLabel(QString::fromUtf8(minLabels[n]), QStringLiteral("min."),
                                frame);
        placeAt(min, TargetX, rows[n] - PairCaptionTwips - 60);
        QLabel* unit = pageLabel(QString::fromUtf8(unitLabels[n]), QStringLiteral("[cm]"),
                                 frame);
        placeAt(unit, TargetX + TargetBoxTwips - 330, rows[n] - PairCaptionTwips - 60);
        minimum_[std::size_t(n)] = box;
    }
}

void Form_Anlagenparameter::derived()
{
    families().pair(InstallationPage::PulsesPerRev)
        .setEnabled(InstallationPage::pulsesEnabled(
            families().sink().value(InstallationPage::EncoderTracks)));
    if (valuesShown_)
        valuesShown_();
}

void Form_Anlagenparameter::showBrakingDistanceMarks(const BrakingDistanceMarks& marks)
{
    for (int n = 1; n <= 3; ++n)
        showFieldText(minimum_[std::size_t(n)], marks.minimumText(n));
    for (int n = 0; n <= 3; ++n)
        markTooShort(families().pair(InstallationPage::Distances[std::size_t(n)]).box(),
                     marks.tooShort(n));
}
