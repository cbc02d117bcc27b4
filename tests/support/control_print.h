#pragma once
// Main-window controls and fields print as their objectNames in test messages.
#include <ostream>

#include "common/frame_controls.h"

inline std::ostream& operator<<(std::ostream& os, Ctl c) { return os << ctlName(c).toStdString(); }
inline std::ostream& operator<<(std::ostream& os, Fld f) { return os << fieldName(f).toStdString(); }
