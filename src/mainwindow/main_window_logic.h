#pragma once
// The main window's commands on its logical state: gating, the page-open protocol, page
// switch and close, accept, discard, pause, reset, exit, and the view-changing commands that
// open other windows.
#include <QString>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "mainwindow/frame_services.h"

class MainWindowLogic {
public:
    MainWindowLogic(AppContext& ctx, FrameModel& model, FrameServices& services);

    // Runs the command when its gating holds and its control is visible and enabled.
    // Returns whether it acted.
    bool trigger(const QString& command);
    // The close box, Alt+F4 or the system menu of the main window.
    void closeMainWindow() { exitProgram(); }

    // Single commands (no gating; trigger() checks it).
    void pageOpen(const QString& form, const QString& ownButton);
    void pageSwitch(const QString& button);
    void pageClose();
    void accept();
    void discard();
    void pause();
    void reset();
    void exitProgram();
    // Command13: leaves the event-log view (also from its window's title bar).
    void closeEventLog();

private:
    void enablePageButtons(bool on);
    void hideFirstOpenPage(bool forReset);
    void openEventLog(const QString& from);
    void showToolWindow(const QString& form, bool hideStatusDisplay);
    void openTerminal(const QString& form, bool clearMonitor);
    void setLanguage(std::uint8_t code);
    void startWizard();
    void setPauseCaption(bool paused);

    AppContext& ctx_;
    ProgramState& st_;
    FrameModel& model_;
    FrameServices& services_;
};
