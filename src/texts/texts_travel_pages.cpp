// The texts of the travel and installation pages: the device page's maximum recording time,
// computed when the table is applied.
#include "texts/text_blocks.h"

namespace {
constexpr const char16_t* Geraet = u"Form_Geräteparameter";

constexpr TextRow devicePage[] = {
    {Geraet, u"Label11", row::Caption, C(Computed::MaxRecordingTime), C(Computed::MaxRecordingTime)},
};

constexpr TextBlock blocks[] = {
    {9, devicePage},
};
}

std::span<const TextBlock> travelPageTexts() { return blocks; }
