#pragma once
// The blocks of the language tables, one function per group of windows; the table assembly
// (language_table.h) takes them in block order.
#include <span>

#include "texts/text_table.h"

// Block 1: the header rows.
std::span<const TextBlock> headerTexts();
// Main window, status display, event-log caption, password page, help window.
std::span<const TextBlock> mainAndStatusTexts();
// The travel and installation pages.
std::span<const TextBlock> travelPageTexts();
// The motor, speed-controller, service and efficiency pages.
std::span<const TextBlock> motorPageTexts();
// Converter's modem page, trip windows, port choice, terminal, byte overview, modem window.
std::span<const TextBlock> linkAndTripTexts();
