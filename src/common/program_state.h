#pragma once
// The program-wide shared state: switches, request flags, link state, the replies kept after
// they were handed on, write-confirmation counters and the settings bytes. Plain data, grouped
// by owner; one instance lives in the AppContext, and every test makes a fresh one.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "common/colours.h"
#include "common/link_requests.h"
#include "common/owned_flag.h"

class ChangeTracker;
class Line;
class LinkBusy;

// Who owns the serial line: the polling loop, the reception of one long reply (a trip record,
// the event log), the start procedure or the terminal mode. Exactly one at a time.
enum class LineOwner : std::uint8_t { Polling, Reception, Start, Terminal };

struct Switches {
    OwnedFlag<LinkBusy> CommBusy;   // set and cleared by LinkBusy only
    // A pause holds the link (LinkPause): nothing is sent and the polling loop does no step.
    OwnedFlag<LinkBusy> LinkPaused;
    OwnedFlag<LinkBusy> FreeAfterPause;   // the link is freed when the pause ends
    // The line's owner; CommBusy stays set while it is not the polling loop, and only the owner
    // frees the line (LinkBusy::handTo).
    OwnedValue<LineOwner, LinkBusy> Owner;
    // A file dialog holds the polling: the loop only watches for a trip's end meanwhile.
    OwnedFlag<Line> PollingHeldByDialog;
    bool Online = false;
    bool DeviceIdentified = false;
    OwnedFlag<Switches> PollingActive;
    // The pause button paused the polling: nothing is polled, trips are not watched for.
    OwnedFlag<Switches> PausedByButton;
    // The button's pause was pressed after the polling was last paused by anything else (a view,
    // a dialog): what resumes the polling then leaves it standing.
    OwnedFlag<Switches> PausePressedLast;
    bool TripActive = false;
    bool ParamsLoaded = false;
    // Edits not yet confirmed by the converter; set and cleared by ChangeTracker only.
    OwnedFlag<ChangeTracker> ParamSetChanged;
    std::uint8_t ServiceMode = 0;        // 0 normal, 1 service
    std::uint8_t LanguageCode = 0;       // 0 German, 1 English (other values show German)
    QString ComPort = QStringLiteral("1");
    std::uint8_t ModemCallAnswered = 0;  // 1 after a modem call was answered in normal mode
    std::int16_t TripSamplesAvailable = 0;
    std::uint8_t StartupInProgress = 0;

    // Resumes or pauses the cyclic polling for a view, a dialog, the start procedure or the
    // reconnect. Resuming ends the pause button's pause only where the polling was paused over it
    // (a view opened during the pause is closed); a pause pressed since stands until the button
    // is pressed again.
    void setPollingActive(bool on)
    {
        if (!on) {
            PollingActive.set(false);
            PausePressedLast.set(false);
            return;
        }
        if (PausedByButton && PausePressedLast)
            return;
        PollingActive.set(true);
        PausedByButton.set(false);
    }
    // The pause button's pause: the cyclic polling stops, and no trip is watched for.
    void pauseByButton()
    {
        PollingActive.set(false);
        PausedByButton.set(true);
        PausePressedLast.set(true);
    }
    // The pause button's release: the cyclic polling runs again, whatever paused it.
    void resumeByButton()
    {
        PollingActive.set(true);
        PausedByButton.set(false);
        PausePressedLast.set(false);
    }
    bool receiving() const { return Owner == LineOwner::Reception; }
};

struct LinkState {
    std::uint8_t StatePollCount = 0;
    QString VersionText1;
    QString VersionText2;
    std::int16_t TripSampleCount = 0;
    std::int32_t TripRecordLength = 0;
    // The trip record asked for was asked for by hand: it is shown once it is in (the record's
    // reception takes this with it when its request goes out).
    bool ManualFetchNoSave = false;
};

// Replies that are still needed after they were handed on.
struct ReplyBuffers {
    QByteArray StatusRecordBuffer;     // the last status reply; the write confirmation decodes it again
    QByteArray ParamReadReplyBuffer;   // the last parameter reply, for the overview
    QByteArray TripRecordBuffer;       // the trip record shown (received or loaded), for a redisplay
};

struct WriteConfirmState {
    std::uint8_t NextSequenceNumber = 0;
    std::uint8_t ReportedSequenceNumber = 0;
    std::uint8_t SentSequenceNumber = 0;
    bool WriteConfirmPending = false;
    std::uint8_t WriteCheckCount = 0;
    std::uint8_t WriteSerialNumber = 0;
    // A valid status record was decoded after the last write frame was built: only then may
    // its counter confirm the write.
    bool StatusSinceWrite = false;
};

constexpr int SettingsSize = 255;
using SettingsBytes = std::array<std::uint8_t, SettingsSize>;

// Values the start procedure sets or clears that other subsystems own.
struct StartupShared {
    std::uint8_t AutoRecordMode = 0;      // settings byte 10
    std::uint8_t AutoRecordOn = 0;        // settings byte 11
    std::int16_t SavedRecordCounter = 0;
    std::uint8_t EventLogRecordCount = 0;
    QString SerialNumberEdit;
};

struct ProgramState {
    Switches sw;
    RequestFlags req;
    LinkState link;
    ReplyBuffers buf;
    WriteConfirmState confirm;
    std::array<std::uint8_t, SettingsSize> SettingsBytes{};
    ColourPalette colours;
    StartupShared start;
};
