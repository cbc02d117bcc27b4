/*
 * Builds a page's controls from its table: a ValuePair per pair row, a CheckField per check row
 * and an OptionGroup per option row. All of them share one sink, and each is created with the page
 * widget as parent. Display fields are added later and owned here. Every control's edited callback
 * runs recomputeDerived, so the displays and the derived hook refresh after each completed edit.
 * load fills every control first and refreshes once at the end.
 */
#include "pages/ui/page_families.h"

#include <stdexcept>
#include <string>

namespace {
template <typename Family>
Family& byVar(const std::vector<Family*>& families, Var var)
{
    // The search is linear and the first match wins. A variable with no control of that family
    // throws std::logic_error.
    for (Family* f : families)
        if (f->field().var == var)
            return *f;
    throw std::logic_error(std::string("no control for ") + varName(var));
}
}

PageFamilies::PageFamilies(const PageTable& table, EditSink& sink, Reporter& reporter,
                           QWidget* page)
    : table_(table), sink_(sink)
{
    // Every control keeps this lambda, which captures this page-family object.
    const auto edited = [this] { recomputeDerived(); };
    for (const PairRow& row : table.pairs) {
        // pageField throws when the row's variable has no field on the form, so a mismatched table
        // fails at construction.
        auto* p = new ValuePair(row, pageField(table, row.var), sink, reporter, page);
        p->setEdited(edited);
        pairs_.push_back(p);
    }
    for (const CheckRow& row : table.checks) {
        auto* c = new CheckField(row, pageField(table, row.var), sink, page);
        c->setEdited(edited);
        checks_.push_back(c);
    }
    for (const OptionRow& row : table.options) {
        auto* o = new OptionGroup(row, pageField(table, row.var), sink, page);
        o->setEdited(edited);
        options_.push_back(o);
    }
}

PageFamilies::~PageFamilies() = default;

ValuePair& PageFamilies::pair(Var var) const { return byVar(pairs_, var); }
CheckField& PageFamilies::check(Var var) const { return byVar(checks_, var); }
OptionGroup& PageFamilies::options(Var var) const { return byVar(options_, var); }

DisplayField& PageFamilies::addDisplay(QWidget* widget, DisplayField::Text text,
                                       DisplayField::Shown shown)
{
    displays_.push_back(std::make_unique<DisplayField>(widget, std::move(text), std::move(shown)));
    return *displays_.back();
}

void PageFamilies::load()
{
    for (ValuePair* p : pairs_)
        p->load();
    for (CheckField* c : checks_)
        c->load();
    for (OptionGroup* o : options_)
        o->load();
    // The refresh runs once, after every control has loaded, so the displays compute from the
    // whole set.
    recomputeDerived();
}

void PageFamilies::recomputeDerived()
{
    for (const auto& d : displays_)
        d->refresh();
    // The optional derived hook runs after the displays have been refreshed.
    if (derived_)
        derived_();
}

bool PageFamilies::applyPendingEntries()
{
    // Only value pairs hold pending text; check boxes and options store on click. The loop stops
    // at the first refused entry, and the later pairs keep theirs.
    for (ValuePair* p : pairs_)
        if (!p->applyPendingEntry())
            return false;
    return true;
}
