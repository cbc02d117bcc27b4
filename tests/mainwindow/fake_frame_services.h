/*
 * Stands in for the services the main window calls into. Each override appends one readable entry
 * to calls, so a test can check which calls happened and in what order. Port output also keeps its
 * bytes in portWrites, unless portFails is set.
 */
#pragma once
// Records every call the main window makes into other subsystems.
#include <QStringList>

#include "common/reporting.h"
#include "mainwindow/frame_services.h"

struct FakeFrameServices : FrameServices {
    QStringList calls;
    QList<QByteArray> portWrites;
    bool portFails = false;

    void Parameter_wiederherstellen() override { calls << "Parameter_wiederherstellen"; }
    void Programmstart_0() override { calls << "Programmstart_0"; }
    void portOutput(const QByteArray& bytes) override
    {
        calls << "portOutput";
        // With portFails set the call is still logged but its bytes are not kept, and the AppError
        // reaches the caller, so a test can drive the window's failure path.
        if (portFails)
            throw AppError(8018, QStringLiteral("Port ist nicht geöffnet"));
        portWrites << bytes;
    }
    void setWatchdogEnabled(bool on) override { calls << QStringLiteral("watchdog %1").arg(on); }
    void setReconnectEnabled(bool on) override { calls << QStringLiteral("reconnect %1").arg(on); }
    void WatchdogReset() override { calls << "WatchdogReset"; }
    void startParameterBlink() override { calls << "startBlink"; }
    void stopParameterBlink() override { calls << "stopBlink"; }
    void Initialisierungsdatei_schreiben() override { calls << "Initialisierungsdatei_schreiben"; }
    void applyLanguage(std::uint8_t code) override { calls << QStringLiteral("language %1").arg(code); }
    void setMessageLine(const QString& text) override { calls << "message " + text; }
    void setStandingNote(StandingNote which, const QString& text) override
    {
        // The note is logged as its enum's integer value, a space, then the text.
        calls << QStringLiteral("note %1 ").arg(int(which)) + text;
    }
    void endProgram() override { calls << "endProgram"; }
};
