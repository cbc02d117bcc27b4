#include "wizard/wizard_page_tables.h"

#include "wizard/wizard_fields.h"

namespace {
constexpr PairRow k002Pairs[] = {
    {.var = "WizEncoderPulsesPerRev", .captionLabel = "Label1", .caption = "Impulse / Umdrehung:",
     .unitLabel = "Label2", .unit = "[  ]", .largeChange = 10,
     .message = RangeMessage::EncoderPulses},
};
constexpr OptionRow k002Options[] = {
    {.var = "WizEncoderTracks", .captions = {"ohne Geber", "einspurig", "zweispurig"}},
};

constexpr PairRow k003Pairs[] = {
    {.var = "WizSheaveDiameter", .captionLabel = "Label1", .caption = "Durchm. Treibsch.:",
     .unitLabel = "Label2", .unit = "[mm]", .largeChange = 10},
    {.var = "WizGearRatio", .captionLabel = "Label3", .caption = "ü - Getriebe:       1:ü",
     .unitLabel = "Label4", .unit = "[ ü ]", .largeChange = 10},
    {.var = "WizSuspensionRatio", .captionLabel = "Label5", .caption = "ü - Aufhängung: 1:ü",
     .unitLabel = "Label6", .unit = "[ ü ]", .largeChange = 1},
    {.var = "WizCalibrationMotorSpeed", .captionLabel = "Label7", .caption = "Motordrehzahl:",
     .unitLabel = "Label8", .unit = "[1/min.]", .largeChange = 10},
    {.var = "WizCalibrationCarSpeed", .captionLabel = "Label9", .caption = "Kabinengeschw.:",
     .unitLabel = "Label10", .unit = "[cm/s]", .largeChange = 100, .smallChange = 10},
};
constexpr OptionRow k003Options[] = {
    {.var = "WizCalibrationMode", .captions = {nullptr, "Modus 1", "Modus 2"}},
};

constexpr RangeMessage k004Message = RangeMessage::NoBlank;
constexpr PairRow k004Pairs[] = {
    {.var = "WizStoppingDistanceV0", .captionLabel = "Label3", .caption = "Halteweg v0:",
     .unitLabel = "Label4", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = "WizBrakingDistanceV1", .captionLabel = "Label9", .caption = "Bremsweg v1:",
     .unitLabel = "Label10", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = "WizBrakingDistanceV2", .captionLabel = "Label7", .caption = "Bremsweg v2:",
     .unitLabel = "Label8", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = "WizBrakingDistanceV3", .captionLabel = "Label5", .caption = "Bremsweg v3:",
     .unitLabel = "Label6", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = "WizDoorZoneCorrection", .captionLabel = "Label11", .caption = "Türzone (Korrektur):",
     .unitLabel = "Label12", .unit = "[mm]", .largeChange = 10, .message = k004Message},
    {.var = "WizDoorReleaseSpeed", .captionLabel = "Label13", .caption = "Freigabe Tür:",
     .unitLabel = "Label14", .unit = "[cm/s]", .largeChange = 10, .message = k004Message},
    {.var = "WizStopTolerance", .captionLabel = "Label15", .caption = "Haltetoleranz:",
     .unitLabel = "Label16", .unit = "[mm]", .largeChange = 1, .message = k004Message},
    {.var = "WizSignalDelay", .captionLabel = "Label17", .caption = "Signallaufzeit:",
     .unitLabel = "Label18", .unit = "[ms]", .largeChange = 10, .message = k004Message},
    {.var = "WizSignalChangeTime", .captionLabel = "Label19", .caption = "Signalwechselzeit:",
     .unitLabel = "Label20", .unit = "[ms]", .largeChange = 10, .message = k004Message},
};
}

namespace WizardPage002 {
const PageTable& table()
{
    static const PageTable t{.form = "Form_Wizzard_002", .pairs = k002Pairs,
                             .options = k002Options, .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage003 {
const char* const Mode1Fields[3] = {"WizSheaveDiameter", "WizGearRatio", "WizSuspensionRatio"};
const char* const Mode2Fields[2] = {"WizCalibrationMotorSpeed", "WizCalibrationCarSpeed"};

const PageTable& table()
{
    static const PageTable t{.form = "Form_Wizzard_003", .pairs = k003Pairs,
                             .options = k003Options, .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage004 {
const char* const BrakingDistances[3] = {"WizBrakingDistanceV1", "WizBrakingDistanceV2",
                                         "WizBrakingDistanceV3"};

const PageTable& table()
{
    static const PageTable t{.form = "Form_Wizzard_004", .pairs = k004Pairs,
                             .fieldTables = wizardFieldTables()};
    return t;
}
}
