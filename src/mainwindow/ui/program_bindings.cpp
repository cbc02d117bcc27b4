/*
 * Binds the subsystems' small interfaces to the concrete parts in ProgramParts. Each method
 * forwards to one of these: a main-window field in the FrameModel (addressed by the object names
 * below), the status display's model, the parameter model or image, the link timers, the port, or
 * a form that already exists in the main window's registry. Each class keeps a reference to the
 * parts and touches them only when called. Blinking uses two timers, ein and aus: it is started by
 * enabling ein alone and stopped by disabling both. The start procedure and the program's end run
 * through ProgramServices.
 */
#include "mainwindow/ui/program_bindings.h"

#include <QCoreApplication>

#include "common/win1252.h"
#include "link/ui/form_modemeinstellungen.h"
#include "link/ui/form_schnittstelle.h"
#include "common/frame_names.h"
#include "mainwindow/ui/form_datei_operation.h"
#include "mainwindow/ui/program_parts.h"
#include "parameters/ui/field_binding.h"

namespace {
// Object names of the main window's fields and button as FrameModel knows them. Option1 takes both
// the LinkView's Option1 calls and the parameter field, and Option2 takes both the recording field
// and the terminal host's text, so these writers share one field.
const QString Online = QStringLiteral("Text_Online");
const QString Option1 = QStringLiteral("Text_Option1");
const QString Option2 = QStringLiteral("Text_Option2");
const QString Anzeige = QStringLiteral("Text_Anzeige");
const QString Blinklicht = QStringLiteral("Text_Blinklicht");
const QString Pause = QStringLiteral("Command_Pause");
}

// ---- windows ---------------------------------------------------------------------------------

void ProgramViews::setText_Online(const QString& text) { p_.frame.setText(Online, text); }
void ProgramViews::setText_Option1_Text(const QString& text) { p_.frame.setText(Option1, text); }
void ProgramViews::setText_Option1_BackColor(BgrColour c) { p_.frame.setBackground(Option1, c); }
void ProgramViews::setText_Option1_ForeColor(BgrColour c) { p_.frame.setForeground(Option1, c); }
void ProgramViews::setText_Blinklicht_Text(const QString& d) { p_.frame.setText(Blinklicht, d); }
void ProgramViews::setText_Blinklicht_BackColor(BgrColour c) { p_.frame.setBackground(Blinklicht, c); }
void ProgramViews::setCommand_Pause_Caption(const QString& c) { p_.frame.setText(Pause, c); }

// The box text goes into the status display's model, and changed() is called after it, as in
// showStatusSerialNumber.
void ProgramViews::setText_Version(const QString& text)
{
    p_.live.display().setText(StatusBox::Version, text);
    p_.live.display().changed();
}

void ProgramViews::setText_Option3(const QString& text) { p_.live.display().setMessageLine(text); }
void ProgramViews::setText_Option3_Style(BgrColour back, BgrColour fore, bool bold)
{
    p_.live.display().setMessageLineStyle(back, fore, bold);
}

void ProgramViews::setText_Zeit(const QString& text) { p_.live.display().setClockText(text); }

// Only a true value acts; false leaves the port page's options as they are. When existing() gives
// no Schnittstelle page, qobject_cast yields null and nothing is marked.
void ProgramViews::setOption_Comm1(bool on)
{
    if (!on)
        return;
    if (auto* page = qobject_cast<Form_Schnittstelle*>(
            p_.mainWindow.registry().existing(FormName::Schnittstelle)))
        page->markOptions(QStringLiteral("1"));
}

void ProgramViews::setOption_Comm2(bool on)
{
    if (!on)
        return;
    if (auto* page = qobject_cast<Form_Schnittstelle*>(
            p_.mainWindow.registry().existing(FormName::Schnittstelle)))
        page->markOptions(QStringLiteral("2"));
}

void ProgramViews::setTravelPhaseText(const QString& text) { p_.frame.setText(Anzeige, text); }
void ProgramViews::setParameterFieldText(const QString& text) { p_.frame.setText(Option1, text); }

