#pragma once
// What the start procedure calls in the link, the settings file and the language texts, and
// what it asks of the windows. The program binds these to the real classes; tests record.
#include <QString>
#include <cstdint>

#include "link/reception.h"

class StartupServices {
public:
    virtual ~StartupServices() = default;
    // Settings file: read into / write from ProgramState::SettingsBytes; defaults.
    // Each reports its own failures.
    virtual void Initialisierungsdatei_lesen() = 0;
    virtual void Initialisierungsdatei_schreiben() = 0;
    virtual void Write_korqmt_Init() = 0;
    // Link timers: the direct-link interval profile of the link's own timers.
    virtual void TimerInit() = 0;
    virtual void WatchdogReset() = 0;
    virtual void ActivityLampRed() = 0;
    virtual void ActivityLampYellow() = 0;
    virtual void stopParameterBlink() = 0;            // Timer_Blinklicht_ein and _aus disabled
    virtual void setMainLoopEnabled(bool on) = 0;     // Timer_Hauptprogrammschleife
    // The serial line: the start procedure takes it (a reply coming in ends for `why`) and
    // hands it back to the polling loop, whose timer then runs.
    virtual void takeLineForStart(ReceptionEnd why) = 0;
    virtual void giveLineBack() = 0;
    // The rest of a reply the start cut short is still arriving: the identification waits.
    virtual bool lineSettling() = 0;
    // Serial port: closes it if open and sets its port number from the digit ("1" or "2").
    virtual void selectPort(const QString& comPort) = 0;
    // Requests: "AV?" (sets Online and DeviceIdentified) and "Av?".
    virtual void Verbindung_prüfen() = 0;
    virtual void V25_Versionsstring_anfordern() = 0;
    // Language texts: Konfig Deutsch (0) or Konfig Englisch (1).
    virtual void applyLanguage(std::uint8_t languageCode) = 0;
};

// Windows the start-up touches beyond the main window's own state.
class StartupView {
public:
    virtual ~StartupView() = default;
    virtual void showStartWindow() = 0;
    virtual void hideStartWindow() = 0;
    virtual void setProgressText(const QString& text) = 0;             // Label4 of the start window
    virtual void setVersionTexts(const QString& title, const QString& aboutVersion,
                                 const QString& aboutBuilt) = 0;      // Label1; about box Label2, Label7
    virtual void setTripFolderText(const QString& folder) = 0;        // trip-recording settings Text1
    virtual void markPortOptions(const QString& comPort) = 0;         // port page, display only
    virtual void clearStatusDisplayFields() = 0;                      // the status display's boxes
    // Check1 "Fahrtaufzeichnung nur bei Störung", Check2 "alle Fahrten aufzeichnen"; a box that
    // changes runs its own click handling.
    virtual void markTripRecordingChecks(bool check1, bool check2) = 0;
    virtual void ArrangeWindows() = 0;
    virtual void showMainWindow() = 0;                                // Form_Hauptfenster
};

// What the start procedure shows on the main window and its child windows (the main window
// implements it). Every body is empty: an unconnected host does nothing.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    virtual void setAboutVersionTexts(const QString& /*version*/, const QString& /*built*/) {}
    virtual void clearStatusDisplayFields() {}
    virtual void ArrangeWindows() {}
    virtual void showMainWindow() {}
};

// The trip-recording settings window: its folder box and its two check boxes (see
// StartupView::markTripRecordingChecks).
class TripRecordingSettingsView {
public:
    virtual ~TripRecordingSettingsView() = default;
    virtual void setTripFolderText(const QString& /*folder*/) {}
    virtual void markTripRecordingChecks(bool /*check1*/, bool /*check2*/) {}
};

// The start procedure as the link's watchdog, the reset and the port page call it.
class StartProcedure {
public:
    virtual ~StartProcedure() = default;
    virtual void Programmstart_0() = 0;
};
