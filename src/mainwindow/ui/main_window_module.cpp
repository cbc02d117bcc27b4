/*
 * Builds the main window module and adapts its many interfaces onto the frame model, the live
 * status display, the dialog holder and the link. The constructor builds the members in
 * declaration order, then points the status decoder's ports back at this object and creates the
 * hidden dialog holder. registerForms gives the registry factories that build each page on demand
 * and route its close signal. The remaining methods are thin forwards: field setters go to the
 * frame model or the status display, file requests fill a dialog's settings slot before showing
 * it, and FrameServices calls go to the link.
 */
#include "mainwindow/ui/main_window_module.h"

#include <QProgressBar>

#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "common/win1252.h"
#include "link/ui/link_module.h"
#include "mainwindow/password_settings.h"
#include "mainwindow/ui/form_datei_operation.h"
#include "mainwindow/ui/form_passwort.h"
#include "mainwindow/ui/form_programminfo.h"
#include "mainwindow/ui/form_schacht.h"
#include "mainwindow/ui/form_seriennummer.h"
#include "mainwindow/ui/form_statusanzeige.h"
#include "mainwindow/ui/form_v25_status.h"
#include "parameters/ui/parameters_module.h"

namespace {
// Option1 is written both by the LinkView setters and by the parameter-field setters below, so
// whichever runs last decides what the field shows.
constexpr Fld Online = Fld::Text_Online;
constexpr Fld Option1 = Fld::Text_Option1;
constexpr Fld Option2 = Fld::Text_Option2;
constexpr Fld Anzeige = Fld::Text_Anzeige;
constexpr Fld Blinklicht = Fld::Text_Blinklicht;
constexpr Fld Pause = Fld::Command_Pause;
}

// Members are initialised in header order, and later ones depend on earlier ones: shaft_ takes
// live_.display(), both pages take setAccess_, and window_ takes logic_, which itself receives
// *this.
MainWindowModule::MainWindowModule(AppContext& ctx, FrameModel& frame, CommandTable& commands,
                                   FormRegistry& forms, ParametersModule& parameters,
                                   LinkModule& link)
    : ctx_(ctx),
      frame_(frame),
      parameters_(parameters),
      link_(link),
      live_(ctx.state),
      shaft_(ctx.scheduler, live_.display(), ctx.state.sw),
      setAccess_(ctx.state, parameters),
      passwordPage_(setAccess_, configuredDefaultPassword()),
      serialPage_(setAccess_),
      logic_(ctx, frame, *this),
      window_(ctx, frame, commands, logic_, forms)
{
    // Live status: the main window's fields, the pulse bytes of a valid status record for the
    // parameter image, the watchdog, and the values it reads from the set and the settings.
    StatusDecoderPorts& ports = live_.ports();
    // This object fills three decoder ports through its private bases: MainWindowStatusFields for
    // the fields, StatusPulseBytesSink for the pulse bytes and LiveStateSources for the values
    // read back.
    ports.mainWindow = this;
    ports.pulseBytes = this;
    ports.sources = this;
    // The lambda holds a reference to the link module, so that module must outlive live_; each
    // call resets the watchdog through the link's timers.
    ports.watchdogReset = [&link] { link.timers().WatchdogReset(); };

    // Parented to the main window, which owns it; it stays hidden because it only hosts the file
    // and printer dialogs.
    dialogs_ = new Form_Datei_Operation(&window_, &ctx.modalWaits);
    dialogs_->hide();
    // Lets the logic reach applyPendingEdits, so a password still being typed is applied when the
    // logic asks for it.
    logic_.addPendingEdits(*this);
}

MainWindowModule::~MainWindowModule() = default;

// Only valid after the constructor, since dialogs_ is created there; the same holder also serves
// PrinterDialogs.
FileDialogs& MainWindowModule::fileDialogs() { return *dialogs_; }

DialogFolders& MainWindowModule::dialogFolders() { return dialogs_->folders(); }

PrinterDialogs& MainWindowModule::printerDialogs() { return *dialogs_; }

