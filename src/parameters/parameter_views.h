#pragma once
// What the parameter set needs of the windows and the link, as small interfaces that the main
// window, the pages and the link implement (tests substitute recorders).
#include <QString>
#include <optional>

#include "common/colours.h"

// The main window's "Parameter" field Text_Option1, its blinking and the status display's serial
// number.
class ParameterStatusView {
public:
    virtual ~ParameterStatusView() = default;
    // Text (nullopt: keep the text), background and text colour of Text_Option1.
    virtual void setParameterField(const std::optional<QString>& text, BgrColour back,
                                   BgrColour fore) = 0;
    virtual void setParameterFieldBack(BgrColour back) = 0;
    // Disables Timer_Blinklicht_ein and Timer_Blinklicht_aus.
    virtual void stopBlinking() = 0;
    // Text_Seriennummer of Form_Statusanzeige.
    virtual void showStatusSerialNumber(const QString& serial) = 0;
};

// Which speed-controller inputs are enabled (Drehgeber Anzeige).
struct EncoderInputs {
    bool closedLoop = true;       // the twelve closed-loop pairs
    bool sensorlessKv = true;     // the ohneRegler_Kv pair
    bool sensorlessOthers = false;  // ohneRegler_Kd, _KRuck, _Flussanhebung
    bool operator==(const EncoderInputs&) const = default;
};

// The parameter pages, refreshed from the model as one.
class ParameterPages {
public:
    virtual ~ParameterPages() = default;
    // Sets every bound control from the model without running the pages' change handlers.
    virtual void refreshFromModel() = 0;
    // Applies the enabling of the speed-controller inputs.
    virtual void setEncoderInputs(const EncoderInputs& inputs) = 0;
};

// The language texts (Konfig Deutsch / Konfig Englisch); neither changes LanguageCode.
class LanguageTexts {
public:
    virtual ~LanguageTexts() = default;
    virtual void Konfig_Deutsch() = 0;
    virtual void Konfig_Englisch() = 0;
};

// The controller-status request of the link ("AY?"). Runs V25 Status aktualisieren on a reply
// with the right header.
class StatusRequester {
public:
    virtual ~StatusRequester() = default;
    virtual void V25_Status_anfordern() = 0;
};

// The link's watchdog and polling-loop timer (Timer_Watchdog, Timer_Hauptprogrammschleife),
// held off while a file dialog waits.
class FileCommandTimers {
public:
    virtual ~FileCommandTimers() = default;
    virtual void WatchdogReset() = 0;
    virtual void setWatchdogEnabled(bool on) = 0;
    virtual void setPollingTimerEnabled(bool on) = 0;
};

// The result line of the wizard's save page (Form_Wizzard_001a.Label3).
class SaveResultView {
public:
    virtual ~SaveResultView() = default;
    virtual void setSaveResultText(const QString& text) = 0;
};

// The file dialogs; an empty path means cancelled.
class ParameterFileDialogs {
public:
    virtual ~ParameterFileDialogs() = default;
    virtual QString openParameterFile(const QString& filter) = 0;
    virtual QString saveParameterFile(const QString& filter, const QString& defaultName) = 0;
};
