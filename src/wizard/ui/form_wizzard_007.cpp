/*
 * Builds the speed controller page: a tick box spanning the top of a grid with seven pairs below
 * it. When ticked, the bars and boxes of ControllerFields are greyed, and a user click that ticks
 * it also calls runPresets. The module sets runPresets to compute presets into the working copies
 * from page 005's slip and then call showControllerValues to reload the pairs. showWorkingCopy
 * reapplies the greying after the base load.
 */
#include "wizard/ui/form_wizzard_007.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_page_tables.h"

Form_Wizzard_007::Form_Wizzard_007(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_007, flow, parent)
{
    PageFamilies& f = useTable(WizardPage007::table(), sink, reporter);

    QGroupBox* frame = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Drehzahlregler"), this);
    check_ = new QCheckBox(QStringLiteral("automatische Voreinstellung"), frame);
    check_->setObjectName(QStringLiteral("Check1"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(twipsY(frame, 120));
    // The tick spans the three pair columns.
    grid->addWidget(check_, 0, 0, 1, 3);
    // Kp, Ki, Kd and the i-limit on the left; K-Ruck and friction in the middle; the flux boost
    // on the right.
    const Var left[] = {Var::ParSpeedCtrlKp, Var::ParSpeedCtrlKi, Var::ParSpeedCtrlKd,
                        Var::ParSpeedCtrlILimit};
    for (int r = 0; r < 4; ++r)
        grid->addWidget(f.pair(left[r]).cell(), 1 + r, 0, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParSpeedCtrlJerk).cell(), 1, 1, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParSpeedCtrlFriction).cell(), 2, 1, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParFluxBoostF0).cell(), 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    content()->addWidget(frame, 1);

    // clicked fires only on user action, so the setChecked below does not run the presets during
    // construction; unticking only releases the fields.
    connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
        enableByCheck();
        if (ticked && runPresets)
            runPresets();
    });

    // The design state: ticked, the pairs greyed at their design values.
    for (ValuePair* pair : f.pairs())
        setDesignValue(*pair, 99, QString());
    // Ki starts at 999, while every other pair starts at 99.
    setDesignValue(f.pair(Var::ParSpeedCtrlKi), 999, QString());
    check_->setChecked(true);
    // The box is ticked at design, so the controller fields start greyed.
    enableByCheck();
    for (ValuePair* pair : families()->pairs())
        fitBarToCaption(*pair);
    watchEnter();
}

bool Form_Wizzard_007::automaticPresets() const { return check_->isChecked(); }

void Form_Wizzard_007::enableByCheck()
{
    // Only the fields listed in ControllerFields are switched.
    const bool byHand = !check_->isChecked();
    // Bars and boxes only; the captions stay as they are.
    for (Var var : WizardPage007::ControllerFields) {
        families()->pair(var).bar()->setEnabled(byHand);
        families()->pair(var).box()->setEnabled(byHand);
    }
}

void Form_Wizzard_007::showControllerValues()
{
    // Each controller pair reloads from its copy so values written by the presets become visible.
    for (Var var : WizardPage007::ControllerFields)
        families()->pair(var).load();
}

void Form_Wizzard_007::showWorkingCopy()
{
    WizardPage::showWorkingCopy();
    // This is reapplied after the base load so the tick, not the load, decides which fields take
    // entry.
    enableByCheck();
}
