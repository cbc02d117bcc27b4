#pragma once
// A parameter page: a window made of the families of its table. The page's module loads it after
// every decode and asks it to apply an entry still held in a box before a page-bar command acts.
#include <QWidget>

#include "pages/ui/page_families.h"

class PageForm : public QWidget {
public:
    PageForm(const PageTable& table, EditSink& sink, Reporter& reporter,
             QWidget* parent = nullptr);

    PageFamilies& families() { return families_; }

    // Shows the values of the sink (no change handling runs) and the state derived from them.
    virtual void load() { families_.load(); }
    // Applies an entry still in one of the page's boxes; false when it was refused.
    virtual bool applyPendingEdits() { return families_.applyPendingEntries(); }

private:
    PageFamilies families_;
};