// Each optional changes only its own aspect of Option2, and a nullopt keeps the current one. For
// example, (nullopt, nullopt, colour) changes only the background.
void ProgramViews::setRecordingField(const std::optional<QString>& text,
                                     std::optional<BgrColour> textColour,
                                     std::optional<BgrColour> background)
{
    if (text)
        p_.frame.setText(Option2, *text);
    if (textColour)
        p_.frame.setForeground(Option2, *textColour);
    if (background)
        p_.frame.setBackground(Option2, *background);
}

void ProgramViews::setOnlineText(const QString& text) { p_.frame.setText(Online, text); }

// Unlike setRecordingField, both colours are always written; only the text may be left unchanged.
void ProgramViews::setParameterField(const std::optional<QString>& text, BgrColour back,
                                     BgrColour fore)
{
    if (text)
        p_.frame.setText(Option1, *text);
    p_.frame.setBackground(Option1, back);
    p_.frame.setForeground(Option1, fore);
}

void ProgramViews::setParameterFieldBack(BgrColour back) { p_.frame.setBackground(Option1, back); }

// Both halves of the blink cycle are disabled, because either one may be the timer currently
// enabled.
void ProgramViews::stopBlinking()
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, false);
    p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_aus, false);
}

void ProgramViews::showStatusSerialNumber(const QString& serial)
{
    p_.live.display().setText(StatusBox::Seriennummer, serial);
    p_.live.display().changed();
}

// ---- live status -----------------------------------------------------------------------------

void ProgramStatusPorts::setStatusPulseBytes(const std::array<std::uint8_t, 4>& bytes)
{
    // The parameter set takes bytes 18 to 21 of a status record.
    QByteArray record(22, '\0');
    // Bytes {b0, b1, b2, b3} land at record[18] to record[21]. Bytes 0 to 17 stay zero, and 22 is
    // the smallest length that holds index 21.
    for (int i = 0; i < 4; ++i)
        record[18 + i] = char(bytes[std::size_t(i)]);
    p_.params.takeStatusPulses(record);
}

int ProgramStatusPorts::ParSpeedV0() const
{
    return int(p_.params.model().value("ParSpeedV0"));
}

std::uint8_t ProgramStatusPorts::AutoRecordOn() const { return p_.st.start.AutoRecordOn; }
std::uint8_t ProgramStatusPorts::AutoRecordMode() const { return p_.st.start.AutoRecordMode; }

QString ProgramStatusPorts::SerialNumberEdit() const
{
    return p_.params.model().text(ModelVar::SerialNumberEdit);
}

// ---- parameter set ---------------------------------------------------------------------------

void ProgramParameterBindings::refreshFromModel()
{
    // The marks are cleared first: the model now holds the values the pages are about to show, so
    // no field counts as an unsent edit.
    p_.setAccess.clearMarks();
    FormRegistry& reg = p_.mainWindow.registry();
    // Only pages that already exist in the registry are set from the model; pages not yet created
    // are skipped.
    for (const ParameterPage& page : parameterPages())
        if (QWidget* w = reg.existing(QString::fromUtf16(page.form)))
            refreshFormFromModel(w, p_.params.model());
    // The modem strings show without their trailing blanks.
    QWidget* modemPage = reg.existing(FormName::Modemeinstellungen);
    if (auto* modem = qobject_cast<Form_Modemeinstellungen*>(modemPage))
        modem->refreshFromModel();
    p_.passwordPage.showDecodedSet();
    // The loader has already done what only a read does (SerialNumberEdit filled when empty).
    p_.serialPage.showDecodedSet(SerialNumberPage::Decoded::Restored);
}

void ProgramParameterBindings::setEncoderInputs(const EncoderInputs& inputs) { inputs_ = inputs; }

void ProgramParameterBindings::WatchdogReset() { p_.timers.WatchdogReset(); }

void ProgramParameterBindings::setWatchdogEnabled(bool on)
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Watchdog, on);
}

void ProgramParameterBindings::setPollingTimerEnabled(bool on)
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, on);
}

