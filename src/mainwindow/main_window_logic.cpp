#include "mainwindow/main_window_logic.h"

#include "common/frame_names.h"

namespace {
const QString Command4 = QStringLiteral("Command4");
const QString MenuParameter = QStringLiteral("Menü_Parameter");

QString str(const char16_t* s) { return QString::fromUtf16(s); }

// The menu whose items a command belongs to, when that menu can be disabled or hidden.
QString parentMenu(const QString& command)
{
    if (pageByMenuItem(command))
        return MenuParameter;
    if (command.startsWith(QStringLiteral("Menü_KSM_")) || command == QStringLiteral("Menü_V25_Status"))
        return QStringLiteral("Menü_KSM");
    return {};
}

const QString NotPossible = QStringLiteral("Übertragung nicht möglich ...");
const QString EventLogTextBox = QStringLiteral("Form_Ereignislog.Text_Ereignislog");
const QString EventLogRichText = QStringLiteral("Form_Ereignislog.RichTextBox1");
}

MainWindowLogic::MainWindowLogic(AppContext& ctx, FrameModel& model, FrameServices& services)
    : ctx_(ctx), st_(ctx.state), model_(model), services_(services)
{
}

bool MainWindowLogic::trigger(const QString& command)
{
    // A bar's control can be reached while the bar is shown, whatever the view: after a
    // reset from the event-log view its bar stays until the start procedure hides it.
    const GatingRow* row = findGating(command);
    if (!row)
        return false;
    const QString bar = hostBarName(row->host);
    if (!bar.isEmpty() && !model_.control(bar).visible)
        return false;
    if (!conditionHolds(*row, model_.view(), model_.arrangedServiceMode()))
        return false;
    const ControlState c = model_.control(command);
    if (!c.visible || !c.enabled)
        return false;
    const QString parent = parentMenu(command);
    if (!parent.isEmpty()) {
        const ControlState p = model_.control(parent);
        if (!p.visible || !p.enabled)
            return false;
    }

    if (command == QStringLiteral("Command_EXIT") || command == QStringLiteral("Command15")
        || command == QStringLiteral("Menü_Datei_Beenden")) {
        exitProgram();
    } else if (command == Command4) {
        pageOpen(FormName::Anlagenparameter, QStringLiteral("Command_AP"));
    } else if (const ParameterPage* p = pageByMenuItem(command)) {
        pageOpen(str(p->form), str(p->button));
    } else if (pageByButton(command)) {
        pageSwitch(command);
    } else if (command == QStringLiteral("Command_Schließen")) {
        pageClose();
    } else if (command == QStringLiteral("Command_Übernehmen")) {
        accept();
    } else if (command == QStringLiteral("Command_Esc") || command == QStringLiteral("Text_Option1")) {
        discard();
    } else if (command == QStringLiteral("Command_Pause")) {
        pause();
    } else if (command == QStringLiteral("Command_Reset")) {
        reset();
    } else if (command == QStringLiteral("Menü_Hilfe")) {
        model_.setShown(FormName::Hilfe, true);
    } else if (command == QStringLiteral("Menü_Info")) {
        model_.setShown(FormName::Programminfo, true);
    } else if (command == QStringLiteral("Command3") || command == QStringLiteral("Menü_Ereignislog")
               || command == QStringLiteral("Menü_KSM_Ereignis_alle")) {
        openEventLog(command);
    } else if (command == QStringLiteral("Command13")) {
        closeEventLog();
    } else if (command == QStringLiteral("Command_Löschen")) {
        st_.req.ClearEventLogRequest = true;
    } else if (command == QStringLiteral("Command_NeuanfordernRest")) {
        st_.sw.PollingActive = false;
        model_.setVisible(EventLogTextBox, true);
        services_.startEventLogReception();
        model_.setText(EventLogTextBox, QString());
        model_.setText(EventLogRichText, QString());
        st_.req.ReadEventLogRestRequest = true;
        services_.otherCommand(command);
    } else if (command == QStringLiteral("Command_NeuanfordernAlle")) {
        st_.sw.PollingActive = false;
        model_.setText(EventLogTextBox, QString());
        model_.setVisible(EventLogTextBox, true);
        model_.setText(EventLogRichText, QString());
        st_.req.ReadEventLogAllRequest = true;
        services_.otherCommand(command);
    } else if (command == QStringLiteral("Command7")) {
        showToolWindow(FormName::Schnittstelle, true);
        st_.sw.PollingActive = false;
    } else if (command == QStringLiteral("Menü_Optionen_Schnittstellewählen")) {
        showToolWindow(FormName::Schnittstelle, false);
    } else if (command == QStringLiteral("Command8")
               || command == QStringLiteral("Menü_Optionen_Modemverbindung")) {
        openTerminal(FormName::Terminalfenster_minimiert, true);
    } else if (command == QStringLiteral("Menü_Terminal")) {
        openTerminal(FormName::Terminal_Emulation, false);
    } else if (command == QStringLiteral("Menü_Initialisierung")) {
        model_.setEnabled(Command4, false);
        enablePageButtons(false);
        model_.setShown(FormName::Statusanzeige, false);
        model_.setVisible(BarName::Bar2, true);
        model_.setShown(FormName::Modemeinstellungen, true);
        st_.sw.PollingActive = false;
    } else if (command == QStringLiteral("Menü_KSM_Seriennummer")) {
        showToolWindow(FormName::Seriennummer, true);
    } else if (command == QStringLiteral("Menü_V25_Status")) {
        showToolWindow(FormName::V25_Status, true);
    } else if (command == QStringLiteral("Menü_KSM_Debug_Parameterliste")) {
        showToolWindow(FormName::Parameterübersicht, true);
    } else if (command == QStringLiteral("Menü_Fahrtaufzeichnung")) {
        showToolWindow(FormName::Fahrtaufzeichnung_Einstellungen, true);
    } else if (command == QStringLiteral("Menü_Datei_Drucker_einrichten")) {
        model_.setShown(FormName::Drucker, true);
    } else if (command == QStringLiteral("Menü_Parameter_Sprache_Deutsch")) {
        setLanguage(0);
    } else if (command == QStringLiteral("Menü_Parameter_Sprache_Englisch")) {
        setLanguage(1);
    } else if (command == QStringLiteral("Command_Wizard")) {
        startWizard();
    } else if (command == QStringLiteral("Command10") || command == QStringLiteral("Menü_Datei_Öffnen")) {
        st_.sw.PollingActive = false;
        services_.otherCommand(command);   // OpenParameterFile
        services_.WatchdogReset();
    } else if (command == QStringLiteral("Command11")
               || command == QStringLiteral("Menü_Datei_Speichern")) {
        services_.otherCommand(command);   // SaveParameterFile
        services_.WatchdogReset();
    } else if (command == QStringLiteral("Command12")) {
        const MsgResult r = ctx_.reporter.show(
            QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"),
            QStringLiteral("Hinweis"), MsgButtons::OkCancel);
        if (r == MsgResult::Ok) {
            services_.setWatchdogEnabled(false);
            services_.otherCommand(command);   // Parameter drucken
        }
    } else if (command == QStringLiteral("Menü_Datei_Drucken")) {
        services_.setWatchdogEnabled(false);
        services_.otherCommand(command);
    } else {
        // Trip recording, efficiency and the event-log file commands.
        services_.otherCommand(command);
    }
    return true;
}

