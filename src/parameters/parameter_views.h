#pragma once
// What the parameter set needs of the windows and the link, as small interfaces that the main
// window, the pages and the link implement (tests substitute recorders). Every body is empty:
// a client that is not connected does nothing.
#include <QString>
#include <optional>

#include "common/colours.h"

// The main window's "Parameter" field Text_Option1 and the status display's serial number.
class ParameterStatusView {
public:
    virtual ~ParameterStatusView() = default;
    // Text (nullopt: keep the text), background and text colour of Text_Option1.
    virtual void setParameterField(const std::optional<QString>& /*text*/, BgrColour /*back*/,
                                   BgrColour /*fore*/) {}
    virtual void setParameterFieldBack(BgrColour /*back*/) {}
    // Text_Seriennummer of Form_Statusanzeige.
    virtual void showStatusSerialNumber(const QString& /*serial*/) {}
};

// The blinking of the "Parameter" field (the link's Timer_Blinklicht_ein and _aus): on enables
// Timer_Blinklicht_ein, off disables both; it blinks while either is enabled.
class ParameterBlink {
public:
    virtual ~ParameterBlink() = default;
    virtual void setBlinking(bool /*on*/) {}
    virtual bool isBlinking() const { return false; }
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
    virtual void refreshFromModel() {}
    // Applies the enabling of the speed-controller inputs.
    virtual void setEncoderInputs(const EncoderInputs& /*inputs*/) {}
};

// The language texts (Konfig Deutsch / Konfig Englisch); neither changes LanguageCode.
class LanguageTexts {
public:
    virtual ~LanguageTexts() = default;
    virtual void Konfig_Deutsch() {}
    virtual void Konfig_Englisch() {}
};

// The controller-status request of the link ("AY?"). Runs V25 Status aktualisieren on a reply
// with the right header.
class StatusRequester {
public:
    virtual ~StatusRequester() = default;
    virtual void V25_Status_anfordern() {}
};

// The link's watchdog and polling-loop timer (Timer_Watchdog, Timer_Hauptprogrammschleife),
// held off while a file dialog waits.
class FileCommandTimers {
public:
    virtual ~FileCommandTimers() = default;
    virtual void WatchdogReset() {}
    virtual void setWatchdogEnabled(bool /*on*/) {}
    virtual void setPollingTimerEnabled(bool /*on*/) {}
};

// The result line of the wizard's save page (Form_Wizzard_001a.Label3).
class SaveResultView {
public:
    virtual ~SaveResultView() = default;
    virtual void setSaveResultText(const QString& /*text*/) {}
};

// The file dialogs; an empty path means cancelled.
class ParameterFileDialogs {
public:
    virtual ~ParameterFileDialogs() = default;
    virtual QString openParameterFile(const QString& /*filter*/) { return {}; }
    virtual QString saveParameterFile(const QString& /*filter*/, const QString& /*defaultName*/)
    {
        return {};
    }
};