void ProgramParameterBindings::V25_Status_anfordern()
{
    // Two checks guard the request. CommBusy covers a status request already sent, and linkBusy()
    // covers a transfer or a polling tick under way; either one drops this request.
    if (p_.st.sw.CommBusy || p_.linkBusy())
        return;
    p_.st.sw.CommBusy = true;   // the request frees it
    p_.comm.V25_Status_anfordern();
}

QString ProgramParameterBindings::openParameterFile(const QString& filter)
{
    // dialogs starts as null in ProgramParts. Without it, an empty name comes back, the same
    // result value_or gives for a cancelled dialog.
    if (!p_.dialogs)
        return {};
    p_.dialogs->settings(DialogId::CommonDialog_Datei_öffnen).filter = filter;
    return p_.dialogs->showOpen(DialogId::CommonDialog_Datei_öffnen).value_or(QString());
}

QString ProgramParameterBindings::saveParameterFile(const QString& filter,
                                                    const QString& defaultName)
{
    if (!p_.dialogs)
        return {};
    // The filter and default name are written into the dialog's stored settings before showSave,
    // so the dialog opens with them.
    DialogSettings& s = p_.dialogs->settings(DialogId::CommonDialog_Datei_speichern);
    s.filter = filter;
    s.fileName = defaultName;
    return p_.dialogs->showSave(DialogId::CommonDialog_Datei_speichern).value_or(QString());
}

// ---- password and serial-number pages --------------------------------------------------------

QString ProgramSetAccess::loadedPassword() const
{
    // Four bytes at image offsets 220 to 223 are decoded as Windows-1252. This is the password as
    // loaded, while password() returns the model's current, possibly edited, text.
    QByteArray bytes;
    for (int i = 220; i <= 223; ++i)
        bytes.append(char(p_.params.image().at(i)));
    return Win1252::decode(bytes);
}

QString ProgramSetAccess::password() const
{
    return p_.params.model().text(ModelVar::ConverterPassword);
}

void ProgramSetAccess::setPassword(const QString& password)
{
    p_.params.model().setText(ModelVar::ConverterPassword, password);
}

QString ProgramSetAccess::serialNumberRead() const
{
    return p_.params.model().text(ModelVar::SerialNumberRead);
}

QString ProgramSetAccess::serialNumberText() const
{
    return p_.params.model().text(ModelVar::SerialNumberBox);
}

void ProgramSetAccess::setSerialNumberText(const QString& text)
{
    p_.params.model().setText(ModelVar::SerialNumberBox, text);
}

QString ProgramSetAccess::serialNumberEdit() const
{
    return p_.params.model().text(ModelVar::SerialNumberEdit);
}

void ProgramSetAccess::setSerialNumberEdit(const QString& serialNumber)
{
    p_.params.model().setText(ModelVar::SerialNumberEdit, serialNumber);
}

// marks_ is a set: marking a field twice keeps one entry, and unmarking a field that was never
// marked does nothing.
void ProgramSetAccess::setFieldPending(EditedTextField field, bool pending)
{
    if (pending)
        marks_.insert(field);
    else
        marks_.erase(field);
}

// The other parameter pages are not built yet, so the only unsent edits are these marks.
bool ProgramSetAccess::anyEditPending() const { return !marks_.empty(); }

// Starting enables only the ein timer. Stopping disables both, whichever half is running, and
// isBlinking reports true while either is enabled.
void ProgramSetAccess::setBlinking(bool on)
{
    if (on) {
        p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, true);
    } else {
        p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, false);
        p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_aus, false);
    }
}

bool ProgramSetAccess::isBlinking() const
{
    return p_.timers.isTimerEnabled(LinkTimer::Timer_Blinklicht_ein)
           || p_.timers.isTimerEnabled(LinkTimer::Timer_Blinklicht_aus);
}

// ---- main window commands and start-up -------------------------------------------------------

void ProgramServices::Parameter_wiederherstellen() { p_.params.Parameter_wiederherstellen(); }

void ProgramServices::Programmstart_0()
{
    // A restart held off for a busy link is served by this run: it must not run again later.
    p_.deferredRestart.setEnabled(false);
    // SerialNumberEdit is emptied before the start procedure runs, so the procedure begins with no
    // edited serial number.
    p_.params.model().setText(ModelVar::SerialNumberEdit, QString());
    p_.startup.Programmstart_0();
}

