#pragma once
// Turns each controller-status record into the status page, the braking-distance and
// correction boxes and the message line of the status display, the braking-distance boxes of
// the installation and travel-curve pages, the sequence numbers of the write confirmation,
// the number of stored trip samples, the pulses of the last trip and image bytes 92-95.
// A record that fails its header, length or sum test changes nothing.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "common/program_state.h"
#include "mainwindow/status_display_model.h"
#include "mainwindow/status_page_model.h"
#include "mainwindow/status_ports.h"
#include "common/status_record.h"

// Values of the last valid status record that other parts of the program read.
struct ControllerStatusValues {
    std::array<std::int16_t, 4> MinBrakingDistance{};  // v0..v3, mm, at most 32767
    std::uint32_t LastTripPulses = 0;                  // at most 4278190080
    std::int16_t CorrectionDistance = 0;               // magnitude, mm
    bool pulseBytesValid = false;                      // a valid record has been decoded
    std::array<std::uint8_t, 4> pulseBytes{};          // its bytes 18-21 (image bytes 92-95)
};

constexpr std::uint32_t LastTripPulsesLimit = 4278190080u;

class ControllerStatusDecoder {
public:
    ControllerStatusDecoder(ProgramState& state, StatusDisplayModel& display,
                            StatusPageModel& page, ControllerStatusValues& values,
                            const StatusDecoderPorts& ports);

    // Decodes the record; returns false (and changes nothing) when it fails its tests.
    bool decode(const QByteArray& bytes);

private:
    void showPositions(const StatusRecord& r);
    void showBrakingDistances(const StatusRecord& r, std::uint8_t lang);
    void takeSequenceNumber(const StatusRecord& r);

    ProgramState& state_;
    StatusDisplayModel& display_;
    StatusPageModel& page_;
    ControllerStatusValues& values_;
    const StatusDecoderPorts& ports_;
};

// The number the next write carries after the converter reported `reported`: 1 .. 255, a
// reported 255 being followed by 1.
std::uint8_t nextSequenceNumberAfter(std::uint8_t reported);
