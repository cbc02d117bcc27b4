/*
 * Builds one scroll bar, its text box, a unit label and, depending on the row's layout, a caption
 * label inside a grid in one cell widget. The bar's value drives everything else. Each
 * valueChanged writes the box text and stores the converted value in the sink. An edit that is not
 * a drag in progress is then settled and the page's hook runs. Typed entries reach the bar only
 * through checkBox, which the EntryWatcher calls. load sets both controls with the bar's signals
 * blocked, so loading stores and settles nothing.
 */
#include "pages/ui/value_pair.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/reporting.h"
#include "common/ui/twips_widget.h"
#include "pages/edit_sink.h"
#include "pages/entry_check.h"
#include "pages/ui/entry_watcher.h"
#include "pages/ui/page_widgets.h"

ValuePair::ValuePair(const PairRow& row, const FieldSpec& field, EditSink& sink,
                     Reporter& reporter, QWidget* parent)
    : QObject(parent), row_(row), field_(field), kind_(scaleKindOf(field)), sink_(sink),
      reporter_(reporter)
{
    build(parent);
    // valueChanged fires for every step of a drag as well. sliderReleased is what completes an
    // edit that was made by dragging.
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) { onValueChanged(v); });
    connect(bar_, &QScrollBar::sliderReleased, this, [this] { finishEdit(); });
    // A display-only row gets no watcher, so its applyPendingEntry always reports success.
    if (row_.check == CheckPolicy::DisplayOnly)
        box_->setReadOnly(true);
    else
        watcher_ = new EntryWatcher(box_, [this] { return checkBox(); });
}

void ValuePair::build(QWidget* parent)
{
    cell_ = new QWidget(parent);
    bar_ = new QScrollBar(Qt::Horizontal, cell_);
    bar_->setObjectName(QString::fromUtf8(field_.bar));
    bar_->setRange(field_.min, field_.max);
    // Until load runs, the bar sits at the field's minimum.
    bar_->setValue(field_.min);
    bar_->setSingleStep(row_.smallChange);
    bar_->setPageStep(row_.largeChange);
    // Clicking the bar leaves the box beside it, so an entry there is checked first.
    bar_->setFocusPolicy(Qt::StrongFocus);
    // The bar is 855 twips wide when the unit label stands beside the box and 975 twips wide when
    // the labels sit above.
    bar_->setFixedWidth(twipsX(bar_, row_.layout == PairLayout::UnitBesideBox ? 855 : 975));
    box_ = pageTextBox(QString::fromUtf8(field_.text), cell_);
    unit_ = ::unitLabel(QString::fromUtf8(row_.unitLabel), QString::fromUtf8(row_.unit), cell_);

    auto* grid = new QGridLayout(cell_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(twipsX(cell_, 105));
    grid->setVerticalSpacing(twipsY(cell_, 30));
    // UnitBesideBox puts bar, box and unit in one row. The other layout puts the caption over the
    // bar and the unit over the box.
    if (row_.layout == PairLayout::UnitBesideBox) {
        grid->addWidget(bar_, 0, 0);
        grid->addWidget(box_, 0, 1);
        grid->addWidget(unit_, 0, 2);
    } else {
        caption_ = new QLabel(QString::fromUtf8(row_.caption), cell_);
        caption_->setObjectName(QString::fromUtf8(row_.captionLabel));
        grid->addWidget(caption_, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(unit_, 0, 1, Qt::AlignBottom);
        grid->addWidget(bar_, 1, 0, Qt::AlignLeft);
        grid->addWidget(box_, 1, 1);
    }
}

void ValuePair::load()
{
    const std::int64_t v = sink_.value(field_.var);
    {
        // Without the blocker, setting the bar would run onValueChanged, which would store the
        // loaded value back into the sink and settle it.
        const QSignalBlocker block(bar_);
        bar_->setValue(barPosition(field_, v));
    }
    // The box text comes from the stored value itself, not from the bar position, so both controls
    // reflect the same variable.
    box_->setText(displayText(field_, v));
}

void ValuePair::onValueChanged(int v)
{
    box_->setText(shownText(kind_, v));
    // The sink receives the value converted by storedValue, while the box shows shownText for the
    // same bar value.
    sink_.store(field_.var, storedValue(kind_, v));
    // While the thumb is dragged the box and the variable follow it; the edit is complete when
    // the thumb is released.
    if (!bar_->isSliderDown())
        finishEdit();
}

void ValuePair::finishEdit()
{
    sink_.settle(field_.var);
    if (edited_)
        edited_();
}

bool ValuePair::checkBox()
{
    // The entry is checked against the bar's range, which build set from the field's minimum and
    // maximum.
    const std::optional<int> v = checkEntry(box_->text(), kind_, bar_->minimum(), bar_->maximum());
    if (!v) {
        reporter_.show(rangeMessageText(row_.message), rangeMessageTitle(), MsgButtons::Ok,
                       MsgIcon::Warning);
        // A refused entry keeps the value the field had.
        box_->setText(displayText(field_, sink_.value(field_.var)));
        return false;
    }
    // If the entry matches the bar's current value, nothing is set, so nothing is stored or
    // settled.
    if (*v != bar_->value())
        bar_->setValue(*v);   // runs the change handling
    return true;
}

void ValuePair::setEnabled(bool on)
{
    bar_->setEnabled(on);
    box_->setEnabled(on);
}

void ValuePair::setWidths(int barTwips, int boxTwips)
{
    bar_->setFixedWidth(twipsX(bar_, barTwips));
    box_->setFixedWidth(twipsX(box_, boxTwips));
    unit_->setFixedWidth(twipsX(unit_, boxTwips));
}

void ValuePair::letCaptionReachOverBox()
{
    if (!caption_)
        return;
    // The cast relies on build having installed a QGridLayout as the cell's layout.
    auto* grid = static_cast<QGridLayout*>(cell_->layout());
    grid->removeWidget(caption_);
    // Ignored: the caption does not widen the bar's column; aligned, it keeps its own width.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The caption now spans both columns of the first row, so it may run across the unit label's
    // cell.
    grid->addWidget(caption_, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    unit_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // raise puts the unit label above the caption where the two overlap in the shared row.
    unit_->raise();
}

bool ValuePair::applyPendingEntry() { return watcher_ ? watcher_->applyPending() : true; }
