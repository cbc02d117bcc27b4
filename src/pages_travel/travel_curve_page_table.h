#pragma once
// The travel-curve page Form_Fahrparameter: the speeds, the acceleration and deceleration of
// each speed, the start of a trip and the shapes and rounding of both curves; beside them the
// deceleration at v0 (shown only) and the braking distances the installation has and needs.
#include "pages/page_table.h"

namespace TravelCurvePage {
extern const char* const Caption;
const PageTable& table();

// The variables its hooks follow.
constexpr const char* AccelShape = "ParAccelCurveShape";
constexpr const char* DecelShape = "ParDecelCurveShape";
constexpr const char* AccelRounding = "ParAccelRounding";
constexpr const char* DecelRounding = "ParDecelRounding";
constexpr const char* StartAcceleration = "ParStartAcceleration";
constexpr const char* DecelerationV0 = "ParDecelerationV0";
// Where "Startbeschl." stands before a set is loaded.
constexpr int StartAccelerationDesignPosition = 10;
}