void MainWindowModule::registerForms(FormRegistry& forms)
{
    // Each factory runs only when the registry builds the page. The lambdas keep a reference to
    // forms, so the registry must outlive the pages it creates.
    forms.registerForm(FormName::Statusanzeige, [this, &forms] {
        auto* form = new Form_Statusanzeige(live_);
        QObject::connect(form, &Form_Statusanzeige::shaftRequested, form, [this, &forms] {
            // The cast assumes that the registry builds a Form_Schacht for this name. If no form
            // comes back, nothing is shown.
            if (auto* shaftForm = static_cast<Form_Schacht*>(forms.form(FormName::Schacht))) {
                frame_.setShown(FormName::Schacht, true);
                shaftForm->openBeside(forms.existing(FormName::Statusanzeige));
            }
        });
        return form;
    });
    forms.registerForm(FormName::V25_Status, [this] {
        auto* form = new Form_V25_Status(live_);
        QObject::connect(form, &Form_V25_Status::closeRequested, form,
                         [this] { showHomeInsteadOf(frame_, FormName::V25_Status); });
        return form;
    });
    // The second callback clears the frame's shown flag for the shaft.
    forms.registerForm(FormName::Schacht, [this] { return new Form_Schacht(shaft_); },
                       [this] { frame_.setShown(FormName::Schacht, false); });
    forms.registerForm(FormName::Paßwort, [this] {
        auto* form = new Form_Paßwort(passwordPage_);
        QObject::connect(form, &PasswordFormSignals::closeRequested, form,
                         [this] { logic_.pageClose(); });
        return form;
    });
    forms.registerForm(FormName::Seriennummer, [this] {
        auto* form = new Form_Seriennummer(serialPage_);
        QObject::connect(form, &Form_Seriennummer::closed, form,
                         [this] { showHomeInsteadOf(frame_, FormName::Seriennummer); });
        return form;
    });
}

void MainWindowModule::addCommands(CommandTable& commands) { logic_.addCommands(commands); }

QStringList MainWindowModule::unconnectedClients() const
{
    // Joins two lists of required connections that are still missing, each labelled with its group
    // name; an empty result means everything is connected.
    return live_.ports().unconnectedRequired(QStringLiteral("StatusDecoderPorts"))
           + dialogs_->folders().unconnectedRequired(QStringLiteral("DialogFolders"));
}

// ---- the main window's fields and the status display -----------------------------------------

void MainWindowModule::setText_Online(const QString& text) { frame_.setText(Online, text); }
// Each setter writes one frame field, named by the aliases above.
void MainWindowModule::setText_Option1_Text(const QString& text) { frame_.setText(Option1, text); }
void MainWindowModule::setText_Option1_BackColor(BgrColour c) { frame_.setBackground(Option1, c); }
void MainWindowModule::setText_Option1_ForeColor(BgrColour c) { frame_.setForeground(Option1, c); }
void MainWindowModule::setText_Blinklicht_Text(const QString& d) { frame_.setText(Blinklicht, d); }
void MainWindowModule::setText_Blinklicht_BackColor(BgrColour c) { frame_.setBackground(Blinklicht, c); }
void MainWindowModule::setCommand_Pause_Caption(const QString& c) { frame_.setText(Pause, c); }

void MainWindowModule::setText_Version(const QString& text)
{
    live_.display().setText(StatusBox::Version, text);
    // The box is written directly, so changed() must follow to announce the new value.
    live_.display().changed();
}

// Sets the message line through the display's own setter, with no separate changed() call here.
void MainWindowModule::setText_Option3(const QString& text) { live_.display().setMessageLine(text); }

void MainWindowModule::setText_Option3_Visible(bool visible)
{
    // Plain field writes, so changed() follows each one.
    live_.display().messageLineVisible = visible;
    live_.display().changed();
}

void MainWindowModule::setProgressBar1_Value(int value)
{
    live_.display().progressValue = value;
    live_.display().changed();
}

void MainWindowModule::setProgressBar1_Visible(bool visible)
{
    live_.display().progressVisible = visible;
    live_.display().changed();
}

void MainWindowModule::restartEfficiencySampling() { live_.efficiency().reset(); }

void MainWindowModule::setTripBarProgress(int value, int maximum)
{
    // The cast yields null when the control is missing or is not a QProgressBar, and then the call
    // does nothing.
    if (auto* bar = qobject_cast<QProgressBar*>(window_.barWidget(Ctl::ProgressBar1))) {
        // QProgressBar ignores a value outside its range, so the maximum is set first. With a
        // maximum of 100, setting 150 and then a maximum of 200 would leave the old value; in this
        // order, 150 is kept.
        bar->setMaximum(maximum);
        bar->setValue(value);
    }
}

namespace {
// A save dialog as the trip files and the export want it: in the trip folder, Cancel ends the
// command, the read-only box hidden, and a file that is there already is replaced only when
// confirmed.
std::optional<QString> askSaveName(FileDialogs& dialogs, DialogId id, const QString& filter,
                                   const QString& fileName)
{
    // Settings are kept per dialog id, so each call overwrites the fields it sets on that id's
    // slot.
    DialogSettings& s = dialogs.settings(id);
    s.kind = FileKind::TripRecord;
    s.cancelError = true;
    s.flags = DialogFlags::HideReadOnly | DialogFlags::OverwritePrompt;
    s.filter = filter;
    s.fileName = fileName;
    return dialogs.showSave(id);
}
}

