#pragma once
// Turns each 58-byte live-state record into the status display, the main window's travel-phase
// and recording fields, the running-trip flag, the automatic trip-record request and the
// efficiency samples.
#include <QByteArray>
#include <optional>

#include "common/number_format.h"
#include "common/program_state.h"
#include "common/state_record.h"
#include "mainwindow/efficiency_sampling.h"
#include "mainwindow/status_display_model.h"
#include "mainwindow/status_ports.h"

class LiveStateDecoder {
public:
    LiveStateDecoder(ProgramState& state, StatusDisplayModel& display,
                     EfficiencySampling& efficiency, const StatusDecoderPorts& ports);

    // Decodes the record; a record of any length but 58 is ignored (returns false).
    bool decode(const QByteArray& bytes);

private:
    void showSignals(const StateRecord& r, std::uint8_t lang);
    void showVoltage(const StateRecord& r);
    void sampleEfficiency(const StateRecord& r);
    void updateRecordingField(std::uint8_t lang);

    ProgramState& state_;
    StatusDisplayModel& display_;
    EfficiencySampling& efficiency_;
    const StatusDecoderPorts& ports_;
    // The number texts of the last record: most records repeat most values.
    NumberTexts numbers_;
    struct PhaseText {
        int phase;
        std::uint8_t language;
        std::optional<QString> text;
    };
    std::optional<PhaseText> phaseText_;   // the travel phase's text of the last record
    double cosPhiShown_ = 0;  // Text_cosphi's value as shown
    double powerShown_ = 0;   // Text_PMotor's value as shown
};
