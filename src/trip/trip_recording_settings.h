#pragma once
// The trip-recording settings window's state and handlers (Form_Fahrtaufzeichnung_Einstellungen):
// the two mode boxes, which write settings bytes 10 and 11 and the settings file, the folder of
// the automatic saves (Text1) and the hidden counter of saved records. The start procedure
// sets the folder and the boxes through TripRecordingSettingsView.
#include <QString>
#include <functional>
#include <vector>

#include "common/program_state.h"
#include "link/startup_services.h"

class TripRecordingSettings : public TripRecordingSettingsView {
public:
    // `writeSettingsFile` is Initialisierungsdatei schreiben.
    TripRecordingSettings(ProgramState& state, std::function<void()> writeSettingsFile);

    // Check1 "Fahrtaufzeichnung nur bei Störung" (mode 2), Check2 "alle Fahrten aufzeichnen"
    // (mode 1). Setting a box to another value runs its click handler, whoever sets it.
    bool check1() const { return check1_; }
    bool check2() const { return check2_; }
    void setCheck1(bool ticked) { setCheck(1, ticked); }
    void setCheck2(bool ticked) { setCheck(2, ticked); }

    // Text1: the folder the automatic saves go to.
    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder);

    // The hidden counter (Text_Zähler_FAZ, VScroll1, Command_FAZ_Reset): SavedRecordCounter.
    int counter() const { return state_.start.SavedRecordCounter; }
    void setVScroll1(int value);
    void resetCounter();
    // An automatic save has written a record.
    void recordSaved();

    // TripRecordingSettingsView: the start procedure.
    void setTripFolderText(const QString& folder) override { setFolder(folder); }
    void markTripRecordingChecks(bool check1, bool check2) override;

    // The window follows the state.
    void listen(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }

private:
    void setCheck(int box, bool ticked);
    void clicked(int box);
    void store(std::uint8_t mode, std::uint8_t on);
    void notify() const;

    ProgramState& state_;
    std::function<void()> writeSettingsFile_;
    bool check1_ = false;
    bool check2_ = false;
    QString folder_;
    std::vector<std::function<void()>> listeners_;
};