void MainWindowLogic::enablePageButtons(bool on)
{
    for (const ParameterPage& p : parameterPages())
        model_.setEnabled(str(p.button), on);
}

void MainWindowLogic::pageOpen(const QString& form, const QString& ownButton)
{
    if (!model_.statusDisplayShown())
        return;
    model_.setEnabled(Command4, false);
    model_.setEnabled(MenuParameter, false);
    model_.setShown(FormName::Statusanzeige, false);
    model_.setVisible(BarName::Bar2, true);
    model_.setShown(form, true);
    enablePageButtons(true);
    model_.setEnabled(ownButton, false);
    st_.sw.PollingActive = false;
    if (!st_.sw.ParamsLoaded)
        st_.req.ReadParamsRequest = true;
}

void MainWindowLogic::pageSwitch(const QString& button)
{
    const ParameterPage* pressed = pageByButton(button);
    if (!pressed)
        return;
    enablePageButtons(true);
    model_.setEnabled(button, false);
    const QString target = str(pressed->form);
    const bool motorPage = target == FormName::Motorparameter;
    model_.setShown(target, true);
    for (const char16_t* page : pageSwitchHideOrder()) {
        const QString name = str(page);
        if (name == target || (motorPage && name == FormName::Statorwiderstand))
            continue;
        model_.setShown(name, false);
    }
}

