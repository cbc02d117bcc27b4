/*
 * Builds the speeds page as five captionless row frames inside one outer frame. The first row
 * holds v0 and a display-only deceleration box, the next three rows hold three pairs each from
 * SpeedRows for v1 to v3, and the last row holds vN and vR. The v1 to v3 rows start greyed.
 * showSpeedsUsed enables them through the speedUsed callback, and it is called from
 * showWorkingCopy and by the module whenever page 004's ticks change. The deceleration box is
 * filled from the sink rather than from a pair.
 */
#include "wizard/ui/form_wizzard_006.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/number_format.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_page_tables.h"

namespace {
constexpr Var DecelerationV0 = Var::ParDecelerationV0;
}

Form_Wizzard_006::Form_Wizzard_006(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_006, flow, parent), sink_(sink)
{
    PageFamilies& f = useTable(WizardPage006::table(), sink, reporter);
    decelerationV0_ = shownOnlyBox(QStringLiteral("Text_Verzögerungv0"), this);

    QGroupBox* outer = pageFrame(QStringLiteral("Frame1"),
                                 QStringLiteral("Geschwindigkeiten und Fahrkurven"), this);
    auto* rows = new QVBoxLayout(outer);
    // Five captionless row frames: v0, v1, v2, v3, vN/vR.
    auto rowFrame = [outer, rows](int n) {
        QGroupBox* frame = pageFrame(QStringLiteral("Frame%1").arg(n), QString(), outer);
        rows->addWidget(frame);
        auto* row = new QGridLayout(frame);
        row->setColumnStretch(3, 1);
        return row;
    };
    QGridLayout* v0 = rowFrame(2);
    v0->addWidget(f.pair(Var::ParSpeedV0).cell(), 0, 0, Qt::AlignLeft);
    v0->addWidget(boxCell(decelerationV0_, QStringLiteral("Label3"), QStringLiteral("Verz. v0:"),
                          QStringLiteral("Label4"), QStringLiteral("[cm/s²]"), outer),
                  0, 1, Qt::AlignLeft);
    // Loop index 0 to 2 gives frames Frame3 to Frame5 and SpeedRows[0] to [2], which are v1 to v3.
    for (int speed = 0; speed < 3; ++speed) {
        QGridLayout* row = rowFrame(3 + speed);
        for (int column = 0; column < 3; ++column)
            row->addWidget(f.pair(WizardPage006::SpeedRows[speed][column]).cell(), 0, column,
                           Qt::AlignLeft);
    }
    QGridLayout* vNvR = rowFrame(6);
    vNvR->addWidget(f.pair(Var::ParSpeedVN).cell(), 0, 0, Qt::AlignLeft);
    vNvR->addWidget(f.pair(Var::ParSpeedVR).cell(), 0, 1, Qt::AlignLeft);
    content()->addWidget(outer);
    content()->addStretch(1);

    // The design state: every bar at 0 with its box empty, the rows of v1 to v3 greyed.
    for (ValuePair* pair : f.pairs())
        setDesignValue(*pair, 0, QString());
    // These rows are greyed directly, because the module assigns speedUsed only after this
    // constructor returns.
    for (const auto& row : WizardPage006::SpeedRows)
        for (Var var : row) {
            f.pair(var).bar()->setEnabled(false);
            f.pair(var).box()->setEnabled(false);
        }
    for (ValuePair* pair : families()->pairs())
        fitBarToCaption(*pair);
    watchEnter();
}

void Form_Wizzard_006::showSpeedsUsed()
{
    // Without a callback the rows keep their current state, which is greyed when nothing has
    // changed it since construction.
    if (!speedUsed)
        return;
    // All three pairs of a speed's row follow that speed's tick on page 004.
    for (int speed = 1; speed <= 3; ++speed)
        for (Var var : WizardPage006::SpeedRows[speed - 1])
            enablePair(families()->pair(var), speedUsed(speed));
}

void Form_Wizzard_006::showWorkingCopy()
{
    WizardPage::showWorkingCopy();
    // The copy is scaled by 10 for display; the box is not tied to a pair, so the base load does
    // not touch it.
    decelerationV0_->setText(formatScaled(sink_.value(DecelerationV0), 10));
    // This runs after the base load so the ticks, not the load, decide which rows take entry.
    showSpeedsUsed();
}
