#pragma once
// The one test behind every text chosen by language when it is shown (messages, status line,
// tooltips written at run time, the event log): English only for language code 1. Any other
// code, also a stray byte from the settings file or the converter's set, shows German; the code
// itself is kept as it came, so it goes back to the converter unchanged.
#include <cstdint>

#include "common/program_state.h"

constexpr bool english(std::uint8_t languageCode) { return languageCode == 1; }
inline bool english(const ProgramState& state) { return english(state.sw.LanguageCode); }
