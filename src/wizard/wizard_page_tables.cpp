/*
 * Declares, for each wizard page with fields, the value pairs and option groups its PageFamilies
 * builds: the variable, the caption and unit label names and texts, the range message, and the
 * large and small steps. Each table points at wizardFieldTables, where the range, scale and box
 * names of its variables are looked up. Page 005 takes its rows from the motor page's table
 * instead, chosen and ordered by k005Vars. Each table is a function-local static built on first
 * use; the page namespaces also export fixed groups of variables.
 */
#include "wizard/wizard_page_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages_motor/motor_page_table.h"
#include "wizard/wizard_fields.h"

namespace {
// One pair, whose out-of-range entries are reported with the encoder-pulses message.
constexpr PairRow k002Pairs[] = {
    {.var = Var::ParEncoderPulsesPerRev, .captionLabel = "Label1",
     .caption = "Impulse / Umdrehung:", .unitLabel = "Label2", .unit = "[  ]", .largeChange = 10,
     .message = RangeMessage::EncoderPulses},
};
// Three captions, one per option of ParEncoderTracks, in order.
constexpr OptionRow k002Options[] = {
    {.var = Var::ParEncoderTracks, .captions = {"ohne Geber", "einspurig", "zweispurig"}},
};

// Five pairs: the first three are the ones grouped as Mode1Fields below, the last two as
// Mode2Fields. Only the car-speed pair sets smallChange, 10 against a largeChange of 100.
constexpr PairRow k003Pairs[] = {
    {.var = Var::ParSheaveDiameter, .captionLabel = "Label1", .caption = "Durchm. Treibsch.:",
     .unitLabel = "Label2", .unit = "[mm]", .largeChange = 10},
    {.var = Var::ParGearRatio, .captionLabel = "Label3", .caption = "ü - Getriebe:       1:ü",
     .unitLabel = "Label4", .unit = "[ ü ]", .largeChange = 10},
    {.var = Var::ParSuspensionRatio, .captionLabel = "Label5", .caption = "ü - Aufhängung: 1:ü",
     .unitLabel = "Label6", .unit = "[ ü ]", .largeChange = 1},
    {.var = Var::ParCalibrationMotorSpeed, .captionLabel = "Label7", .caption = "Motordrehzahl:",
     .unitLabel = "Label8", .unit = "[1/min.]", .largeChange = 10},
    {.var = Var::ParCalibrationCarSpeed, .captionLabel = "Label9", .caption = "Kabinengeschw.:",
     .unitLabel = "Label10", .unit = "[cm/s]", .largeChange = 100, .smallChange = 10},
};
// The first option has a nullptr caption; only "Modus 1" and "Modus 2" are given.
constexpr OptionRow k003Options[] = {
    {.var = Var::ParCalibrationMode, .captions = {nullptr, "Modus 1", "Modus 2"}},
};

// All nine pairs of page 004 share this one range message.
constexpr RangeMessage k004Message = RangeMessage::NoBlank;
// The label names do not follow row order (v1 uses Label9, v3 uses Label5), so each row names its
// own labels.
constexpr PairRow k004Pairs[] = {
    {.var = Var::ParStoppingDistanceV0, .captionLabel = "Label3", .caption = "Halteweg v0:",
     .unitLabel = "Label4", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParBrakingDistanceV1, .captionLabel = "Label9", .caption = "Bremsweg v1:",
     .unitLabel = "Label10", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParBrakingDistanceV2, .captionLabel = "Label7", .caption = "Bremsweg v2:",
     .unitLabel = "Label8", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParBrakingDistanceV3, .captionLabel = "Label5", .caption = "Bremsweg v3:",
     .unitLabel = "Label6", .unit = "[cm]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParDoorZoneCorrection, .captionLabel = "Label11",
     .caption = "Türzone (Korrektur):", .unitLabel = "Label12", .unit = "[mm]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParDoorReleaseSpeed, .captionLabel = "Label13", .caption = "Freigabe Tür:",
     .unitLabel = "Label14", .unit = "[cm/s]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParStopTolerance, .captionLabel = "Label15", .caption = "Haltetoleranz:",
     .unitLabel = "Label16", .unit = "[mm]", .largeChange = 1, .message = k004Message},
    {.var = Var::ParSignalDelay, .captionLabel = "Label17", .caption = "Signallaufzeit:",
     .unitLabel = "Label18", .unit = "[ms]", .largeChange = 10, .message = k004Message},
    {.var = Var::ParSignalChangeTime, .captionLabel = "Label19", .caption = "Signalwechselzeit:",
     .unitLabel = "Label20", .unit = "[ms]", .largeChange = 10, .message = k004Message},
};

// The motor page's own rows of the rating plate and the measured stator resistance. The wizard
// page takes them in the order of its layout: the rated speed before the pole pairs.
constexpr Var k005Vars[] = {
    Var::ParRatedPower, Var::ParRatedVoltage, Var::ParRatedCurrent, Var::ParRatedPowerFactor,
    WizardPage005::Frequency, WizardPage005::RatedSpeed, WizardPage005::PolePairs,
    Var::ParStatorResistance,
};

// Copies each requested row out of the motor page table in the order of vars, not the table's
// order, so the rated speed comes before the pole pairs as k005Vars lists them. A variable missing
// there throws std::logic_error at the first call of WizardPage005::table.
std::vector<PairRow> motorPageRows(std::span<const Var> vars)
{
    std::vector<PairRow> rows;
    const std::span<const PairRow> pairs = MotorPage::table().pairs;
    for (Var var : vars) {
        // The projection on PairRow::var compares the variables only, and the first match is
        // taken.
        const auto row = std::ranges::find(pairs, var, &PairRow::var);
        if (row == pairs.end())
            throw std::logic_error(std::string("no motor page row for ") + varName(var));
        // The copied row keeps the motor page's captions, label names and steps.
        rows.push_back(*row);
    }
    return rows;
}

// v0, then speed, acceleration and deceleration for each of v1 to v3, then vN and vR; the middle
// nine rows are the ones SpeedRows groups below.
constexpr PairRow k006Pairs[] = {
    {.var = Var::ParSpeedV0, .captionLabel = "Label1", .caption = "v0", .unitLabel = "Label2",
     .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedV1, .captionLabel = "Label5", .caption = "Geschw. v1",
     .unitLabel = "Label6", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParAccelerationV1, .captionLabel = "Label7", .caption = "Beschl. v1",
     .unitLabel = "Label8", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV1, .captionLabel = "Label9", .caption = "Verz. v1",
     .unitLabel = "Label10", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParSpeedV2, .captionLabel = "Label11", .caption = "Geschw. v2",
     .unitLabel = "Label12", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParAccelerationV2, .captionLabel = "Label13", .caption = "Beschl. v2",
     .unitLabel = "Label14", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV2, .captionLabel = "Label15", .caption = "Verz. v2",
     .unitLabel = "Label16", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParSpeedV3, .captionLabel = "Label17", .caption = "Geschw. v3",
     .unitLabel = "Label18", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParAccelerationV3, .captionLabel = "Label19", .caption = "Beschl. v3",
     .unitLabel = "Label20", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV3, .captionLabel = "Label21", .caption = "Verz. v3",
     .unitLabel = "Label22", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParSpeedVN, .captionLabel = "Label23", .caption = "vN", .unitLabel = "Label24",
     .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedVR, .captionLabel = "Label25", .caption = "vR", .unitLabel = "Label26",
     .unit = "[cm/s]", .largeChange = 10},
};

// Seven controller pairs in the same order as ControllerFields below; Ki moves by 20 on a large
// change, the others by 10.
constexpr PairRow k007Pairs[] = {
    {.var = Var::ParSpeedCtrlKp, .captionLabel = "Label1", .caption = "Kp", .unitLabel = "Label2",
     .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlKi, .captionLabel = "Label3", .caption = "Ki", .unitLabel = "Label4",
     .unit = "[ms]", .largeChange = 20},
    {.var = Var::ParSpeedCtrlKd, .captionLabel = "Label5", .caption = "Kd", .unitLabel = "Label6",
     .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlILimit, .captionLabel = "Label7", .caption = "i - Limit",
     .unitLabel = "Label8", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlJerk, .captionLabel = "Label9", .caption = "K-Ruck",
     .unitLabel = "Label10", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlFriction, .captionLabel = "Label11", .caption = "Reibungskoeffizient",
     .unitLabel = "Label12", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParFluxBoostF0, .captionLabel = "Label15", .caption = "Flußanhebung bei f=0",
     .unitLabel = "Label16", .unit = "[%]", .largeChange = 10},
};
}

