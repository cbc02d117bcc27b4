#pragma once
// What the status decoders read from and write into other parts of the program: the main
// window's status fields, the efficiency page, the braking-distance boxes of the installation
// and travel-curve pages, the pulses of the last trip for the distance calibration, the
// parameter image and the link's watchdog. Every port is required; until it is connected it
// does nothing, so the decoders run before everything is wired.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "common/client_slot.h"
#include "common/colours.h"
#include "pages/page_ports.h"

// Fields of the main window written by the live-state decoder.
class MainWindowStatusFields {
public:
    virtual ~MainWindowStatusFields() = default;
    virtual void setTravelPhaseText(const QString& /*text*/) {}      // Text_Anzeige
    virtual void setParameterFieldText(const QString& /*text*/) {}   // Text_Option1 (text only)
    // Text_Option2; an empty optional leaves that property as it is.
    virtual void setRecordingField(const std::optional<QString>& /*text*/,
                                   std::optional<BgrColour> /*textColour*/,
                                   std::optional<BgrColour> /*background*/) {}
    virtual void setOnlineText(const QString& /*text*/) {}           // Text_Online
};

// Image bytes 92-95 (the encoder pulses of the last trip), fed only by a valid status record.
class StatusPulseBytesSink {
public:
    virtual ~StatusPulseBytesSink() = default;
    virtual void setStatusPulseBytes(const std::array<std::uint8_t, 4>& /*bytes*/) {}
};

// Values the live-state decoder reads from the parameter model and the trip-recording settings;
// unconnected, every value is 0 or empty.
class LiveStateSources {
public:
    virtual ~LiveStateSources() = default;
    virtual int ParSpeedV0() const { return 0; }                 // mm/s
    virtual std::uint8_t AutoRecordOn() const { return 0; }      // 1 on
    virtual std::uint8_t AutoRecordMode() const { return 0; }    // 1 every trip, 2 fault trips only
    virtual QString SerialNumberEdit() const { return {}; }
};

struct StatusDecoderPorts : ClientSlots {
    Required<MainWindowStatusFields> mainWindow{this, "mainWindow"};
    Required<EfficiencyPageFields> efficiencyPage{this, "efficiencyPage"};
    Required<BrakingDistancePages> brakingPages{this, "brakingPages"};
    Required<StatusPulseBytesSink> pulseBytes{this, "pulseBytes"};
    Required<LastTripPulsesView> lastTripPulses{this, "lastTripPulses"};
    Required<LiveStateSources> sources{this, "sources"};
    Required<void()> watchdogReset{this, "watchdogReset"};
};
