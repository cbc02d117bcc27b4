/*
 * Builds the calibration-mode page: two frames side by side, each with its mode option, its fields
 * from WizardPage003 and a hint. Whenever the families report a derived change, showMode enables
 * only the fields of whichever mode option is checked.
 */
#include "wizard/ui/form_wizzard_003.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_page_tables.h"

namespace {
constexpr Var Mode = Var::ParCalibrationMode;
}

Form_Wizzard_003::Form_Wizzard_003(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_003, flow, parent)
{
    PageFamilies& f = useTable(WizardPage003::table(), sink, reporter);
    OptionGroup& modes = f.options(Mode);

    QGroupBox* outer = pageFrame(QStringLiteral("Frame1"),
                                 QStringLiteral("Streckeneichung - Eichmodus"), this);
    QGroupBox* mode1 = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Eichmodus 1"), outer);
    auto* column1 = new QVBoxLayout(mode1);
    column1->addWidget(modes.button(1));
    // Each mode's field cells are stacked under its option in the table's order.
    for (Var var : WizardPage003::Mode1Fields)
        column1->addWidget(f.pair(var).cell());
    column1->addWidget(wizardHint(
        QStringLiteral("Label11"),
        QStringLiteral("Ist die Getriebeübersetzung nicht bekannt, so markieren Sie die "
                       "Treibscheibe sowie das Handrad und zählen die Anzahl der Umdrehungen am "
                       "Handrad, bis die Treibscheibe eine ganze Umdrehung gemacht hat. Der "
                       "ermittelte Wert ist die Getriebeübersetzung."),
        mode1));
    column1->addStretch(1);

    QGroupBox* mode2 = pageFrame(QStringLiteral("Frame3"), QStringLiteral("Eichmodus 2"), outer);
    auto* column2 = new QVBoxLayout(mode2);
    column2->addWidget(modes.button(2));
    for (Var var : WizardPage003::Mode2Fields)
        column2->addWidget(f.pair(var).cell());
    column2->addWidget(wizardHint(
        QStringLiteral("Label12"),
        QStringLiteral("Geben Sie hier zu einer bekannten Geschwindigkeit die dazugehörige "
                       "Motordrehzahl ein. Überprüfen Sie diese Einstellung mit einem Handtacho "
                       "oder einem anderen geeigneten Instrument."),
        mode2));
    column2->addStretch(1);

    // Equal stretch gives the two mode frames the same width.
    auto* row = new QHBoxLayout(outer);
    row->addWidget(mode1, 1);
    row->addWidget(mode2, 1);
    content()->addWidget(outer);

    // The design state: mode 1 with its typical values.
    modes.button(1)->setChecked(true);
    setDesignValue(f.pair(Var::ParSheaveDiameter), 480, QStringLiteral("480"));
    // The stored value and the shown text differ for the gear ratio (235 shown as "23,5") and the
    // car speed (1000 shown as "100"), so each pair's raw value and its display text are set
    // separately.
    setDesignValue(f.pair(Var::ParGearRatio), 235, QStringLiteral("23,5"));
    setDesignValue(f.pair(Var::ParSuspensionRatio), 1, QStringLiteral("1"));
    setDesignValue(f.pair(Var::ParCalibrationMotorSpeed), 1450, QStringLiteral("1450"));
    setDesignValue(f.pair(Var::ParCalibrationCarSpeed), 1000, QStringLiteral("100"));
    f.setDerived([this] { showMode(); });
    // Called once directly, so the enabled fields match the design state from the start.
    showMode();
    watchEnter();
}

// The fields of the chosen mode are enabled; a mode without an option (0) leaves the choice
// shown as it was.
void Form_Wizzard_003::showMode()
{
    const OptionGroup& modes = families()->options(Mode);
    // The buttons' checked state decides, not the sink value; with neither checked, both field
    // sets are disabled.
    const bool mode1 = modes.button(1)->isChecked();
    const bool mode2 = modes.button(2)->isChecked();
    for (Var var : WizardPage003::Mode1Fields)
        enablePair(families()->pair(var), mode1);
    for (Var var : WizardPage003::Mode2Fields)
        enablePair(families()->pair(var), mode2);
}
