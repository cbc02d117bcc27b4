// Fields of the current-controller and miscellaneous service pages, in load order. They are
// decoded and encoded whatever the service mode. SF8 has no image bytes and is not here.
#include "parameters/field_table.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

namespace {
constexpr FormId kCurrent = FormName::KSM_Stromregler;
constexpr FormId kMisc = FormName::KSM_Sonstiges;

constexpr FieldSpec pair(FormId form, Var var, int offset, int width, int min,
                         int max, const char* bar, const char* text)
{
    return {.var = var, .offset = offset, .width = width, .min = min, .max = max, .form = form,
            .bar = bar, .text = text};
}

// One box of the display bit mask: Check_0..Check_7 are bits 0..7 of byte 174,
// Check_8..Check_15 bits 0..7 of byte 175. The variable holds the box (0 or 1); the write
// builds both bytes from the boxes alone.
constexpr FieldSpec maskBit(Var var, int bit, const char* check)
{
    return {.var = var, .offset = bit < 8 ? 174 : 175, .width = 1, .kind = FieldKind::Bit,
            .bitMask = 1 << (bit % 8), .form = kMisc, .check = check};
}

constexpr FieldSpec kFields[] = {
    pair(kCurrent, Var::ParCurrentCtrlIdKp, 380, 1, 0, 100, "HScroll_Stromregler_IdKp",
         "Text_Stromregler_IdKp"),
    pair(kCurrent, Var::ParCurrentCtrlIdKi, 382, 2, 0, 1000, "HScroll_Stromregler_IdKi",
         "Text_Stromregler_IdKi"),
    pair(kCurrent, Var::ParCurrentCtrlIqKp, 384, 1, 0, 100, "HScroll_Stromregler_IqKp",
         "Text_Stromregler_IqKp"),
    pair(kCurrent, Var::ParCurrentCtrlIqKi, 386, 2, 0, 1000, "HScroll_Stromregler_IqKi",
         "Text_Stromregler_IqKi"),
    pair(kCurrent, Var::ParCurrentCtrlILimit, 388, 1, 0, 100, "HScroll_Stromregler_iLimit",
         "Text_Stromregler_iLimit"),

    maskBit(Var::BitmaskBox_0, 0, "Check_0"),
    maskBit(Var::BitmaskBox_1, 1, "Check_1"),
    maskBit(Var::BitmaskBox_2, 2, "Check_2"),
    maskBit(Var::BitmaskBox_3, 3, "Check_3"),
    maskBit(Var::BitmaskBox_4, 4, "Check_4"),
    maskBit(Var::BitmaskBox_5, 5, "Check_5"),
    maskBit(Var::BitmaskBox_6, 6, "Check_6"),
    maskBit(Var::BitmaskBox_7, 7, "Check_7"),
    maskBit(Var::BitmaskBox_8, 8, "Check_8"),
    maskBit(Var::BitmaskBox_9, 9, "Check_9"),
    maskBit(Var::BitmaskBox_10, 10, "Check_10"),
    maskBit(Var::BitmaskBox_11, 11, "Check_11"),
    maskBit(Var::BitmaskBox_12, 12, "Check_12"),
    maskBit(Var::BitmaskBox_13, 13, "Check_13"),
    maskBit(Var::BitmaskBox_14, 14, "Check_14"),
    maskBit(Var::BitmaskBox_15, 15, "Check_15"),

    pair(kMisc, Var::ParDeadTimeCompensation, 396, 1, 0, 200, "HScroll_Totzeitkompensation",
         "Text_Totzeitkompensation"),
    pair(kMisc, Var::ParMaxSlipFrequency, 408, 1, 1, 100, "HScroll_fSchlupf_max",
         "Text_fSchlupf_max"),
    pair(kMisc, Var::ParGeneratorSlipFactor, 410, 1, 25, 100, "HScroll_Gen_Schlupffaktor",
         "Text_Gen_Schlupffaktor"),
    pair(kMisc, Var::ParSlipDeviation, 356, 1, 0, 100, "HScroll_Schlupfabweichung",
         "Text_Schlupfabweichung"),
    pair(kMisc, Var::ParStartTorqueRaise, 398, 1, 0, 100, "HScroll_Startmoment",
         "Text_Startmoment"),
    pair(kMisc, Var::ParMagnetisingDelay, 64, 2, 400, 4000, "HScroll_DelayStart",
         "Text_DelayStart"),
    pair(kMisc, Var::ParDemagnetisingDelay, 66, 2, 400, 4000, "HScroll_DelayStop",
         "Text_DelayStop"),
    pair(kMisc, Var::ParSpecialSF1, 438, 2, 0, 32767, "HScroll_SF1", "Text_SF1"),
    pair(kMisc, Var::ParSpecialSF2, 440, 2, 0, 32767, "HScroll_SF2", "Text_SF2"),
    pair(kMisc, Var::ParSpecialSF3, 442, 2, 0, 32767, "HScroll_SF3", "Text_SF3"),
    pair(kMisc, Var::ParSpecialSF4, 444, 2, 0, 32767, "HScroll_SF4", "Text_SF4"),
    pair(kMisc, Var::ParSpecialSF5, 446, 2, 0, 32767, "HScroll_SF5", "Text_SF5"),
    pair(kMisc, Var::ParSpecialSF6, 448, 2, 0, 32767, "HScroll_SF6", "Text_SF6"),
    pair(kMisc, Var::ParSpecialSF7, 450, 2, 0, 32767, "HScroll_SF7", "Text_SF7"),
};

// The mask as last decoded: unsigned (byte 175 x 256 + byte 174) and as a signed 16-bit
// number (bit 15 subtracts 32768), which Text_BitmaskDisplay and the print-out show. Edits on
// the page change only the boxes.
void decodeBitmask(ParameterModel& m, const ParameterImage& img, LoadKind)
{
    const std::int64_t raw = std::int64_t(img.at(175)) * 256 + img.at(174);
    m.setValue(Var::ParBitmaskRaw, raw);
    m.setValue(Var::ParBitmaskSigned, (img.at(175) & 0x80) ? raw - 65536 : raw);
}

constexpr SpecialField kSpecials[] = {
    {.var = Var::ParBitmaskSigned, .decode = decodeBitmask},
};
constexpr Var kNumbers[] = {Var::ParBitmaskRaw, Var::ParBitmaskSigned, Var::ParSpecialSF8};
}

const FieldTable& fieldsService()
{
    static const FieldTable t{.name = "service", .fields = kFields, .specials = kSpecials,
                              .numbers = kNumbers};
    return t;
}