std::optional<QString> MainWindowModule::saveTripFile(const QString& filter, const QString& fileName)
{
    // Trip save and export differ only in dialog id, so each keeps its own settings slot.
    return askSaveName(*dialogs_, DialogId::CommonDialog_Grafik_speichern, filter, fileName);
}

std::optional<QString> MainWindowModule::openTripFile(const QString& filter)
{
    // The open variant sets no file name and no overwrite prompt.
    DialogSettings& s = dialogs_->settings(DialogId::CommonDialog_Grafik_lesen);
    s.kind = FileKind::TripRecord;
    s.cancelError = true;
    s.flags = DialogFlags::HideReadOnly;
    s.filter = filter;
    return dialogs_->showOpen(DialogId::CommonDialog_Grafik_lesen);
}

std::optional<QString> MainWindowModule::saveExportFile(const QString& filter, const QString& fileName)
{
    return askSaveName(*dialogs_, DialogId::CommonDialog1, filter, fileName);
}

void MainWindowModule::setText_Option3_Style(BgrColour back, BgrColour fore, bool bold)
{
    live_.display().setMessageLineStyle(back, fore, bold);
}

void MainWindowModule::setText_Zeit(const QString& text) { live_.display().setClockText(text); }

void MainWindowModule::setTravelPhaseText(const QString& text) { frame_.setText(Anzeige, text); }
void MainWindowModule::setParameterFieldText(const QString& text) { frame_.setText(Option1, text); }

void MainWindowModule::setRecordingField(const std::optional<QString>& text,
                                         std::optional<BgrColour> textColour,
                                         std::optional<BgrColour> background)
{
    // Each part is applied only when given; passing just a text leaves both colours as they were.
    if (text)
        frame_.setText(Option2, *text);
    if (textColour)
        frame_.setForeground(Option2, *textColour);
    if (background)
        frame_.setBackground(Option2, *background);
}

void MainWindowModule::setOnlineText(const QString& text) { frame_.setText(Online, text); }

void MainWindowModule::setParameterField(const std::optional<QString>& text, BgrColour back,
                                         BgrColour fore)
{
    // The text is optional, but both colours are applied on every call.
    if (text)
        frame_.setText(Option1, *text);
    frame_.setBackground(Option1, back);
    frame_.setForeground(Option1, fore);
}

void MainWindowModule::setParameterFieldBack(BgrColour back) { frame_.setBackground(Option1, back); }

void MainWindowModule::showStatusSerialNumber(const QString& serial)
{
    live_.display().setText(StatusBox::Seriennummer, serial);
    live_.display().changed();
}

// ---- start-up ----------------------------------------------------------------------------------

void MainWindowModule::setAboutVersionTexts(const QString& version, const QString& built)
{
    // The version strings are captured by value and applied once the about form exists. The cast
    // skips any widget that is not a Form_Programminfo.
    window_.registry().whenCreated(FormName::Programminfo, QStringLiteral("versions"),
                                   [version, built](QWidget* about) {
        if (auto* form = qobject_cast<Form_Programminfo*>(about))
            form->setVersionTexts(version, built);
    });
}

// The start procedure empties the status display's boxes (the window shows only what its
// model holds) and loads the window, whose load shows the online state.
void MainWindowModule::clearStatusDisplayFields()
{
    live_.display().clearFields();
    // form() rather than existing(), so the status page is created here if it does not exist yet.
    window_.registry().form(FormName::Statusanzeige);
}

void MainWindowModule::ArrangeWindows() { window_.ArrangeWindows(); }

void MainWindowModule::showMainWindow() { window_.appear(); }

// ---- parameter set -----------------------------------------------------------------------------

void MainWindowModule::refreshFromModel()
{
    // Both pages re-read the decoded set; the serial page is told it was restored, not read.
    passwordPage_.showDecodedSet();
    // The loader has already done what only a read does (SerialNumberEdit filled when empty).
    serialPage_.showDecodedSet(SerialNumberPage::Decoded::Restored);
}

QString MainWindowModule::openParameterFile(const QString& filter)
{
    DialogSettings& s = dialogs_->settings(DialogId::CommonDialog_Datei_öffnen);
    s.kind = FileKind::ParameterSet;
    s.filter = filter;
    // No cancelError is set here, and value_or turns a cancelled dialog into an empty string for
    // the caller.
    return dialogs_->showOpen(DialogId::CommonDialog_Datei_öffnen).value_or(QString());
}

