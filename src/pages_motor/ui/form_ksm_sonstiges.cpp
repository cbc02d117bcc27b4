/*
 * Builds the miscellaneous service window: the display mask frame with its number box and bit
 * boxes, then Frame4's drive settings and Frame3's special parameters from the page table. A
 * DisplayMaskBox drives the number box, and each derived recompute of the families redraws the
 * number from the boxes.
 */
#include "pages_motor/ui/form_ksm_sonstiges.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/ui/twips_widget.h"
#include "pages_motor/display_mask.h"
#include "pages_motor/service_page_tables.h"
#include "pages/ui/page_widgets.h"

Form_KSM_Sonstiges::Form_KSM_Sonstiges(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(MiscServicePage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(MiscServicePage::Caption), 9450, 5520);
    build();
    // Created after build because maskBox_ only exists from then on.
    mask_ = std::make_unique<DisplayMaskBox>(maskBox_, families(), reporter);
    families().setDerived([this] { mask_->showBoxes(); });
    // The boxes start clear: the mask shows 0.
    mask_->showBoxes();
}

Form_KSM_Sonstiges::~Form_KSM_Sonstiges() = default;

bool Form_KSM_Sonstiges::applyPendingEdits()
{
    // The && short-circuits. The mask's pending entry is taken only when the pairs' pending edits
    // succeeded, and the result is false when either fails.
    return PageForm::applyPendingEdits() && mask_->applyPending();
}

void Form_KSM_Sonstiges::build()
{
    PageFamilies& f = families();

    // Frame1: the number box, then Check_15 at the left to Check_0 at the right, each under
    // its bit number.
    QGroupBox* maskFrame = pageFrame(QStringLiteral("Frame1"),
                                     QString::fromUtf8(MiscServicePage::MaskFrameCaption), this);
    maskBox_ = pageTextBox(QStringLiteral("Text_BitmaskDisplay"), maskFrame);
    maskBox_->setFixedWidth(twipsX(maskBox_, 1095));
    auto* maskGrid = new QGridLayout(maskFrame);
    maskGrid->setHorizontalSpacing(0);
    maskGrid->setVerticalSpacing(0);
    auto* bitWord = new QLabel(QStringLiteral("Bit ..."), maskFrame);
    maskGrid->addWidget(bitWord, 0, 0, Qt::AlignRight);
    maskGrid->addWidget(maskBox_, 1, 0);
    maskGrid->setColumnMinimumWidth(1, twipsX(maskFrame, 240));
    for (int bit = DisplayMask::Bits - 1; bit >= 0; --bit) {
        // For example, with 16 bits, bit 15 goes to column 2 and bit 0 to column 17, so the
        // highest bit stands next to the number box. Column 1 is an empty 240-twip gap.
        const int column = 2 + (DisplayMask::Bits - 1 - bit);
        auto* number = new QLabel(QString::number(bit), maskFrame);
        number->setAlignment(Qt::AlignCenter);
        QCheckBox* box = f.check(DisplayMask::boxVar(bit)).box();
        maskGrid->setColumnMinimumWidth(column, twipsX(box, 360));
        maskGrid->addWidget(number, 0, column, Qt::AlignHCenter);
        maskGrid->addWidget(box, 1, column, Qt::AlignHCenter);
    }
    // The column after the last bit takes the spare width, keeping the mask left-aligned.
    maskGrid->setColumnStretch(2 + DisplayMask::Bits, 1);

    // Frame4 and Frame3 in three columns, filled column by column.
    auto columns = [&](QGroupBox* frame, int first, std::initializer_list<int> perColumn) {
        auto* grid = new QGridLayout(frame);
        grid->setVerticalSpacing(twipsY(frame, 60));
        // i runs on across columns, so each pair is placed once, in table order. first is 0 for
        // Frame4 and DriveSettingPairs for Frame3.
        int i = first;
        int column = 0;
        for (int count : perColumn) {
            for (int r = 0; r < count; ++r)
                grid->addWidget(f.pairs()[std::size_t(i++)]->cell(), r, column, Qt::AlignLeft);
            ++column;
        }
        grid->setColumnStretch(column, 1);
        return grid;
    };
    QGroupBox* drive = pageFrame(QStringLiteral("Frame4"), QString(), this);
    // 3 + 3 + 2 = 8 pairs, the drive settings.
    columns(drive, 0, {3, 3, 2});
    QGroupBox* special = pageFrame(QStringLiteral("Frame3"), QString(), this);
    // 3 + 3 + 1 = 7 special parameters, so the third column holds SF7 alone in row 0 and leaves
    // the rows below it free.
    QGridLayout* specialGrid = columns(special, MiscServicePage::DriveSettingPairs, {3, 3, 1});
    buildUnusedSF8(special, specialGrid);

    f.pair(Var::ParSpecialSF6).box()->setToolTip(QStringLiteral(" cos(phi) - Korrektur "));
    f.pair(Var::ParSpecialSF7).box()->setToolTip(QStringLiteral(
        " ADSP - Übertragungsrate [ms]  (100-40i, 50-40i, 25-40i, 10-40i, 5-20i, 2-12i, 1-3i) "));

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(twipsY(this, 60));
    outer->addWidget(maskFrame);
    outer->addWidget(drive);
    outer->addWidget(special);
    outer->addStretch(1);
}

// An eighth special parameter sits in the frame, invisible and bound to nothing: it has no
// place in the converter's set.
void Form_KSM_Sonstiges::buildUnusedSF8(QWidget* frame, QGridLayout* grid)
{
    auto* cell = new QWidget(frame);
    auto* caption = new QLabel(QStringLiteral("SF8 (F57)"), cell);
    caption->setObjectName(QStringLiteral("Label23"));
    QLabel* unit = unitLabel(QStringLiteral("Label24"), QStringLiteral("[digit]"), cell);
    auto* bar = new QScrollBar(Qt::Horizontal, cell);
    bar->setObjectName(QStringLiteral("HScroll_SF8"));
    // The range covers the non-negative values of a signed 16-bit number.
    bar->setRange(0, 32767);
    QLineEdit* box = pageTextBox(QStringLiteral("Text_SF8"), cell);
    auto* l = new QGridLayout(cell);
    l->addWidget(caption, 0, 0);
    l->addWidget(unit, 0, 1);
    l->addWidget(bar, 1, 0);
    l->addWidget(box, 1, 1);
    // Row 1 of column 2, under SF7, in the place the seven special parameters leave free.
    grid->addWidget(cell, 1, 2);
    cell->hide();
}
