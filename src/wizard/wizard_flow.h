#pragma once
// The commissioning wizard's run: the entry from the main window's wizard button, the steps
// between the pages, the cancel on any page and the finish on the last one.
//
// The entry is refused, with a message and no other change, while the converter is offline and
// while no parameter set has been accepted; otherwise it pauses cyclic polling, disables the
// wizard button, shows the pause button paused, loads the working copy and shows page 001 in
// place of the status display. A step to the next or previous page first applies an entry still
// held in a box of the page and stops when it is refused. The cancel leaves the parameter model
// as it was. The finish commits the working copy all at once or not at all; only after it
// succeeded does it raise the write of the set and leave the wizard, and the parameter pages
// then show the committed values. Cancel and finish give polling and the pause button back.
#include <QString>

#include "common/client_slot.h"
#include "common/frame_names.h"
#include "wizard/wizard_save_page.h"
#include "wizard/working_copy.h"

struct AppContext;
class FrameModel;
class ParameterFiles;
class ParameterSet;

// What the run needs of the wizard pages (the pages that exist; a page made later shows the
// working copy when it is made).
class WizardPagesView {
public:
    virtual ~WizardPagesView() = default;
    // Every page shows the working copy, without running a change handling, with the state
    // derived from it.
    virtual void showWorkingCopy() {}
    // What each entry resets on the pages: the two wiring confirmations of page 002.
    virtual void resetForEntry() {}
    // Applies an entry still held in a box of the page; false when it was refused.
    virtual bool applyPendingEntry(const QString& /*page*/) { return true; }
    // Forgets an entry still held in a box of the page (the page is being cancelled).
    virtual void dropPendingEntry(const QString& /*page*/) {}
    // Whether the page can be shown (a step never leads to a page the program does not have).
    virtual bool hasPage(const QString& /*page*/) const { return true; }
};

// Its client slot: the wizard pages.
class WizardFlow : public ClientSlots {
public:
    WizardFlow(AppContext& ctx, FrameModel& frame, ParameterSet& params, ParameterFiles& files);

    void setPages(WizardPagesView& pages) { pages_ = &pages; }

    WizardCopies& copies() { return copies_; }
    const WizardCopies& copies() const { return copies_; }
    WizardSavePage& savePage() { return savePage_; }
    // Between an entry and its cancel or finish.
    bool running() const { return running_; }

    // The wizard button (Command_Wizard).
    void start();
    // "Abbrechen" on `page`.
    void cancel(const QString& page);
    // "weiter" and "zurück" on `page`; false when the step did not happen.
    bool forward(const QString& page);
    bool back(const QString& page);
    // "Fertigstellen" on the last page; false when nothing was committed.
    bool finish(const QString& page);

private:
    bool step(const QString& page, std::optional<FormId> target);
    void leave(const QString& page);

    AppContext& ctx_;
    FrameModel& frame_;
    ParameterSet& params_;
    Required<WizardPagesView> pages_{this, "pages"};
    WizardCopies copies_;
    WizardSavePage savePage_;
    bool running_ = false;
};