void MainWindowLogic::hideFirstOpenPage(bool forReset)
{
    for (const char16_t* page : pageCloseOrder()) {
        const QString name = str(page);
        if (!model_.isShown(name))
            continue;
        model_.setShown(name, false);
        if (name == FormName::Motorparameter)
            model_.setShown(FormName::Statorwiderstand, false);
        if (name == FormName::Streckeneichung && !forReset) {
            // Back to the installation page; the page view stays.
            model_.setShown(FormName::Anlagenparameter, true);
            enablePageButtons(true);
            model_.setEnabled(QStringLiteral("Command_AP"), false);
        }
        return;
    }
}

void MainWindowLogic::pageClose()
{
    const bool calibration = [&] {
        for (const char16_t* page : pageCloseOrder()) {
            if (model_.isShown(str(page)))
                return str(page) == FormName::Streckeneichung;
        }
        return false;
    }();
    hideFirstOpenPage(false);
    if (calibration)
        return;
    model_.setEnabled(Command4, true);
    model_.setEnabled(MenuParameter, true);
    model_.setVisible(BarName::Bar2, false);
    model_.setShown(FormName::Statusanzeige, true);
    st_.sw.PollingActive = true;
}

void MainWindowLogic::accept() { st_.req.WriteParamsRequest = true; }

void MainWindowLogic::discard()
{
    services_.Parameter_wiederherstellen();
    st_.req.ReadParamsRequest = true;
    services_.stopParameterBlink();
    model_.setBackground(QStringLiteral("Text_Option1"), st_.colours.green);
}

void MainWindowLogic::setPauseCaption(bool paused)
{
    const bool english = st_.sw.LanguageCode == 1;
    const QString name = QStringLiteral("Command_Pause");
    if (paused) {
        model_.setText(name, QStringLiteral(">"));
        model_.setToolTip(name, english ? QStringLiteral("resume")
                                        : QStringLiteral("Übertragung fortsetzen"));
    } else {
        model_.setText(name, QStringLiteral("I I"));
        model_.setToolTip(name, english ? QStringLiteral("halt") : QStringLiteral("Pause"));
    }
}

void MainWindowLogic::pause()
{
    if (st_.sw.PollingActive) {
        st_.sw.PollingActive = false;
        services_.setWatchdogEnabled(false);
        if (!st_.sw.Online)
            services_.setReconnectEnabled(false);
        setPauseCaption(true);
    } else {
        st_.sw.PollingActive = true;
        setPauseCaption(false);
        services_.setWatchdogEnabled(true);
        if (!st_.sw.Online)
            services_.setReconnectEnabled(true);
    }
}

void MainWindowLogic::reset()
{
    model_.setEnabled(Command4, true);
    model_.setEnabled(MenuParameter, true);
    model_.setVisible(BarName::Bar2, false);
    hideFirstOpenPage(true);
    model_.setShown(FormName::Statusanzeige, true);
    services_.Programmstart_0();
}

