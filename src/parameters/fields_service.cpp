// Fields of the current-controller and miscellaneous service pages, in load order. They are
// decoded and encoded whatever the service mode. SF8 has no image bytes and is not here.
#include "parameters/field_table.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

namespace {
constexpr const char* kCurrent = "Form_KSM_Stromregler";
constexpr const char* kMisc = "Form_KSM_Sonstiges";

constexpr FieldSpec pair(const char* form, const char* var, int offset, int width, int min,
                         int max, const char* bar, const char* text)
{
    return {.var = var, .offset = offset, .width = width, .min = min, .max = max, .form = form,
            .bar = bar, .text = text};
}

// One box of the display bit mask: Check_0..Check_7 are bits 0..7 of byte 174,
// Check_8..Check_15 bits 0..7 of byte 175. The variable holds the box (0 or 1); the write
// builds both bytes from the boxes alone.
constexpr FieldSpec maskBit(const char* var, int bit, const char* check)
{
    return {.var = var, .offset = bit < 8 ? 174 : 175, .width = 1, .kind = FieldKind::Bit,
            .bitMask = 1 << (bit % 8), .form = kMisc, .check = check};
}

constexpr FieldSpec kFields[] = {
    pair(kCurrent, "ParCurrentCtrlIdKp", 380, 1, 0, 100, "HScroll_Stromregler_IdKp",
         "Text_Stromregler_IdKp"),
    pair(kCurrent, "ParCurrentCtrlIdKi", 382, 2, 0, 1000, "HScroll_Stromregler_IdKi",
         "Text_Stromregler_IdKi"),
    pair(kCurrent, "ParCurrentCtrlIqKp", 384, 1, 0, 100, "HScroll_Stromregler_IqKp",
         "Text_Stromregler_IqKp"),
    pair(kCurrent, "ParCurrentCtrlIqKi", 386, 2, 0, 1000, "HScroll_Stromregler_IqKi",
         "Text_Stromregler_IqKi"),
    pair(kCurrent, "ParCurrentCtrlILimit", 388, 1, 0, 100, "HScroll_Stromregler_iLimit",
         "Text_Stromregler_iLimit"),

    maskBit("BitmaskBox_0", 0, "Check_0"),
    maskBit("BitmaskBox_1", 1, "Check_1"),
    maskBit("BitmaskBox_2", 2, "Check_2"),
    maskBit("BitmaskBox_3", 3, "Check_3"),
    maskBit("BitmaskBox_4", 4, "Check_4"),
    maskBit("BitmaskBox_5", 5, "Check_5"),
    maskBit("BitmaskBox_6", 6, "Check_6"),
    maskBit("BitmaskBox_7", 7, "Check_7"),
    maskBit("BitmaskBox_8", 8, "Check_8"),
    maskBit("BitmaskBox_9", 9, "Check_9"),
    maskBit("BitmaskBox_10", 10, "Check_10"),
    maskBit("BitmaskBox_11", 11, "Check_11"),
    maskBit("BitmaskBox_12", 12, "Check_12"),
    maskBit("BitmaskBox_13", 13, "Check_13"),
    maskBit("BitmaskBox_14", 14, "Check_14"),
    maskBit("BitmaskBox_15", 15, "Check_15"),

    pair(kMisc, "ParDeadTimeCompensation", 396, 1, 0, 200, "HScroll_Totzeitkompensation",
         "Text_Totzeitkompensation"),
    pair(kMisc, "ParMaxSlipFrequency", 408, 1, 1, 100, "HScroll_fSchlupf_max",
         "Text_fSchlupf_max"),
    pair(kMisc, "ParGeneratorSlipFactor", 410, 1, 25, 100, "HScroll_Gen_Schlupffaktor",
         "Text_Gen_Schlupffaktor"),
    pair(kMisc, "ParSlipDeviation", 356, 1, 0, 100, "HScroll_Schlupfabweichung",
         "Text_Schlupfabweichung"),
    pair(kMisc, "ParStartTorqueRaise", 398, 1, 0, 100, "HScroll_Startmoment",
         "Text_Startmoment"),
    pair(kMisc, "ParMagnetisingDelay", 64, 2, 400, 4000, "HScroll_DelayStart",
         "Text_DelayStart"),
    pair(kMisc, "ParDemagnetisingDelay", 66, 2, 400, 4000, "HScroll_DelayStop",
         "Text_DelayStop"),
    pair(kMisc, "ParSpecialSF1", 438, 2, 0, 32767, "HScroll_SF1", "Text_SF1"),
    pair(kMisc, "ParSpecialSF2", 440, 2, 0, 32767, "HScroll_SF2", "Text_SF2"),
    pair(kMisc, "ParSpecialSF3", 442, 2, 0, 32767, "HScroll_SF3", "Text_SF3"),
    pair(kMisc, "ParSpecialSF4", 444, 2, 0, 32767, "HScroll_SF4", "Text_SF4"),
    pair(kMisc, "ParSpecialSF5", 446, 2, 0, 32767, "HScroll_SF5", "Text_SF5"),
    pair(kMisc, "ParSpecialSF6", 448, 2, 0, 32767, "HScroll_SF6", "Text_SF6"),
    pair(kMisc, "ParSpecialSF7", 450, 2, 0, 32767, "HScroll_SF7", "Text_SF7"),
};

// The mask as last decoded: unsigned (byte 175 x 256 + byte 174) and as a signed 16-bit
// number (bit 15 subtracts 32768), which Text_BitmaskDisplay and the print-out show. Edits on
// the page change only the boxes.
void decodeBitmask(ParameterModel& m, const ParameterImage& img, LoadKind)
{
    const std::int64_t raw = std::int64_t(img.at(175)) * 256 + img.at(174);
    m.setValue("ParBitmaskRaw", raw);
    m.setValue("ParBitmaskSigned", (img.at(175) & 0x80) ? raw - 65536 : raw);
}

constexpr SpecialField kSpecials[] = {
    {.name = "ParBitmaskSigned", .decode = decodeBitmask},
};
constexpr const char* kNumbers[] = {"ParBitmaskRaw", "ParBitmaskSigned", "ParSpecialSF8"};
}

const FieldTable& fieldsService()
{
    static const FieldTable t{.name = "service", .fields = kFields, .specials = kSpecials,
                              .numbers = kNumbers};
    return t;
}
