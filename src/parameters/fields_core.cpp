// Fields the parameter-set frame owns: the synchronous speed (18-19), the encoder pulses of the
// last trip (92-95), the fixed bytes 187 and 188, the password (220-223) and the installation
// text (224-239). The language byte (193) and the serial number (212-219) are handled by the
// loader and the packer themselves (parameter_set.cpp).
#include "common/win1252.h"
#include "parameters/field_table.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

namespace {
constexpr FieldSpec kFields[] = {
    {.var = Var::ParSyncSpeed, .offset = 18, .width = 2, .kind = FieldKind::EncodeOnly,
     .form = FormName::Motorparameter, .text = "Text_nSync"},
    {.var = Var::ParImageByte187, .offset = 187, .width = 1, .kind = FieldKind::Constant,
     .constValue = 2},
    {.var = Var::ParImageByte188, .offset = 188, .width = 1, .kind = FieldKind::Constant,
     .constValue = 100},
    {.var = Var::ConverterPassword, .offset = 220, .width = 4, .kind = FieldKind::Text,
     .form = FormName::Paßwort, .text = "Text_altes_Paßwort"},
};

// 92-95: decoded as an unsigned 32-bit count; on a write replaced by bytes 18-21 of the last
// controller-status record that passed its tests, or kept as they are when none has.
void decodePulses(ParameterModel& m, const ParameterImage& img, LoadKind)
{
    std::int64_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v * 256 + img.at(92 + i);
    m.setValue(Var::ParCalibrationPulses, v);
}

void encodePulses(ParameterModel&, ParameterImage& img, const PackInputs& in)
{
    if (!in.statusPulses)
        return;
    for (int i = 0; i < 4; ++i)
        img.set(92 + i, (*in.statusPulses)[std::size_t(i)]);
}

// 224-239: the variable and the page's box both take the 16 characters; a write takes the box's
// text into the variable and writes it padded with blanks or cut to 16 characters.
void decodeInstallationText(ParameterModel& m, const ParameterImage& img, LoadKind)
{
    QByteArray bytes;
    for (int i = 224; i <= 239; ++i)
        bytes.append(char(img.at(i)));
    const QString t = Win1252::decode(bytes);
    m.setText(Var::ParInstallationText, t);
    m.setText(Var::InstallationTextBox, t);
}

void encodeInstallationText(ParameterModel& m, ParameterImage& img, const PackInputs&)
{
    m.setText(Var::ParInstallationText, m.text(Var::InstallationTextBox));
    const QByteArray bytes = Win1252::encode(m.text(Var::ParInstallationText));
    for (int i = 0; i < 16; ++i)
        img.set(224 + i, i < bytes.size() ? std::uint8_t(bytes[i]) : 32);
}

constexpr SpecialField kSpecials[] = {
    {.var = Var::ParCalibrationPulses, .first = 92, .last = 95, .decode = decodePulses,
     .encode = encodePulses},
    {.var = Var::ParInstallationText, .first = 224, .last = 239, .decode = decodeInstallationText,
     .encode = encodeInstallationText},
};
// The loader frame reads these; their rows live in the group tables. ParSlip is no part of the
// image: only the commissioning wizard's load and commit touch it.
constexpr Var kNumbers[] = {Var::ParCalibrationPulses, Var::ParRatedFrequency, Var::ParPolePairs,
                            Var::ParEncoderTracks,     Var::ParSensorlessKv,   Var::ParSlip};
constexpr Var kTexts[] = {Var::ParInstallationText, Var::InstallationTextBox};
}

const FieldTable& fieldsCore()
{
    static const FieldTable t{.name = "core", .fields = kFields, .specials = kSpecials,
                              .numbers = kNumbers, .texts = kTexts};
    return t;
}