void MainWindowLogic::exitProgram()
{
    if (st_.sw.ServiceMode == 0) {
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

void MainWindowLogic::openTerminal(const QString& form, bool clearMonitor)
{
    model_.setShown(FormName::Statusanzeige, false);
    if (clearMonitor)
        model_.setText(form + QStringLiteral(".Text_Monitor"), QString());
    model_.setShown(form, true);
    services_.WatchdogReset();
    services_.setWatchdogEnabled(false);
    st_.sw.CommBusy = true;
    st_.req.TerminalRequest = true;
}

void MainWindowLogic::openEventLog(const QString& from)
{
    const QString log = FormName::Ereignislog;
    const QString textBox = log + QStringLiteral(".Text_Ereignislog");
    const QString richText = log + QStringLiteral(".RichTextBox1");
    const bool all = from == QStringLiteral("Menü_KSM_Ereignis_alle");

    st_.sw.PollingActive = false;
    if (!all)
        model_.setEnabled(QStringLiteral("Command3"), false);
    model_.setShown(FormName::Statusanzeige, false);
    model_.setVisible(BarName::Bar4, true);
    if (from == QStringLiteral("Menü_Ereignislog"))
        model_.setEnabled(QStringLiteral("Menü_Ereignislog"), false);
    model_.setShown(log, true);

    const bool service = st_.sw.ServiceMode == 1;
    model_.setVisible(QStringLiteral("Command_NeuanfordernAlle"), all || service);
    model_.setVisible(QStringLiteral("Command_NeuanfordernRest"), true);
    model_.setVisible(QStringLiteral("Command_Löschen"), !all);

    if (all) {
        model_.setText(textBox, QString());
        model_.setText(richText, QString());
        st_.req.ReadEventLogAllRequest = true;
        return;
    }
    if (from == QStringLiteral("Command3")) {
        model_.setText(textBox, QString());
        model_.setText(richText, QString());
        if (st_.sw.TripActive || !st_.sw.Online) {
            model_.setText(log + QStringLiteral(".Label1"), NotPossible);
            st_.req.ReadStateRequest = true;
            return;
        }
        services_.startEventLogReception();
    } else {
        if (st_.sw.TripActive) {
            const QString crlf2 = QStringLiteral("\r\n\r\n");
            model_.setText(richText, crlf2 + NotPossible + crlf2
                                         + QStringLiteral("   ... auf Fahrtende warten !"));
            st_.req.ReadStateRequest = true;
            return;
        }
        services_.startEventLogReception();
        model_.setText(textBox, QString());
        model_.setText(richText, QString());
    }
    if (service)
        st_.req.ReadEventLogAllRequest = true;
    else
        st_.req.ReadEventLogRestRequest = true;
}

void MainWindowLogic::closeEventLog()
{
    model_.setEnabled(QStringLiteral("Command3"), true);
    model_.setEnabled(QStringLiteral("Menü_Ereignislog"), true);
    model_.setShown(FormName::Ereignislog, false);
    model_.setVisible(BarName::Bar4, false);
    model_.setShown(FormName::Statusanzeige, true);
    st_.sw.PollingActive = true;
}

void MainWindowLogic::setLanguage(std::uint8_t code)
{
    model_.setChecked(QStringLiteral("Menü_Parameter_Sprache_Deutsch"), code == 0);
    model_.setChecked(QStringLiteral("Menü_Parameter_Sprache_Englisch"), code == 1);
    services_.startParameterBlink();
    st_.sw.LanguageCode = code;
    st_.SettingsBytes[9] = code;
    services_.Initialisierungsdatei_schreiben();
    services_.applyLanguage(code);
    st_.sw.ParamSetChanged = true;
    if (st_.sw.ParamsLoaded)
        st_.req.WriteParamsRequest = true;
    else
        st_.req.ReadParamsRequest = true;
}

void MainWindowLogic::startWizard()
{
    if (!st_.sw.Online) {
        ctx_.reporter.show(
            QStringLiteral("Sie sind offline, der Assistent kann nicht ausgeführt werden !"),
            QStringLiteral("Inbetriebnahme Assistent"), MsgButtons::Ok);
        return;
    }
    st_.sw.PollingActive = false;
    model_.setEnabled(QStringLiteral("Command_Wizard"), false);
    setPauseCaption(true);
    model_.setShown(FormName::Wizzard_001, true);
    model_.setShown(FormName::Statusanzeige, false);
    services_.otherCommand(QStringLiteral("Command_Wizard"));   // WizardLoad and its pages
}
