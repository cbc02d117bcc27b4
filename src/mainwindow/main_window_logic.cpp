/*
 * Maps main-window commands to handlers that show and hide forms, enable buttons, raise link
 * requests and switch polling through the frame model, the frame services and the shared program
 * state. Parameter pages open only from the status display and switch among themselves. Closing a
 * page returns to the status display unless calibration was open. Switching, closing, accepting
 * and discarding all first require every registered PendingEdits to apply, and they stop
 * otherwise. Opening a page or the modem settings stops polling, and closing back to the status
 * display resumes it.
 */
#include "mainwindow/main_window_logic.h"

#include <utility>

#include "common/command_table.h"
#include "common/frame_names.h"
#include "common/language.h"
#include "common/pause_button.h"
#include "parameters/change_tracker.h"

MainWindowLogic::MainWindowLogic(AppContext& ctx, FrameModel& model, FrameServices& services)
    : ctx_(ctx), st_(ctx.state), model_(model), services_(services)
{
}

void MainWindowLogic::addCommands(CommandTable& commands)
{
    auto add = [&commands](Ctl command, CommandTable::Action action) {
        commands.add(command, std::move(action));
    };
    // All three controls lead to exitProgram, whose guard makes a second exit a no-op.
    for (Ctl exit : {Ctl::Command_EXIT, Ctl::Command15, Ctl::Menü_Datei_Beenden})
        add(exit, [this] { exitProgram(); });
    add(Ctl::Command4, [this] { pageOpen(FormName::Anlagenparameter, Ctl::Command_AP); });
    // form and button are copied into the lambdas so the actions do not refer to the loop
    // variable. A page's menu item opens it with its own button disabled, and the button itself
    // switches to it.
    for (const ParameterPage& page : parameterPages()) {
        const QString form = page.form;
        const Ctl button = page.button;
        if (page.menuItem)
            add(*page.menuItem, [this, form, button] { pageOpen(form, button); });
        add(button, [this, button] { pageSwitch(button); });
    }
    add(Ctl::Command_Schließen, [this] { pageClose(); });
    add(Ctl::Command_Übernehmen, [this] { accept(); });
    add(Ctl::Command_Esc, [this] { discard(); });
    add(Ctl::Text_Option1, [this] { discard(); });   // double click
    // A press action: pressPause changes the caption at press time, and the returned action
    // carries out the pause.
    commands.addPress(Ctl::Command_Pause, [this] { return pressPause(); });
    add(Ctl::Command_Reset, [this] { reset(); });
    add(Ctl::Menü_Hilfe, [this] { model_.setShown(FormName::Hilfe, true); });
    add(Ctl::Menü_Info, [this] { model_.setShown(FormName::Programminfo, true); });
    // Unlike the menu entry below, this button also hides the status display and stops polling.
    add(Ctl::Command7, [this] {
        showToolWindow(FormName::Schnittstelle, true);
        st_.sw.setPollingActive(false);
    });
    add(Ctl::Menü_Optionen_Schnittstellewählen,
        [this] { showToolWindow(FormName::Schnittstelle, false); });
    add(Ctl::Menü_Initialisierung, [this] { openModemSettings(); });
    add(Ctl::Menü_KSM_Seriennummer, [this] { showToolWindow(FormName::Seriennummer, true); });
    add(Ctl::Menü_V25_Status, [this] { showToolWindow(FormName::V25_Status, true); });
    add(Ctl::Menü_KSM_Debug_Parameterliste,
        [this] { showToolWindow(FormName::Parameterübersicht, true); });
    add(Ctl::Menü_Fahrtaufzeichnung,
        [this] { showToolWindow(FormName::Fahrtaufzeichnung_Einstellungen, true); });
    add(Ctl::Menü_Datei_Drucker_einrichten, [this] { model_.setShown(FormName::Drucker, true); });
    add(Ctl::Menü_Parameter_Sprache_Deutsch, [this] { setLanguage(0); });
    add(Ctl::Menü_Parameter_Sprache_Englisch, [this] { setLanguage(1); });
}

