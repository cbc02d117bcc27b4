#pragma once
// The parameter set: the one image, the page variables, loading a set (Parameter einlesen,
// Parameter wiederherstellen) and packing the write frame (Parameter übernehmen).
//
// Loading is deterministic: a set is tested before it replaces the image (a rejected set
// changes nothing but the red status and the re-request); each variable takes the stored value
// clamped to its range; the pages are refreshed from the model in one call without running
// their change handlers; afterwards ParamSetChanged is 0 and the "Parameter" field steady
// green. Packing validates every field before any byte is written and refuses to build a
// frame unless a set has been accepted.
#include <QByteArray>
#include <array>
#include <optional>

#include "common/colours.h"
#include "common/link_seams.h"
#include "parameters/change_tracker.h"
#include "parameters/field_table.h"
#include "parameters/parameter_clients.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

struct AppContext;

namespace ParameterColour {
constexpr BgrColour Loaded = 0x8000;       // green
constexpr BgrColour Failed = 0xFF;         // red
constexpr BgrColour Sending = 0x80FF;      // orange
constexpr BgrColour Refused = 0x8080FF;    // light red
constexpr BgrColour Pending = 0xC0FFC0;    // pale green (blink)
constexpr BgrColour Text = 0xFFFFFF;       // white
}

// Enabling of the speed-controller inputs from the encoder tracks and the sensorless Kv.
EncoderInputs Drehgeber_Anzeige(std::int64_t encoderTracks, std::int64_t sensorlessKv);

// Frame layout.
constexpr int WriteFrameSize = 516;
constexpr int ParamReplySize = 514;

struct WriteConfirmState;

// Frame byte 3 of the write being packed: "*" (42) once after a serial-number take-over, which
// uses the mark up, else " " (32).
std::uint8_t takeWriteFrameMarker(WriteConfirmState& confirm);

class ParameterSet : public ParameterSetService {
public:
    ParameterSet(AppContext& ctx, const ParameterClients& clients);

    // ParameterSetService
    void Parameter_einlesen(const QByteArray& reply) override;
    std::optional<QByteArray> Parameter_übernehmen() override;
    void Parameter_wiederherstellen() override;

    // Bytes 18..21 of a controller-status record that passed its header and sum tests; the
    // status decoder calls this, and only these bytes reach image bytes 92..95.
    void takeStatusPulses(const QByteArray& statusRecord);

    // Whether the last Parameter_einlesen accepted its set.
    bool lastLoadAccepted() const { return lastLoadAccepted_; }
    // Whether any set has been accepted since the program started (a write needs one).
    bool hasAcceptedSet() const { return accepted_; }

    const ParameterImage& image() const { return image_; }
    ParameterImage& image() { return image_; }  // the converter modem page writes 240..287
    ParameterModel& model() { return model_; }
    const ParameterModel& model() const { return model_; }
    // Which edits of the set are unsent; the pages mark and settle their edits here.
    ChangeTracker& changes() { return changes_; }
    const ChangeTracker& changes() const { return changes_; }

    // Runs Drehgeber Anzeige on the model's current values and applies it to the pages.
    void applyEncoderInputs();
    // Every page shows the model as it stands, with the speed-controller inputs enabled from it
    // (after each decode, and after the model was changed outside the pages).
    void refreshPages();

private:
    void decodeImage(LoadKind kind);
    void applyLanguage();
    std::optional<QString> statusText() const;

    AppContext& ctx_;
    const ParameterClients& clients_;
    ChangeTracker changes_;
    ParameterImage image_;
    ParameterModel model_;
    std::optional<std::array<std::uint8_t, 4>> statusPulses_;
    bool accepted_ = false;
    bool lastLoadAccepted_ = false;
};
