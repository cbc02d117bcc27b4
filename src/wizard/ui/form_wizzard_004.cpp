/*
 * Builds the page that chooses speeds v1 to v3 and holds the shaft distances and signal times, all
 * taken as pairs from the page's table. Clicking a speed tick greys or enables that speed's
 * braking distance, decides whether "weiter" is enabled, and then passes the speed and its new
 * state to the change callback. The module uses that callback to update page 006's rows.
 * showSpeeds runs at construction and after every showWorkingCopy, so the enabled state follows
 * the ticks whatever the pairs' load did.
 */
#include "wizard/ui/form_wizzard_004.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_page_tables.h"

Form_Wizzard_004::Form_Wizzard_004(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_004, flow, parent)
{
    PageFamilies& f = useTable(WizardPage004::table(), sink, reporter);

    QGroupBox* speeds = pageFrame(QStringLiteral("Frame1"),
                                  QStringLiteral("Welche Geschwindigkeiten wollen Sie verwenden ?"), this);
    auto* speedRow = new QHBoxLayout(speeds);
    // Speeds are numbered 1 to 3 and stored at index speed - 1, so speed 1 sits in checks_[0];
    // speedBox and speedUsed depend on this mapping.
    for (int speed = 1; speed <= 3; ++speed) {
        auto* c = new QCheckBox(QStringLiteral("Geschwindigkeit v%1").arg(speed), speeds);
        c->setObjectName(QStringLiteral("Check%1").arg(speed));
        speedRow->addWidget(c);
        checks_[std::size_t(speed - 1)] = c;
        // QCheckBox::clicked fires on user clicks but not on setChecked, so only a click reaches
        // the callback. This page's rows are updated before the callback runs, and the box is
        // already in its new state when page 006 reads it.
        connect(c, &QCheckBox::clicked, this, [this, speed](bool ticked) {
            showSpeeds();
            if (changed_)
                changed_(speed, ticked);
        });
    }

    QGroupBox* shaft = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Wege im Schacht"), this);
    auto* grid = new QGridLayout;
    // Row 0 holds the stopping distance at v0 alone, and row 1 holds the braking distances of v1,
    // v2 and v3 in columns 0 to 2.
    grid->addWidget(f.pair(Var::ParStoppingDistanceV0).cell(), 0, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(f.pair(WizardPage004::BrakingDistances[i]).cell(), 1, i);
    grid->addWidget(f.pair(Var::ParDoorZoneCorrection).cell(), 2, 0);
    grid->addWidget(f.pair(Var::ParDoorReleaseSpeed).cell(), 2, 1);
    grid->addWidget(f.pair(Var::ParStopTolerance).cell(), 2, 2);
    // The empty, stretching fourth column keeps the three pair columns packed to the left.
    grid->setColumnStretch(3, 1);
    auto* shaftColumn = new QVBoxLayout(shaft);
    shaftColumn->addLayout(grid);
    shaftColumn->addWidget(wizardText(
        QStringLiteral("Label1"),
        QStringLiteral("Geben Sie bei den Bremswegen die Distanz vom Verzögerungsschalter "
                       "(Magnet, Schachtfahne) bis Bündig abzüglich des Halteweges ein.  "),
        shaft));
    shaftColumn->addWidget(wizardText(QStringLiteral("Label2"),
                                      QStringLiteral("Bremsweg v1 (v2, v3) = vorhandener Weg - Halteweg."),
                                      shaft));

    QGroupBox* signal = pageFrame(QStringLiteral("Frame3"), QString(), this);
    auto* signalRow = new QHBoxLayout(signal);
    signalRow->addWidget(f.pair(Var::ParSignalDelay).cell());
    signalRow->addWidget(f.pair(Var::ParSignalChangeTime).cell());
    signalRow->addStretch(1);

    content()->addWidget(speeds);
    content()->addWidget(shaft);
    content()->addWidget(signal);
    content()->addStretch(1);

    // The design state: no speed ticked, the braking rows greyed, the boxes as designed.
    setDesignValue(f.pair(Var::ParStopTolerance), 0, QStringLiteral("0"));
    // Unlike the stop tolerance, which starts at 0 and shows "0", these two start at 1 with an
    // empty box.
    setDesignValue(f.pair(Var::ParDoorReleaseSpeed), 1, QString());
    setDesignValue(f.pair(Var::ParSignalChangeTime), 1, QString());
    // No box is ticked yet, so this greys all three braking distances and disables "weiter".
    showSpeeds();
    watchEnter();
}

// speed must be 1, 2 or 3, because it indexes checks_ without a check.
bool Form_Wizzard_004::speedUsed(int speed) const { return speedBox(speed)->isChecked(); }

void Form_Wizzard_004::showWorkingCopy()
{
    // The ticks are not part of the working copy, so the enabling is reapplied after the base has
    // loaded the pairs.
    WizardPage::showWorkingCopy();
    showSpeeds();
}

// Each ticked speed enables its braking distance; "weiter" needs at least one.
void Form_Wizzard_004::showSpeeds()
{
    bool any = false;
    for (int speed = 1; speed <= 3; ++speed) {
        // A greyed pair keeps its value; only entry is blocked.
        enablePair(families()->pair(WizardPage004::BrakingDistances[speed - 1]), speedUsed(speed));
        any = any || speedUsed(speed);
    }
    // For example, ticking v1 and v3 enables rows 1 and 3, greys row 2 and enables "weiter"; with
    // no tick, any stays false and "weiter" is disabled.
    forwardButton()->setEnabled(any);
}
