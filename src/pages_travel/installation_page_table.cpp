#include "pages_travel/installation_page_table.h"

namespace {
constexpr RangeMessage M = RangeMessage::NoBlank;

// Caption labels are named Label_ and unit labels Einheit_ after their bar.
constexpr PairRow kPairs[] = {
    {.var = InstallationPage::PulsesPerRev, .captionLabel = "Label_ImpUmdr",
     .caption = "Impulse / Umdrehung:", .unitLabel = "Einheit_ImpUmdr", .unit = "[  ]",
     .largeChange = 10, .message = M},
    {.var = "ParBrakingDistanceV3", .captionLabel = "Label_Bremswegv3", .caption = "Bremsweg v3:",
     .unitLabel = "Einheit_Bremswegv3", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = "ParBrakingDistanceV2", .captionLabel = "Label_Bremswegv2", .caption = "Bremsweg v2:",
     .unitLabel = "Einheit_Bremswegv2", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = "ParBrakingDistanceV1", .captionLabel = "Label_Bremswegv1", .caption = "Bremsweg v1:",
     .unitLabel = "Einheit_Bremswegv1", .unit = "[cm]", .largeChange = 10, .message = M},
    {.var = InstallationPage::StoppingDistanceV0, .captionLabel = "Label_Haltewegv0",
     .caption = "Halteweg v0:", .unitLabel = "Einheit_Haltewegv0", .unit = "[cm]",
     .largeChange = 10, .message = M},
    {.var = "ParDoorZoneCorrection", .captionLabel = "Label_TürzoneKorr",
     .caption = "Türzone (Korrektur):", .unitLabel = "Einheit_TürzoneKorr", .unit = "[mm]",
     .largeChange = 10, .message = M},
    {.var = "ParDoorReleaseSpeed", .captionLabel = "Label_FreigabeTür", .caption = "Freigabe Tür:",
     .unitLabel = "Einheit_FreigabeTür", .unit = "[cm/s]", .largeChange = 10, .message = M},
    {.var = "ParStopTolerance", .captionLabel = "Label_Haltetoleranz",
     .caption = "Haltetoleranz:", .unitLabel = "Einheit_Haltetoleranz", .unit = "[mm]",
     .largeChange = 1, .message = M},
    {.var = "ParSignalDelay", .captionLabel = "Label_Signallaufzeit",
     .caption = "Signallaufzeit:", .unitLabel = "Einheit_Signallaufzeit", .unit = "[ms]",
     .largeChange = 10, .message = M},
    {.var = "ParSignalChangeTime", .captionLabel = "Label_Signalwechselzeit",
     .caption = "Signalwechselzeit:", .unitLabel = "Einheit_Signalwechselzeit", .unit = "[ms]",
     .largeChange = 10, .message = M},
    {.var = "ParRatedLoad", .captionLabel = "Label_Nennlast", .caption = "Nennlast:",
     .unitLabel = "Einheit_Nennlast", .unit = "[kg]", .largeChange = 10, .message = M},
    {.var = "ParCarWeight", .captionLabel = "Label_Kabinengewicht", .caption = "Kabinengewicht:",
     .unitLabel = "Einheit_Kabinengewicht", .unit = "[kg]", .largeChange = 10, .message = M},
    {.var = "ParDriveInertia", .captionLabel = "Label_JMotorAntrieb",
     .caption = "J Motor / Antrieb:", .unitLabel = "Einheit_JMotorAntrieb", .unit = "[kgm²]",
     .largeChange = 10, .message = M},
};

constexpr OptionRow kOptions[] = {
    {.var = InstallationPage::EncoderTracks,
     .captions = {"ohne Geber", "einspurig", "zweispurig", nullptr}},
};
}

namespace InstallationPage {
const char* const Caption = "Lorvex4 - Anlagenparameter";

const PageTable& table()
{
    static const PageTable t{.form = "Form_Anlagenparameter", .pairs = kPairs,
                             .options = kOptions};
    return t;
}

bool pulsesEnabled(std::int64_t encoderTracks) { return encoderTracks != 0; }
}
