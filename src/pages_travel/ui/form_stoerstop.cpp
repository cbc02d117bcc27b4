/*
 * Builds the fault-stop page: a fixed-size frame holding one column of the check boxes the page
 * table supplies, in the order families() lists them, pinned to the window's top left.
 */
#include "pages_travel/ui/form_stoerstop.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/ui/twips_widget.h"
#include "pages_travel/fault_stop_page_table.h"
#include "pages/ui/page_widgets.h"

Form_Störstop::Form_Störstop(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(FaultStopPage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(FaultStopPage::Caption), 9450, 5640);
    QGroupBox* frame = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Störstop"), this);
    frame->setFixedSize(twipsSize(frame, 3495, 3495));
    auto* column = new QVBoxLayout(frame);
    for (CheckField* c : families().checks())
        column->addWidget(c->box());
    // The stretch keeps the boxes packed at the top of the frame.
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);
}
