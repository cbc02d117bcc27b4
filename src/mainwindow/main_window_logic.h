#pragma once
// The main window's own commands on its logical state: the page-open protocol, page switch and
// close, accept, discard, pause, reset, exit, help and about, the tool windows, the language
// menu and the printer dialog. They go into the one command table; the other subsystems add
// theirs.
#include <QString>
#include <algorithm>
#include <vector>

#include "common/app_context.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "mainwindow/frame_services.h"
#include "pages/pending_edits.h"

class CommandTable;

class MainWindowLogic {
public:
    MainWindowLogic(AppContext& ctx, FrameModel& model, FrameServices& services);

    void addCommands(CommandTable& commands);
    // Pages whose boxes may hold an entry when a page-bar command runs.
    void addPendingEdits(PendingEdits& edits) { pendingEdits_.push_back(&edits); }
    bool appliesPendingEdits(const PendingEdits& edits) const
    {
        return std::find(pendingEdits_.begin(), pendingEdits_.end(), &edits) != pendingEdits_.end();
    }

    // The close box, Alt+F4 or the system menu of the main window.
    void closeMainWindow() { exitProgram(); }

    // Single commands (the command table gates them).
    void pageOpen(const QString& form, Ctl ownButton);
    void pageSwitch(Ctl button);
    void pageClose();
    void accept();
    void discard();
    // The pause button, as it shows at the press: ">" resumes the polling, "I I" pauses it. The
    // button answers at once; what it does runs now or, while commands wait, in its turn.
    CommandTable::Action pressPause();
    void pause(bool pausing);
    void reset();
    // Runs once: a second exit (the application closing its windows on the way out) does nothing.
    void exitProgram();
    bool exiting() const { return exiting_; }

private:
    // Applies entries still held in page boxes; false when one was refused.
    bool applyPendingEdits();
    void enablePageButtons(bool on);
    void hideFirstOpenPage(bool forReset);
    void showToolWindow(const QString& form, bool hideStatusDisplay);
    void openModemSettings();
    void setLanguage(std::uint8_t code);
    void setPauseCaption(bool paused);

    AppContext& ctx_;
    ProgramState& st_;
    FrameModel& model_;
    FrameServices& services_;
    std::vector<PendingEdits*> pendingEdits_;
    bool exiting_ = false;
};
