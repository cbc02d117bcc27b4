#pragma once
// The controls of one parameter page, made from its table: a value pair per pair row, a check
// field per check row, an option group per option row, plus the page's display fields. Loading
// sets every control from the sink without running a change handling; afterwards, and after
// every completed edit, the page's derived state (display fields and the page's own hook) is
// recomputed.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "pages/page_table.h"
#include "pages/ui/check_field.h"
#include "pages/ui/display_field.h"
#include "pages/ui/option_group.h"
#include "pages/ui/value_pair.h"

class PageFamilies {
public:
    PageFamilies(const PageTable& table, EditSink& sink, Reporter& reporter, QWidget* page);
    ~PageFamilies();

    const PageTable& table() const { return table_; }
    EditSink& sink() const { return sink_; }

    // By the variable of their row; throws std::logic_error for one the table does not have.
    ValuePair& pair(Var var) const;
    CheckField& check(Var var) const;
    OptionGroup& options(Var var) const;
    const std::vector<ValuePair*>& pairs() const { return pairs_; }
    const std::vector<CheckField*>& checks() const { return checks_; }

    DisplayField& addDisplay(QWidget* widget, DisplayField::Text text,
                             DisplayField::Shown shown = {});
    // A step of the page's own that belongs to its derived state (runs after the display
    // fields).
    void setDerived(std::function<void()> derived) { derived_ = std::move(derived); }

    void load();
    void recomputeDerived();
    // Checks an entry still held in a box; false when one was refused.
    bool applyPendingEntries();

private:
    const PageTable& table_;
    EditSink& sink_;
    std::vector<ValuePair*> pairs_;          // owned by the page (QObject children)
    std::vector<CheckField*> checks_;
    std::vector<OptionGroup*> options_;
    std::vector<std::unique_ptr<DisplayField>> displays_;
    std::function<void()> derived_;
};