void MainWindowLogic::openModemSettings()
{
    model_.setEnabled(Ctl::Command4, false);
    enablePageButtons(false);
    model_.setShown(FormName::Statusanzeige, false);
    model_.setVisible(Ctl::ButtonBar2, true);
    model_.setShown(FormName::Modemeinstellungen, true);
    st_.sw.setPollingActive(false);
}

bool MainWindowLogic::applyPendingEdits()
{
    // Stops at the first set that fails, and later sets are not tried; with no registered sets the
    // result is true.
    for (PendingEdits* edits : pendingEdits_)
        if (!edits->applyPendingEdits())
            return false;
    return true;
}

void MainWindowLogic::enablePageButtons(bool on)
{
    for (const ParameterPage& p : parameterPages())
        model_.setEnabled(p.button, on);
}

void MainWindowLogic::pageOpen(const QString& form, Ctl ownButton)
{
    // Only allowed from the status-display view; otherwise the command does nothing.
    if (!model_.statusDisplayShown())
        return;
    model_.setEnabled(Ctl::Command4, false);
    model_.setEnabled(Ctl::Menü_Parameter, false);
    model_.setShown(FormName::Statusanzeige, false);
    model_.setVisible(Ctl::ButtonBar2, true);
    model_.setShown(form, true);
    enablePageButtons(true);
    model_.setEnabled(ownButton, false);
    st_.sw.setPollingActive(false);
    // Parameters are read only once; later openings reuse the loaded set.
    if (!st_.sw.ParamsLoaded)
        st_.req.raise(Request::ReadParams);
}

void MainWindowLogic::pageSwitch(Ctl button)
{
    const ParameterPage* pressed = pageByButton(button);
    // An unknown button or a failing edit leaves the current page and buttons unchanged.
    if (!pressed || !applyPendingEdits())
        return;
    enablePageButtons(true);
    model_.setEnabled(button, false);
    const QString target = pressed->form;
    const bool motorPage = target == FormName::Motorparameter;
    model_.setShown(target, true);
    for (FormId page : pageSwitchHideOrder()) {
        const QString& name = page.name();
        // The motor page keeps Statorwiderstand shown beside it.
        if (name == target || (motorPage && name == FormName::Statorwiderstand))
            continue;
        model_.setShown(name, false);
    }
}

// Hides only the first shown form in pageCloseOrder; the motor page takes Statorwiderstand with
// it.
void MainWindowLogic::hideFirstOpenPage(bool forReset)
{
    for (FormId page : pageCloseOrder()) {
        const QString& name = page.name();
        if (!model_.isShown(name))
            continue;
        model_.setShown(name, false);
        if (name == FormName::Motorparameter)
            model_.setShown(FormName::Statorwiderstand, false);
        if (name == FormName::Streckeneichung && !forReset) {
            // Back to the installation page; the page view stays.
            model_.setShown(FormName::Anlagenparameter, true);
            enablePageButtons(true);
            model_.setEnabled(Ctl::Command_AP, false);
        }
        return;
    }
}

void MainWindowLogic::pageClose()
{
    if (!applyPendingEdits())
        return;
    // Worked out before hideFirstOpenPage, because hiding changes what isShown reports. After
    // calibration the page view stays, so polling and the status display are not restored.
    const bool calibration = [&] {
        for (FormId page : pageCloseOrder()) {
            if (model_.isShown(page))
                return page == FormName::Streckeneichung;
        }
        return false;
    }();
    hideFirstOpenPage(false);
    if (calibration)
        return;
    model_.setEnabled(Ctl::Command4, true);
    model_.setEnabled(Ctl::Menü_Parameter, true);
    model_.setVisible(Ctl::ButtonBar2, false);
    model_.setShown(FormName::Statusanzeige, true);
    st_.sw.setPollingActive(true);
}

