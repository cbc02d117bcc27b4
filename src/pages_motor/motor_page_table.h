#pragma once
// The motor data page (Form_Motorparameter): the rating plate with the synchronous speed and the
// slip it derives, the measured stator resistance and the equivalent-circuit data, which the
// converter computes itself while "Ersatzdaten berechnen !" is ticked. The wizard's motor page
// shows its rows of the rating plate and the stator resistance as they stand here.
#include "pages/page_table.h"

namespace MotorPage {
extern const char* const Caption;
constexpr Var Frequency = Var::ParRatedFrequency;
constexpr Var PolePairs = Var::ParPolePairs;
constexpr Var RatedSpeed = Var::ParRatedSpeed;
constexpr Var SyncSpeed = Var::ParSyncSpeed;
constexpr Var ComputeEquivalentData = Var::ParComputeEquivalentData;
// The five pairs the converter computes while the check box is ticked.
constexpr Var EquivalentData[] = {Var::ParRotorResistance, Var::ParMainInductance,
                                  Var::ParStatorInductance, Var::ParRotorInductance,
                                  Var::ParExcitationFlux};
const PageTable& table();
}
