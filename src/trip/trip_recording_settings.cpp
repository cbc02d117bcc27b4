/*
 * Keeps the two mode boxes, the save folder and the saved-record counter, and calls every listener
 * after each change. Ticking one box unticks the other and stores the ticked box's mode with on =
 * 1 in the start state, in settings bytes 10 and 11 and in the settings file; box 1 stores mode 2
 * and box 2 stores mode 1. Leaving both boxes clear stores mode 0 with on = 0.
 */
#include "trip/trip_recording_settings.h"

#include <algorithm>
#include <limits>

TripRecordingSettings::TripRecordingSettings(ProgramState& state,
                                             std::function<void()> writeSettingsFile)
    : state_(state), writeSettingsFile_(std::move(writeSettingsFile))
{
}

void TripRecordingSettings::setFolder(const QString& folder)
{
    folder_ = folder;
    notify();
}

void TripRecordingSettings::setCheck(int box, bool ticked)
{
    // Any box number other than 1 acts on box 2.
    bool& value = box == 1 ? check1_ : check2_;
    if (value == ticked)
        return;   // no change, no click
    value = ticked;
    clicked(box);
}

void TripRecordingSettings::clicked(int box)
{
    const bool ticked = box == 1 ? check1_ : check2_;
    if (ticked) {
        // Unticking the other box runs its click handler as well; since that box is now clear and
        // this one is ticked, the nested call neither recurses further nor stores mode 0.
        setCheck(box == 1 ? 2 : 1, false);
        store(box == 1 ? 2 : 1, 1);
    }
    if (!check1_ && !check2_)
        store(0, 0);
    notify();
}

void TripRecordingSettings::store(std::uint8_t mode, std::uint8_t on)
{
    state_.start.AutoRecordMode = mode;
    state_.start.AutoRecordOn = on;
    state_.SettingsBytes[10] = mode;
    state_.SettingsBytes[11] = on;
    if (writeSettingsFile_)
        writeSettingsFile_();
}

void TripRecordingSettings::markTripRecordingChecks(bool check1, bool check2)
{
    setCheck(1, check1);
    setCheck(2, check2);
}

void TripRecordingSettings::setVScroll1(int value)
{
    // Values are clamped to 0..32767, so the int16 counter never wraps.
    state_.start.SavedRecordCounter = std::int16_t(std::clamp(value, 0, 32767));
    notify();
}

void TripRecordingSettings::resetCounter()
{
    state_.start.SavedRecordCounter = 0;
    notify();
}

void TripRecordingSettings::recordSaved()
{
    // The counter stops at 32767 instead of overflowing into negative values.
    if (state_.start.SavedRecordCounter < std::numeric_limits<std::int16_t>::max())
        ++state_.start.SavedRecordCounter;
    notify();
}

void TripRecordingSettings::notify() const
{
    for (const auto& l : listeners_)
        l();
}
