#pragma once
// The travel-curve page Form_Fahrparameter: the speeds, the acceleration and deceleration of
// each speed, the start of a trip and the shapes and rounding of both curves; beside them the
// deceleration at v0 (shown only) and the braking distances the installation has and needs.
#include "pages/page_table.h"

namespace TravelCurvePage {
extern const char* const Caption;
const PageTable& table();

// The variables its hooks follow.
constexpr Var AccelShape = Var::ParAccelCurveShape;
constexpr Var DecelShape = Var::ParDecelCurveShape;
constexpr Var AccelRounding = Var::ParAccelRounding;
constexpr Var DecelRounding = Var::ParDecelRounding;
constexpr Var StartAcceleration = Var::ParStartAcceleration;
constexpr Var DecelerationV0 = Var::ParDecelerationV0;
// Where "Startbeschl." stands before a set is loaded.
constexpr int StartAccelerationDesignPosition = 10;
}
