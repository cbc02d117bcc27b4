/*
 * Describes the installation page as thirteen edit pairs and one encoder-track option, and decides
 * when the pulses pair can be edited. The braking distances are listed from v3 down to v1 and then
 * the stopping distance v0. InstallationPage::Distances in the header runs the other way, from v0
 * up to v3.
 */
#include "pages_travel/installation_page_table.h"

namespace {
// One shorthand for every row, so all thirteen pairs use the NoBlank message; changing M changes
// them all together.
constexpr RangeMessage M = RangeMessage::NoBlank;

// Caption and unit labels carry their design names, by which the language texts find them.
constexpr PairRow kPairs[] = {
    {.var = InstallationPage::PulsesPerRev, .captionLabel = "Label1",
     .caption = "Impulse / Umdrehung:", .unitLabel = "Label2", .unit = "[  ]",
     .largeChange = 10, .message = M},
    {.var = Var::ParBrakingDistanceV3, .captionLabel = "Label5", .caption = "Bremsweg v3:",
     .unitLabel = "Label6", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = Var::ParBrakingDistanceV2, .captionLabel = "Label7", .caption = "Bremsweg v2:",
     .unitLabel = "Label8", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = Var::ParBrakingDistanceV1, .captionLabel = "Label9", .caption = "Bremsweg v1:",
     .unitLabel = "Label10", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = InstallationPage::StoppingDistanceV0, .captionLabel = "Label11",
     .caption = "Halteweg v0:", .unitLabel = "Label12", .unit = "[cm]",
     .largeChange = 10, .message = M},
    {.var = Var::ParDoorZoneCorrection, .captionLabel = "Label13",
     .caption = "Türzone (Korrektur):", .unitLabel = "Label14", .unit = "[mm]",
     .largeChange = 10, .message = M},
    {.var = Var::ParDoorReleaseSpeed, .captionLabel = "Label15", .caption = "Freigabe Tür:",
     .unitLabel = "Label16", .unit = "[cm/s]", .largeChange = 10, .message = M},
    {.var = Var::ParStopTolerance, .captionLabel = "Label21",
     .caption = "Haltetoleranz:", .unitLabel = "Label22", .unit = "[mm]",
     .largeChange = 1, .message = M},
    {.var = Var::ParSignalDelay, .captionLabel = "Label17",
     .caption = "Signallaufzeit:", .unitLabel = "Label18", .unit = "[ms]",
     .largeChange = 10, .message = M},
    {.var = Var::ParSignalChangeTime, .captionLabel = "Label19",
     .caption = "Signalwechselzeit:", .unitLabel = "Label20", .unit = "[ms]",
     .largeChange = 10, .message = M},
    {.var = Var::ParRatedLoad, .captionLabel = "Label23", .caption = "Nennlast:",
     .unitLabel = "Label24", .unit = "[kg]", .largeChange = 10, .message = M},
    {.var = Var::ParCarWeight, .captionLabel = "Label25", .caption = "Kabinengewicht:",
     .unitLabel = "Label26", .unit = "[kg]", .largeChange = 10, .message = M},
    {.var = Var::ParDriveInertia, .captionLabel = "Label27",
     .caption = "J Motor / Antrieb:", .unitLabel = "Label28", .unit = "[kgm²]",
     .largeChange = 10, .message = M},
};

// Track counts 0, 1 and 2 have captions, while the fourth entry is nullptr, so the value 3 gets no
// caption.
constexpr OptionRow kOptions[] = {
    {.var = InstallationPage::EncoderTracks,
     .captions = {"ohne Geber", "einspurig", "zweispurig", nullptr}},
};
}

namespace InstallationPage {
const char* const Caption = "Lorvex4 - Anlagenparameter";

const PageTable& table()
{
    // Built once on the first call, with the pairs and the encoder option; the checks keep their
    // default.
    static const PageTable t{.form = FormName::Anlagenparameter, .pairs = kPairs,
                             .options = kOptions};
    return t;
}

// Any nonzero value enables the pair, including negative ones; only 0 greys it. Example: 1 or 2
// tracks give true.
bool pulsesEnabled(std::int64_t encoderTracks) { return encoderTracks != 0; }
}
