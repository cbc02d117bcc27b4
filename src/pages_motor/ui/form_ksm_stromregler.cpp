#include "pages_motor/ui/form_ksm_stromregler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "pages_motor/service_page_tables.h"
#include "pages/ui/page_widgets.h"

Form_KSM_Stromregler::Form_KSM_Stromregler(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(CurrentControllerPage::table(), sink, reporter, parent)
{
    // The window the layout gives this page is as tall as the other pages' (its design form is
    // lower); the page fills it with its frame at the top, as they do.
    setUpPageWindow(this, QString::fromUtf8(CurrentControllerPage::Caption), 9450, 5640);
    QGroupBox* frame = pageFrame(QStringLiteral("Frame1"),
                                 QString::fromUtf8(CurrentControllerPage::FrameCaption), this);
    // Id in the first row, Iq in the second (Kp left, Ki right), the limit alone in the third.
    auto* grid = new QGridLayout(frame);
    const auto& pairs = families().pairs();
    for (std::size_t i = 0; i < pairs.size(); ++i)
        grid->addWidget(pairs[i]->cell(), int(i / 2), int(i % 2), Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addStretch(1);
}
