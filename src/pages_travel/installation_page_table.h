#pragma once
// The installation page Form_Anlagenparameter: the speed encoder, the distances in the shaft,
// the signal timing of the lift controller and the data of the torque pre-calculation. Its
// bad-entry message has no blank before the "!".
#include <array>

#include "pages/page_table.h"

namespace InstallationPage {
extern const char* const Caption;
const PageTable& table();

constexpr Var EncoderTracks = Var::ParEncoderTracks;
constexpr Var PulsesPerRev = Var::ParEncoderPulsesPerRev;
constexpr Var StoppingDistanceV0 = Var::ParStoppingDistanceV0;
// The braking distances from v1, v2, v3 (index 1..3; index 0 is the stopping distance v0).
constexpr std::array<Var, 4> Distances = {StoppingDistanceV0, Var::ParBrakingDistanceV1,
                                          Var::ParBrakingDistanceV2, Var::ParBrakingDistanceV3};
// Where the pairs stand before a set is loaded, where that is not their minimum.
constexpr int PulsesDesignPosition = 64;
constexpr int SignalChangeTimeDesignPosition = 1;

// The pulses pair is editable with one or two encoder tracks, greyed without an encoder.
bool pulsesEnabled(std::int64_t encoderTracks);
}
