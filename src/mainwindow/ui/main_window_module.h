#pragma once
// The main window and live status as a module: the frame with its menus, bars and status
// fields, the main window's commands, the live-state and controller-status decoders with the
// status display, the controller-status page and the shaft, the password and serial-number
// pages, help, about and the dialog holder. It serves the windows the link and the parameter
// set write (the main window's fields, the status display), the start-up's main-window steps,
// the decoders and the file dialogs.
#include <QString>
#include <optional>

#include "common/app_context.h"
#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/ui/module.h"
#include "link/link_view.h"
#include "link/startup_services.h"
#include "mainwindow/frame_services.h"
#include "mainwindow/live_status.h"
#include "mainwindow/main_window_logic.h"
#include "mainwindow/parameter_set_access.h"
#include "mainwindow/password_page.h"
#include "mainwindow/serial_number_page.h"
#include "mainwindow/shaft_animation.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "parameters/parameter_views.h"
#include "trip/trip_clients.h"

class DialogFolders;
class FileDialogs;
class Form_Datei_Operation;
class PrinterDialogs;
class LinkModule;
class ParametersModule;

class MainWindowModule : public Module,
                         public LinkView,
                         public StartupHost,
                         public ParameterStatusView,
                         public ParameterPages,
                         public ParameterFileDialogs,
                         public TripMainWindow,
                         public TripFileDialogs,
                         private FrameServices,
                         private PendingEdits,
                         private MainWindowStatusFields,
                         private StatusPulseBytesSink,
                         private LiveStateSources {
public:
    MainWindowModule(AppContext& ctx, FrameModel& frame, CommandTable& commands,
                     FormRegistry& forms, ParametersModule& parameters, LinkModule& link);
    ~MainWindowModule() override;

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override;

    // The decoders of the link's live-state and controller-status replies.
    StatusDecoders& statusDecoders() { return live_; }

    // LinkView: the main window's fields and the status display (Text_Option3 also for
    // TripMainWindow).
    void setText_Online(const QString& text) override;
    void setText_Option1_Text(const QString& text) override;
    void setText_Option1_BackColor(BgrColour colour) override;
    void setText_Option1_ForeColor(BgrColour colour) override;
    void setText_Blinklicht_Text(const QString& portDigit) override;
    void setText_Blinklicht_BackColor(BgrColour colour) override;
    void setCommand_Pause_Caption(const QString& caption) override;
    void setText_Version(const QString& text) override;
    void setText_Option3(const QString& text) override;
    void setText_Option3_Style(BgrColour back, BgrColour fore, bool bold) override;
    void setText_Zeit(const QString& text) override;

    // TripMainWindow: the status display's message line and progress bar, the efficiency
    // samples.
    void setText_Option3_Visible(bool visible) override;
    void setProgressBar1_Value(int value) override;
    void setProgressBar1_Visible(bool visible) override;
    void restartEfficiencySampling() override;
    void setTripBarProgress(int value, int maximum) override;
    void setStandingNote(StandingNote which, const QString& text) override
    {
        live_.display().setStandingNote(which, text);
    }

    // TripFileDialogs on the dialog holder.
    std::optional<QString> saveTripFile(const QString& filter, const QString& fileName) override;
    std::optional<QString> openTripFile(const QString& filter) override;
    std::optional<QString> saveExportFile(const QString& filter, const QString& fileName) override;

    // StartupHost
    void setAboutVersionTexts(const QString& version, const QString& built) override;
    void clearStatusDisplayFields() override;
    void ArrangeWindows() override;
    void showMainWindow() override;

    // ParameterStatusView
    void setParameterField(const std::optional<QString>& text, BgrColour back,
                           BgrColour fore) override;
    void setParameterFieldBack(BgrColour back) override;
    void showStatusSerialNumber(const QString& serial) override;

    // ParameterPages: the password and serial-number pages show the decoded set.
    void refreshFromModel() override;

    // ParameterFileDialogs on the dialog holder.
    QString openParameterFile(const QString& filter) override;
    QString saveParameterFile(const QString& filter, const QString& defaultName) override;

    // The hidden dialog holder's file and printer dialogs.
    FileDialogs& fileDialogs();
    // Where the file dialogs open (the program tells it the trip folder).
    DialogFolders& dialogFolders();
    PrinterDialogs& printerDialogs();

    Form_Hauptfenster& window() { return window_; }
    MainWindowLogic& logic() { return logic_; }
    const MainWindowLogic& logic() const { return logic_; }
    LiveStatus& live() { return live_; }
    ShaftAnimation& shaft() { return shaft_; }
    PasswordPage& passwordPage() { return passwordPage_; }
    SerialNumberPage& serialPage() { return serialPage_; }

private:
    // The password and serial-number pages' view of the parameter model.
    class SetAccess : public ProgramStateAccess {
    public:
        SetAccess(ProgramState& state, ParametersModule& parameters)
            : ProgramStateAccess(state), parameters_(parameters)
        {
        }
        QString loadedPassword() const override;
        QString password() const override;
        void setPassword(const QString& password) override;
        QString serialNumberRead() const override;
        QString serialNumberText() const override;
        void setSerialNumberText(const QString& text) override;
        QString serialNumberEdit() const override;
        void setSerialNumberEdit(const QString& serialNumber) override;
        ChangeTracker& changes() override;

    private:
        ParametersModule& parameters_;
    };

    // FrameServices: what the main window's commands call in the link and the parameter set.
    void Parameter_wiederherstellen() override;
    void Programmstart_0() override;
    void portOutput(const QByteArray& bytes) override;
    void setWatchdogEnabled(bool on) override;
    void setReconnectEnabled(bool on) override;
    void WatchdogReset() override;
    void startParameterBlink() override;
    void stopParameterBlink() override;
    void Initialisierungsdatei_schreiben() override;
    void applyLanguage(std::uint8_t languageCode) override;
    void setMessageLine(const QString& text) override { setText_Option3(text); }
    void endProgram() override;

    // PendingEdits: a new password still in its box.
    bool applyPendingEdits() override;

    // MainWindowStatusFields
    void setTravelPhaseText(const QString& text) override;
    void setParameterFieldText(const QString& text) override;
    void setRecordingField(const std::optional<QString>& text, std::optional<BgrColour> textColour,
                           std::optional<BgrColour> background) override;
    void setOnlineText(const QString& text) override;

    // StatusPulseBytesSink and LiveStateSources: the parameter set's side of the decoders.
    void setStatusPulseBytes(const std::array<std::uint8_t, 4>& bytes) override;
    int ParSpeedV0() const override;
    std::uint8_t AutoRecordOn() const override;
    std::uint8_t AutoRecordMode() const override;
    QString SerialNumberEdit() const override;

    AppContext& ctx_;
    FrameModel& frame_;
    ParametersModule& parameters_;
    LinkModule& link_;
    LiveStatus live_;
    ShaftAnimation shaft_;
    SetAccess setAccess_;
    PasswordPage passwordPage_;
    SerialNumberPage serialPage_;
    MainWindowLogic logic_;
    Form_Hauptfenster window_;
    Form_Datei_Operation* dialogs_ = nullptr;   // owned by the main window
};