// A closed port is opened first, so output sent before any connect still goes out.
void ProgramServices::portOutput(const QByteArray& bytes)
{
    if (!p_.port.portOpen())
        p_.port.setPortOpen(true);
    p_.port.output(bytes);
}

void ProgramServices::setWatchdogEnabled(bool on)
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Watchdog, on);
}

void ProgramServices::setReconnectEnabled(bool on)
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Reconnect, on);
}

void ProgramServices::WatchdogReset() { p_.timers.WatchdogReset(); }

void ProgramServices::startParameterBlink()
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, true);
}

void ProgramServices::stopParameterBlink() { p_.views.stopBlinking(); }

void ProgramServices::startEventLogReception()
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, true);
}

void ProgramServices::Initialisierungsdatei_schreiben() { p_.settings.Initialisierungsdatei_schreiben(); }

// The language texts are not built yet: the code is kept, the windows stay German.
void ProgramServices::applyLanguage(std::uint8_t) {}

// A command is matched by its button name or its menu name. For example, "Command11" or
// "Menü_Datei_Speichern" saves the parameter file, and any unmatched string does nothing.
void ProgramServices::otherCommand(const QString& command)
{
    if (command == QStringLiteral("Command10") || command == QStringLiteral("Menü_Datei_Öffnen"))
        p_.files.OpenParameterFile();
    else if (command == QStringLiteral("Command11")
             || command == QStringLiteral("Menü_Datei_Speichern"))
        p_.files.SaveParameterFile();
    else if (command == QStringLiteral("Command12")
             || command == QStringLiteral("Menü_Datei_Drucken"))
        // The print-out, which is not built yet, would re-arm the watchdog the command
        // stopped for it; without it the watchdog would stay off for good.
        p_.timers.WatchdogReset();
    // Trip recording, efficiency, the wizard and the event-log file commands belong to
    // windows that are not built yet.
}

void ProgramServices::endProgram()
{
    // Only an AppError from closing the port is caught, so such a failure cannot stop the end.
    // onEnd is used when set; otherwise the application quits.
    try {
        if (p_.port.portOpen())
            p_.port.setPortOpen(false);
    } catch (const AppError&) {
        // The program ends all the same.
    }
    if (p_.onEnd)
        p_.onEnd();
    else
        QCoreApplication::quit();
}

void ProgramServices::Initialisierungsdatei_lesen() { p_.settings.Initialisierungsdatei_lesen(); }
void ProgramServices::Write_korqmt_Init() { p_.settings.Write_korqmt_Init(); }
void ProgramServices::TimerInit() { p_.timers.TimerInit(); }
void ProgramServices::ActivityLampRed() { p_.timers.ActivityLampRed(); }
void ProgramServices::ActivityLampYellow() { p_.timers.ActivityLampYellow(); }

void ProgramServices::setMainLoopEnabled(bool on)
{
    p_.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, on);
}

void ProgramServices::selectPort(const QString& comPort)
{
    // The port is closed before its number changes. QString::toInt gives 0 for text that is not a
    // number, so "3" selects 3 and "COM3" selects 0.
    if (p_.port.portOpen())
        p_.port.setPortOpen(false);
    p_.port.setCommPort(comPort.toInt());
}

void ProgramServices::Verbindung_prüfen() { p_.comm.Verbindung_prüfen(); }
void ProgramServices::V25_Versionsstring_anfordern() { p_.comm.V25_Versionsstring_anfordern(); }

void ProgramReceivers::tripRecordReceived() { p_.tripIntake.Fahrdaten_auswerten_2(); }

// ---- modem link ------------------------------------------------------------------------------

void ProgramTerminalHost::hideTerminalWindow(const QString& form)
{
    // The terminal window is hidden and the status display is shown in its place.
    p_.frame.setShown(form, false);
    p_.frame.setShown(FormName::Statusanzeige, true);
}

void ProgramTerminalHost::setText_Option2(const QString& text) { p_.frame.setText(Option2, text); }