void MainWindowLogic::accept()
{
    // WriteParams is raised only when every edit applied.
    if (applyPendingEdits())
        st_.req.raise(Request::WriteParams);
}

void MainWindowLogic::discard()
{
    if (!applyPendingEdits())
        return;
    // Restores the parameters, reads them again from the link, stops the blink and turns the
    // option field green again.
    services_.Parameter_wiederherstellen();
    st_.req.raise(Request::ReadParams);
    services_.stopParameterBlink();
    model_.setBackground(Fld::Text_Option1, st_.colours.green);
}

void MainWindowLogic::setPauseCaption(bool paused)
{
    showPauseButton(model_, paused, st_.sw.LanguageCode);
}

CommandTable::Action MainWindowLogic::pressPause()
{
    // The choice is made once here, so the caption set now and the action run later agree.
    const bool pausing = !pausePressResumes(model_);
    setPauseCaption(pausing);
    return [this, pausing] { pause(pausing); };
}

void MainWindowLogic::pause(bool pausing)
{
    if (pausing) {
        st_.sw.pauseByButton();
        services_.setWatchdogEnabled(false);
        // Reconnecting is switched only while offline, off on pause and on again on resume.
        if (!st_.sw.Online)
            services_.setReconnectEnabled(false);
        setPauseCaption(true);
    } else {
        st_.sw.resumeByButton();
        setPauseCaption(false);
        services_.setWatchdogEnabled(true);
        if (!st_.sw.Online)
            services_.setReconnectEnabled(true);
    }
    // Nothing is polled while paused, so no trip's end is seen: the message line says so for
    // as long as the pause lasts (the polling loop keeps the note as the pause stands).
    services_.setStandingNote(StandingNote::Pause, pauseNote(st_));
}

void MainWindowLogic::reset()
{
    model_.setEnabled(Ctl::Command4, true);
    model_.setEnabled(Ctl::Menü_Parameter, true);
    model_.setVisible(Ctl::ButtonBar2, false);
    hideFirstOpenPage(true);
    model_.setShown(FormName::Statusanzeige, true);
    services_.Programmstart_0();
}

void MainWindowLogic::exitProgram()
{
    // exiting_ is never cleared, so everything below runs at most once.
    if (exiting_)
        return;   // the program is already ending
    exiting_ = true;
    if (st_.sw.ServiceMode == 0) {
        // Any std::exception from the port is swallowed so that endProgram still runs.
        try {
            services_.portOutput(QByteArrayLiteral("+++ATH\r"));
        } catch (const std::exception&) {
            // The program ends all the same.
        }
    }
    st_.sw.ModemCallAnswered = 0;
    services_.endProgram();
}

void MainWindowLogic::showToolWindow(const QString& form, bool hideStatusDisplay)
{
    if (hideStatusDisplay)
        model_.setShown(FormName::Statusanzeige, false);
    model_.setShown(form, true);
}

void MainWindowLogic::setLanguage(std::uint8_t code)
{
    // Exactly one menu entry is checked for codes 0 and 1.
    model_.setChecked(Ctl::Menü_Parameter_Sprache_Deutsch, code == 0);
    model_.setChecked(Ctl::Menü_Parameter_Sprache_Englisch, code == 1);
    services_.startParameterBlink();
    st_.sw.LanguageCode = code;
    // Written to the settings bytes before the settings file is written, so the file carries the
    // new code.
    st_.SettingsBytes[9] = code;
    services_.Initialisierungsdatei_schreiben();
    services_.applyLanguage(code);
    // Marks the whole set as changed. If parameters are loaded they are written back; otherwise
    // they are read first.
    ChangeTracker::wholeSetChanged(st_.sw);
    if (st_.sw.ParamsLoaded)
        st_.req.raise(Request::WriteParams);
    else
        st_.req.raise(Request::ReadParams);
}
