#include "pages_motor/ui/display_mask_box.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/reporting.h"
#include "pages_motor/display_mask.h"
#include "pages/entry_check.h"
#include "pages/ui/entry_watcher.h"
#include "pages/ui/page_families.h"

namespace {
std::uint16_t boxBits(const PageFamilies& families)
{
    std::uint16_t bits = 0;
    for (int n = 0; n < DisplayMask::Bits; ++n)
        if (families.check(DisplayMask::boxVar(n)).box()->isChecked())
            bits |= std::uint16_t(1u << n);
    return bits;
}
}

DisplayMaskBox::DisplayMaskBox(QLineEdit* box, PageFamilies& families, Reporter& reporter)
    : box_(box), families_(families), reporter_(reporter)
{
    watcher_ = new EntryWatcher(box_, [this] { return takeEntry(); });
}

void DisplayMaskBox::showBoxes() { box_->setText(DisplayMask::displayText(boxBits(families_))); }

bool DisplayMaskBox::applyPending() { return watcher_->applyPending(); }

bool DisplayMaskBox::takeEntry()
{
    const std::optional<std::uint16_t> bits = DisplayMask::bitsFromEntry(box_->text());
    if (!bits) {
        reporter_.show(rangeMessageText(RangeMessage::Standard), rangeMessageTitle(),
                       MsgButtons::Ok, MsgIcon::Warning);
        showBoxes();
        return false;
    }
    // Each box that changes is edited as a click would; the page then shows the new number.
    // When no box changes, the typed text stays as it is.
    for (int n = 0; n < DisplayMask::Bits; ++n)
        families_.check(DisplayMask::boxVar(n)).setTicked((*bits >> n) & 1u);
    return true;
}
