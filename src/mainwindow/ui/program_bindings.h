#pragma once
// The program's bindings of the subsystems' small interfaces to the real parts: each class
// holds the program's parts and forwards to them when called (never while being built).
#include <set>

#include "common/link_seams.h"
#include "link/link_view.h"
#include "link/modem_link.h"
#include "link/startup_services.h"
#include "mainwindow/frame_services.h"
#include "mainwindow/parameter_set_access.h"
#include "mainwindow/status_ports.h"
#include "parameters/parameter_views.h"

struct ProgramParts;

// What the link, the live-state decoder and the parameter set write on the windows: the main
// window's fields through the FrameModel, the status display's through its model, the port
// page's options on the page when it exists.
class ProgramViews : public LinkView,
                     public MainWindowStatusFields,
                     public ParameterStatusView {
public:
    explicit ProgramViews(ProgramParts& p) : p_(p) {}

    // LinkView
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
    void setOption_Comm1(bool on) override;
    void setOption_Comm2(bool on) override;
    // The event-log window and the trip graph's progress label have no window yet: their
    // LinkView defaults do nothing.

    // MainWindowStatusFields
    void setTravelPhaseText(const QString& text) override;
    void setParameterFieldText(const QString& text) override;
    void setRecordingField(const std::optional<QString>& text, std::optional<BgrColour> textColour,
                           std::optional<BgrColour> background) override;
    void setOnlineText(const QString& text) override;

    // ParameterStatusView
    void setParameterField(const std::optional<QString>& text, BgrColour back,
                           BgrColour fore) override;
    void setParameterFieldBack(BgrColour back) override;
    void stopBlinking() override;
    void showStatusSerialNumber(const QString& serial) override;

private:
    ProgramParts& p_;
};

// The receivers of the two long replies. A trip record goes to the trip intake (checked; a
// valid one ends the automatic fetch). The event-log window is not built yet: its reply stays
// in its buffer (ProgramState::buf) and nothing else happens.
class ProgramReceivers : public TripRecordReceiver, public EventLogReceiver {
public:
    explicit ProgramReceivers(ProgramParts& p) : p_(p) {}
    void tripRecordReceived() override;
    void eventLogReceived() override {}

private:
    ProgramParts& p_;
};

// What the live-state decoders read from and hand to other parts.
class ProgramStatusPorts : public StatusPulseBytesSink, public LiveStateSources {
public:
    explicit ProgramStatusPorts(ProgramParts& p) : p_(p) {}

    void setStatusPulseBytes(const std::array<std::uint8_t, 4>& bytes) override;
    int ParSpeedV0() const override;
    std::uint8_t AutoRecordOn() const override;
    std::uint8_t AutoRecordMode() const override;
    QString SerialNumberEdit() const override;

private:
    ProgramParts& p_;
};

// What the parameter set asks of the pages, the language texts, the link's timers and the
// link's status request.
class ProgramParameterBindings : public ParameterPages,
                                 public LanguageTexts,
                                 public FileCommandTimers,
                                 public SaveResultView,
                                 public StatusRequester,
                                 public ParameterFileDialogs {
public:
    explicit ProgramParameterBindings(ProgramParts& p) : p_(p) {}

    // ParameterPages: the registered pages that exist are set from the model; the password and
    // serial-number pages show the decoded set. The speed-controller page, which the encoder
    // inputs enable, is not built yet.
    void refreshFromModel() override;
    void setEncoderInputs(const EncoderInputs& inputs) override;

    // LanguageTexts: the language texts are not built yet; the code stays in LanguageCode.
    void Konfig_Deutsch() override {}
    void Konfig_Englisch() override {}

    // FileCommandTimers
    void WatchdogReset() override;
    void setWatchdogEnabled(bool on) override;
    void setPollingTimerEnabled(bool on) override;

    // SaveResultView: the wizard's save page is not built yet.
    void setSaveResultText(const QString&) override {}

    // StatusRequester: the controller-status request, held off while the link is busy (the
    // write confirmation asks again one interval later).
    void V25_Status_anfordern() override;

    // ParameterFileDialogs on the dialog holder.
    QString openParameterFile(const QString& filter) override;
    QString saveParameterFile(const QString& filter, const QString& defaultName) override;

    const EncoderInputs& encoderInputs() const { return inputs_; }

private:
    ProgramParts& p_;
    EncoderInputs inputs_;
};

// The password and serial-number pages' view of the parameter model and the indicator.
class ProgramSetAccess : public ProgramStateAccess {
public:
    ProgramSetAccess(ProgramParts& p, ProgramState& state) : ProgramStateAccess(state), p_(p) {}

    QString loadedPassword() const override;
    QString password() const override;
    void setPassword(const QString& password) override;
    QString serialNumberRead() const override;
    QString serialNumberText() const override;
    void setSerialNumberText(const QString& text) override;
    QString serialNumberEdit() const override;
    void setSerialNumberEdit(const QString& serialNumber) override;
    void setFieldPending(EditedTextField field, bool pending) override;
    bool anyEditPending() const override;
    void setBlinking(bool on) override;
    bool isBlinking() const override;

    // The loaders, the discard and a confirmed write clear every mark.
    void clearMarks() { marks_.clear(); }

private:
    ProgramParts& p_;
    std::set<EditedTextField> marks_;
};

// What the main window's commands and the start procedure call in the link, the settings
// file and the parameter set.
class ProgramServices : public FrameServices, public StartupServices, public StartProcedure {
public:
    explicit ProgramServices(ProgramParts& p) : p_(p) {}

    // FrameServices
    void Parameter_wiederherstellen() override;
    void Programmstart_0() override;
    void portOutput(const QByteArray& bytes) override;
    void setWatchdogEnabled(bool on) override;
    void setReconnectEnabled(bool on) override;
    void WatchdogReset() override;
    void startParameterBlink() override;
    void stopParameterBlink() override;
    void startEventLogReception() override;
    void Initialisierungsdatei_schreiben() override;
    void applyLanguage(std::uint8_t languageCode) override;
    void otherCommand(const QString& command) override;
    void endProgram() override;

    // StartupServices
    void Initialisierungsdatei_lesen() override;
    void Write_korqmt_Init() override;
    void TimerInit() override;
    void ActivityLampRed() override;
    void ActivityLampYellow() override;
    void setMainLoopEnabled(bool on) override;
    void selectPort(const QString& comPort) override;
    void Verbindung_prüfen() override;
    void V25_Versionsstring_anfordern() override;

private:
    ProgramParts& p_;
};

// What the modem link's terminal mode changes on the main window.
class ProgramTerminalHost : public TerminalHost {
public:
    explicit ProgramTerminalHost(ProgramParts& p) : p_(p) {}

    void hideTerminalWindow(const QString& form) override;
    void setText_Option2(const QString& text) override;

private:
    ProgramParts& p_;
};
