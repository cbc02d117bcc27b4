// Fields of the speed-controller page (with its time constant Kt, shown on the miscellaneous
// service page), the fault-stop page and the converter's modem strings, in load order.
// Bytes 177 and 179, and the odd bytes beside the one-byte fields, are read for nothing and
// go back as received. The language byte (193), the password (220-223) and the installation
// text (224-239) are handled by the frame (fields_core.cpp, the loader and the packer).
#include "parameters/field_table.h"

namespace {
constexpr FormId kCtrl = FormName::Drehzahlregler;
constexpr FormId kMisc = FormName::KSM_Sonstiges;
constexpr FormId kStop = FormName::Störstop;
constexpr FormId kModem = FormName::Modemeinstellungen;

// A plain value pair on the speed-controller page.
constexpr FieldSpec pair(Var var, int offset, int width, int min, int max,
                         const char* bar, const char* text, FormId form = kCtrl)
{
    return {.var = var, .offset = offset, .width = width, .min = min, .max = max, .form = form,
            .bar = bar, .text = text};
}

// A fault-stop switch: one bit of byte 176 or 178.
constexpr FieldSpec stopBit(Var var, int offset, int mask, const char* check)
{
    return {.var = var, .offset = offset, .width = 1, .kind = FieldKind::Bit, .bitMask = mask,
            .form = kStop, .check = check};
}

// A string of the converter's own modem: decoded untrimmed; only the modem page writes its
// image bytes, so the packer leaves them as they are.
constexpr FieldSpec modemText(Var var, int offset, const char* text)
{
    return {.var = var, .offset = offset, .width = 16, .kind = FieldKind::Text,
            .encode = false, .form = kModem, .text = text};
}

constexpr FieldSpec kFields[] = {
    pair(Var::ParSpeedCtrlKp, 360, 1, 0, 100, "HScroll_Drehzahlregler_Kp",
         "Text_Drehzahlregler_Kp"),
    pair(Var::ParSpeedCtrlKi, 362, 2, 2, 1000, "HScroll_Drehzahlregler_Ki",
         "Text_Drehzahlregler_Ki"),
    pair(Var::ParSpeedCtrlKd, 364, 1, 0, 100, "HScroll_Drehzahlregler_Kd",
         "Text_Drehzahlregler_Kd"),
    pair(Var::ParSpeedCtrlJerk, 400, 1, 0, 100, "HScroll_Drehzahlregler_KRuck",
         "Text_Drehzahlregler_KRuck"),
    pair(Var::ParSpeedCtrlFriction, 402, 1, 0, 100, "HScroll_Drehzahlregler_Reibung",
         "Text_Drehzahlregler_Reibung"),
    pair(Var::ParSpeedCtrlKt, 366, 2, 2, 1000, "HScroll_Drehzahlregler_Kt",
         "Text_Drehzahlregler_Kt", kMisc),
    pair(Var::ParSpeedCtrlILimit, 368, 1, 0, 100, "HScroll_Drehzahlregler_iLimit",
         "Text_Drehzahlregler_iLimit"),
    pair(Var::ParStartKp, 412, 1, 0, 100, "HScroll_Drehzahlregler_Anfahr_Kp",
         "Text_Drehzahlregler_Anfahr_Kp"),
    pair(Var::ParStartKi, 414, 2, 0, 1000, "HScroll_Drehzahlregler_Anfahr_Ki",
         "Text_Drehzahlregler_Anfahr_Ki"),
    // Start torques, -100..+100 % as 16-bit two's complement; anything else reads as 0.
    // The bar stands at torque + 100.
    {.var = Var::ParStartTorqueUp, .offset = 350, .width = 2, .kind = FieldKind::Signed,
     .min = 0, .max = 200, .signedLimit = 100, .loadedCopy = Var::ParStartTorqueUpSigned,
     .form = kCtrl, .bar = "HScroll_StartmomentAuf", .text = "Text_StartmomentAuf"},
    {.var = Var::ParStartTorqueDown, .offset = 352, .width = 2, .kind = FieldKind::Signed,
     .min = 0, .max = 200, .signedLimit = 100, .loadedCopy = Var::ParStartTorqueDownSigned,
     .form = kCtrl, .bar = "HScroll_StartmomentAb", .text = "Text_StartmomentAb"},
    pair(Var::ParFluxBoostF0, 406, 1, 0, 100, "HScroll_Flußanhebung_f0", "Text_Flußanhebung_f0"),
    // Driving without an encoder: two-byte fields of values 0..100 (high byte written 0).
    pair(Var::ParSensorlessKv, 452, 2, 0, 100, "HScroll_ohneRegler_Kv", "Text_ohneRegler_Kv"),
    pair(Var::ParSensorlessKd, 454, 2, 0, 100, "HScroll_ohneRegler_Kd", "Text_ohneRegler_Kd"),
    pair(Var::ParSensorlessJerk, 456, 2, 0, 100, "HScroll_ohneRegler_KRuck",
         "Text_ohneRegler_KRuck"),
    pair(Var::ParSensorlessFluxBoost, 458, 2, 0, 100, "HScroll_ohneRegler_Flussanhebung",
         "Text_ohneRegler_Flussanhebung"),

    // Fault-stop page. Byte 176: bits 0, 1, 2 and 7; bits 3..6 are written 0.
    stopBit(Var::ParStopTooSlow, 176, 0x01, "Check_Stop_zulangsam"),
    stopBit(Var::ParStopTooFast, 176, 0x02, "Check_Stop_zuschnell"),
    stopBit(Var::ParStopDecelControl, 176, 0x04, "Check_Stop_Verzögerungskontrolle"),
    stopBit(Var::ParStopStartTimeExceeded, 176, 0x80, "Check_Stop_Startzeitüberschritten"),
    // Byte 178: bit 1 alone; every other bit is written 0.
    stopBit(Var::ParStopOverspeed, 178, 0x02, "Check_Stop_Überdrehzahl"),
    // Byte 189: the whole byte, kept as stored (0 clears the box, 1 ticks it, any other value
    // leaves the box alone and goes back unchanged).
    {.var = Var::ParStopOnAnyFault, .offset = 189, .width = 1, .kind = FieldKind::Raw,
     .form = kStop, .check = "Check_Stop_alleFehler"},

    modemText(Var::ParModemInitString, 240, "Text1"),
    modemText(Var::ParModemDialString, 256, "Text2"),
    modemText(Var::ParModemPhoneNumber, 272, "Text3"),
};
}

const FieldTable& fieldsController()
{
    static const FieldTable t{.name = "controller", .fields = kFields};
    return t;
}
