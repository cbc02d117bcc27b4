/*
 * Stands in for the start procedure's services and its view, recording each call in order in a
 * string list so a test can compare the sequence it ran. FakeStartupServices keeps the settings
 * file as a byte array. Reading an empty array writes the defaults and saves them. Identification
 * sets Online and DeviceIdentified from converterAnswers. The optional hooks let a test run code,
 * such as moving the clock, in the middle of identification or language setup. FakeStartupView
 * keeps the progress texts in order and the last values passed to its other setters.
 */
#pragma once
// Recording fakes for what the start procedure calls.
#include <QStringList>
#include <functional>

#include "common/program_state.h"
#include "link/startup_services.h"

struct FakeStartupServices : StartupServices {
    explicit FakeStartupServices(ProgramState& s) : st(s) {}
    ProgramState& st;
    QStringList calls;
    bool converterAnswers = true;
    std::function<void()> onIdentify;   // e.g. lets the clock run while the reply is awaited
    std::function<void()> onLanguage;   // e.g. lets the clock run while the texts are set
    QByteArray fileBytes;               // the settings file; empty: none

    void Initialisierungsdatei_lesen() override
    {
        calls << "lesen";
        // With no file, the list gets "lesen", "defaults" and "schreiben" in that order, and
        // fileBytes then holds the default settings.
        if (fileBytes.isEmpty()) {
            Write_korqmt_Init();
            return;
        }
        // A file shorter than SettingsSize overwrites only its own length and leaves the rest of
        // SettingsBytes unchanged.
        for (int i = 0; i < SettingsSize && i < fileBytes.size(); ++i)
            st.SettingsBytes[i] = std::uint8_t(fileBytes[i]);
    }
    void Initialisierungsdatei_schreiben() override
    {
        calls << "schreiben";
        // Saves all SettingsSize bytes, so a later read restores exactly these settings.
        fileBytes = QByteArray(reinterpret_cast<const char*>(st.SettingsBytes.data()), SettingsSize);
    }
    void Write_korqmt_Init() override
    {
        calls << "defaults";
        const char* d = "41QMT4001";
        // Only the first ten bytes change: nine characters and a terminating zero.
        for (int i = 0; i < 9; ++i)
            st.SettingsBytes[i] = std::uint8_t(d[i]);
        st.SettingsBytes[9] = 0;
        Initialisierungsdatei_schreiben();
    }
    void TimerInit() override { calls << "TimerInit"; }
    void WatchdogReset() override { calls << "WatchdogReset"; }
    void ActivityLampRed() override { calls << "LampRed"; }
    void ActivityLampYellow() override { calls << "LampYellow"; }
    void stopParameterBlink() override { calls << "stopBlink"; }
    void setMainLoopEnabled(bool on) override { calls << QStringLiteral("mainLoop %1").arg(on); }
    void takeLineForStart(ReceptionEnd why) override
    {
        calls << QStringLiteral("takeLine %1").arg(receptionEndName(why));
    }
    void giveLineBack() override { calls << "giveLineBack"; }
    int settlingLooks = 0;   // how many looks still find the line busy
    // With settlingLooks = 2, the first two looks log "settling" and return true; the third
    // returns false and logs nothing.
    bool lineSettling() override
    {
        if (settlingLooks == 0)
            return false;
        --settlingLooks;
        calls << "settling";
        return true;
    }
    void selectPort(const QString& p) override { calls << "port " + p; }
    void Verbindung_prüfen() override
    {
        calls << "AV?";
        // The hook runs before the answer is stored, so code in it still sees the previous Online
        // and DeviceIdentified values.
        if (onIdentify)
            onIdentify();
        st.sw.Online = converterAnswers;
        st.sw.DeviceIdentified = converterAnswers;
    }
    void V25_Versionsstring_anfordern() override { calls << "Av?"; }
    void applyLanguage(std::uint8_t code) override
    {
        calls << QStringLiteral("language %1").arg(code);
        if (onLanguage)
            onLanguage();
    }
};

struct FakeStartupView : StartupView {
    QStringList calls;
    QStringList progress;
    // Stays empty until markTripRecordingChecks is called, so a test can tell whether it ran.
    std::optional<std::pair<bool, bool>> tripChecks;
    QString title, aboutVersion, aboutBuilt, tripFolder, portMarked;

    void showStartWindow() override { calls << "showStart"; }
    void hideStartWindow() override { calls << "hideStart"; }
    void setProgressText(const QString& t) override { progress << t; }
    void setVersionTexts(const QString& t, const QString& v, const QString& b) override
    {
        title = t;
        aboutVersion = v;
        aboutBuilt = b;
    }
    void setTripFolderText(const QString& f) override { tripFolder = f; }
    void markPortOptions(const QString& p) override { portMarked = p; }
    void clearStatusDisplayFields() override { calls << "clearStatus"; }
    void markTripRecordingChecks(bool c1, bool c2) override { tripChecks = {c1, c2}; }
    void ArrangeWindows() override { calls << "ArrangeWindows"; }
    void showMainWindow() override { calls << "showMain"; }
};
