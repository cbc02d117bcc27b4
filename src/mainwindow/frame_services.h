#pragma once
// What the main window's commands call in other subsystems. The program binds these to the
// link, the parameter set and the language texts; tests use a recording fake.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "common/standing_note.h"

class FrameServices {
public:
    virtual ~FrameServices() = default;

    // Parameter set: put the stored image back into every page.
    virtual void Parameter_wiederherstellen() = 0;
    // The start procedure (reset).
    virtual void Programmstart_0() = 0;
    // Writes on the serial port (the hang-up string); throws AppError when the port fails.
    virtual void portOutput(const QByteArray& bytes) = 0;

    // Link timers.
    virtual void setWatchdogEnabled(bool on) = 0;          // Timer_Watchdog
    virtual void setReconnectEnabled(bool on) = 0;         // Timer_Reconnect
    virtual void WatchdogReset() = 0;
    virtual void startParameterBlink() = 0;                // Timer_Blinklicht_ein enabled
    virtual void stopParameterBlink() = 0;                 // both blink timers disabled

    // Settings file and language texts.
    virtual void Initialisierungsdatei_schreiben() = 0;
    virtual void applyLanguage(std::uint8_t languageCode) = 0;   // Konfig Deutsch / Englisch

    // The status display's message line (Text_Option3), and what it shows whenever emptied.
    virtual void setMessageLine(const QString& text) = 0;
    virtual void setStandingNote(StandingNote which, const QString& text) = 0;

    // Ends the program at once.
    virtual void endProgram() = 0;
};