QString MainWindowModule::saveParameterFile(const QString& filter, const QString& defaultName)
{
    DialogSettings& s = dialogs_->settings(DialogId::CommonDialog_Datei_speichern);
    s.kind = FileKind::ParameterSet;
    s.filter = filter;
    s.fileName = defaultName;
    // As when opening, a cancel gives an empty string, not an empty optional.
    return dialogs_->showSave(DialogId::CommonDialog_Datei_speichern).value_or(QString());
}

void MainWindowModule::setStatusPulseBytes(const std::array<std::uint8_t, 4>& bytes)
{
    // The parameter set takes bytes 18 to 21 of a status record.
    QByteArray record(22, '\0');
    for (int i = 0; i < 4; ++i)
        record[18 + i] = char(bytes[std::size_t(i)]);
    parameters_.set().takeStatusPulses(record);
}

int MainWindowModule::ParSpeedV0() const
{
    return int(parameters_.model().value(Var::ParSpeedV0));
}

std::uint8_t MainWindowModule::AutoRecordOn() const { return ctx_.state.start.AutoRecordOn; }
std::uint8_t MainWindowModule::AutoRecordMode() const { return ctx_.state.start.AutoRecordMode; }

QString MainWindowModule::SerialNumberEdit() const
{
    return parameters_.model().text(Var::SerialNumberEdit);
}

QString MainWindowModule::SetAccess::loadedPassword() const
{
    QByteArray bytes;
    // Reads the four image bytes 220 to 223 inclusive, so the image must hold at least 224 bytes,
    // and decodes them as Windows-1252.
    for (int i = 220; i <= 223; ++i)
        bytes.append(char(parameters_.set().image().at(i)));
    return Win1252::decode(bytes);
}

QString MainWindowModule::SetAccess::password() const
{
    return parameters_.model().text(Var::ConverterPassword);
}

void MainWindowModule::SetAccess::setPassword(const QString& password)
{
    parameters_.model().setText(Var::ConverterPassword, password);
}

QString MainWindowModule::SetAccess::serialNumberRead() const
{
    return parameters_.model().text(Var::SerialNumberRead);
}

QString MainWindowModule::SetAccess::serialNumberText() const
{
    return parameters_.model().text(Var::SerialNumberBox);
}

void MainWindowModule::SetAccess::setSerialNumberText(const QString& text)
{
    parameters_.model().setText(Var::SerialNumberBox, text);
}

QString MainWindowModule::SetAccess::serialNumberEdit() const
{
    return parameters_.model().text(Var::SerialNumberEdit);
}

void MainWindowModule::SetAccess::setSerialNumberEdit(const QString& serialNumber)
{
    parameters_.model().setText(Var::SerialNumberEdit, serialNumber);
}

ChangeTracker& MainWindowModule::SetAccess::changes() { return parameters_.changes(); }

// ---- the main window's commands in the link and the parameter set -------------------------------

bool MainWindowModule::applyPendingEdits()
{
    // existing() creates no page: with the password page never opened, there is nothing to apply.
    if (auto* page = static_cast<Form_Paßwort*>(window_.registry().existing(FormName::Paßwort)))
        page->applyPendingEdit();
    return true;   // a password is normalised, never refused
}

// These calls forward unchanged to the parameter set or the link.
void MainWindowModule::Parameter_wiederherstellen() { parameters_.set().Parameter_wiederherstellen(); }
void MainWindowModule::Programmstart_0() { link_.Programmstart_0(); }
void MainWindowModule::portOutput(const QByteArray& bytes) { link_.portOutput(bytes); }
void MainWindowModule::setWatchdogEnabled(bool on) { link_.setWatchdogEnabled(on); }
void MainWindowModule::setReconnectEnabled(bool on) { link_.setReconnectEnabled(on); }
void MainWindowModule::WatchdogReset() { link_.WatchdogReset(); }
// Starting and stopping the blink both map onto the link's single setBlinking switch.
void MainWindowModule::startParameterBlink() { link_.setBlinking(true); }
void MainWindowModule::stopParameterBlink() { link_.setBlinking(false); }
void MainWindowModule::Initialisierungsdatei_schreiben() { link_.Initialisierungsdatei_schreiben(); }
void MainWindowModule::applyLanguage(std::uint8_t languageCode) { link_.applyLanguage(languageCode); }
void MainWindowModule::endProgram() { link_.endProgram(); }