namespace WizardPage002 {
// The static is built once, on the first call, with initialisation the language makes thread-safe,
// and later calls return the same table.
const PageTable& table()
{
    // The options member is set only on pages 002 and 003; the other pages leave it out.
    static const PageTable t{.form = FormName::Wizzard_002, .pairs = k002Pairs,
                             .options = k002Options, .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage003 {
// Mode1Fields are the sheave, gear and suspension pairs and Mode2Fields the two calibration
// speeds; between them they cover every pair of k003Pairs.
const Var Mode1Fields[3] = {Var::ParSheaveDiameter, Var::ParGearRatio, Var::ParSuspensionRatio};
const Var Mode2Fields[2] = {Var::ParCalibrationMotorSpeed, Var::ParCalibrationCarSpeed};

const PageTable& table()
{
    static const PageTable t{.form = FormName::Wizzard_003, .pairs = k003Pairs,
                             .options = k003Options, .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage004 {
// The three braking distances of v1 to v3, without the stopping distance v0 and the door and
// signal rows of k004Pairs.
const Var BrakingDistances[3] = {Var::ParBrakingDistanceV1, Var::ParBrakingDistanceV2,
                                 Var::ParBrakingDistanceV3};

const PageTable& table()
{
    static const PageTable t{.form = FormName::Wizzard_004, .pairs = k004Pairs,
                             .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage005 {
const PageTable& table()
{
    // t's pairs view this vector, so the vector is a static too, initialised first in the same
    // function, and lives as long as t.
    static const std::vector<PairRow> pairs = motorPageRows(k005Vars);
    static const PageTable t{.form = FormName::Wizzard_005, .pairs = pairs,
                             .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage006 {
// One row per speed v1 to v3, each holding the speed, acceleration and deceleration in that order.
const Var SpeedRows[3][3] = {
    {Var::ParSpeedV1, Var::ParAccelerationV1, Var::ParDecelerationV1},
    {Var::ParSpeedV2, Var::ParAccelerationV2, Var::ParDecelerationV2},
    {Var::ParSpeedV3, Var::ParAccelerationV3, Var::ParDecelerationV3},
};

const PageTable& table()
{
    static const PageTable t{.form = FormName::Wizzard_006, .pairs = k006Pairs,
                             .fieldTables = wizardFieldTables()};
    return t;
}
}

namespace WizardPage007 {
const Var ControllerFields[7] = {Var::ParSpeedCtrlKp, Var::ParSpeedCtrlKi, Var::ParSpeedCtrlKd,
                                 Var::ParSpeedCtrlILimit, Var::ParSpeedCtrlJerk,
                                 Var::ParSpeedCtrlFriction, Var::ParFluxBoostF0};

const PageTable& table()
{
    static const PageTable t{.form = FormName::Wizzard_007, .pairs = k007Pairs,
                             .fieldTables = wizardFieldTables()};
    return t;
}
}
