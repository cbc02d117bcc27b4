#pragma once
// The motor data page (Form_Motorparameter): the rating plate with the synchronous speed and the
// slip it derives, the measured stator resistance and the equivalent-circuit data, which the
// converter computes itself while "Ersatzdaten berechnen !" is ticked.
#include "pages/page_table.h"

namespace MotorPage {
extern const char* const Caption;
constexpr const char* Frequency = "ParRatedFrequency";
constexpr const char* PolePairs = "ParPolePairs";
constexpr const char* RatedSpeed = "ParRatedSpeed";
constexpr const char* SyncSpeed = "ParSyncSpeed";
constexpr const char* ComputeEquivalentData = "ParComputeEquivalentData";
// The five pairs the converter computes while the check box is ticked.
constexpr const char* EquivalentData[] = {"ParRotorResistance", "ParMainInductance",
                                          "ParStatorInductance", "ParRotorInductance",
                                          "ParExcitationFlux"};
const PageTable& table();
}
