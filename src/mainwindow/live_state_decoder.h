#pragma once
// Turns each 58-byte live-state record into the status display, the main window's travel-phase
// and recording fields, the running-trip flag, the automatic trip-record request and the
// efficiency samples.
#include <QByteArray>
#include <optional>

#include "common/program_state.h"
#include "mainwindow/efficiency_sampling.h"
#include "mainwindow/live_state_display.h"
#include "mainwindow/status_display_model.h"
#include "mainwindow/status_ports.h"

class LiveStateDecoder : private StatusRows {
public:
    LiveStateDecoder(ProgramState& state, StatusDisplayModel& display,
                     EfficiencySampling& efficiency, const StatusDecoderPorts& ports);

    // Decodes the record; a record of any length but 58 is ignored (returns false).
    bool decode(const QByteArray& bytes);

private:
    void showPhase(int phase, std::uint8_t lang);
    void showFaultAndVoltageView(const LiveStateShown& shown);
    void sampleEfficiency(const StateRecord& r, const LiveStateShown& shown);
    void updateRecordingField(std::uint8_t lang);

    // StatusRows: the record's boxes go into the display model, which marks for the window
    // only those whose text changed.
    void setText(const QString& box, const QString& text) override
    {
        display_.setText(box, text);
    }
    void setTextAndToolTip(const QString& box, const QString& text, const QString& tip) override
    {
        display_.setTextAndToolTip(box, text, tip);
    }

    ProgramState& state_;
    StatusDisplayModel& display_;
    EfficiencySampling& efficiency_;
    const StatusDecoderPorts& ports_;
    // The number texts of the last record: most records repeat most values.
    LiveStateNumbers numbers_;
    struct PhaseText {
        int phase;
        std::uint8_t language;
        std::optional<QString> text;
    };
    std::optional<PhaseText> phaseText_;   // the travel phase's text of the last record
};
