#pragma once
// Declarative field tables: where each parameter lies in the 512-byte image, how it is decoded
// into its page variable (in the converter's units) and encoded back, and which form controls
// show it.
//
// HOW TO ADD FIELDS
// 1. Each page group has one file src/parameters/fields_<group>.cpp that defines the function
//    declared below for it (fieldsInstallation(), fieldsMotor(), ...). It returns a FieldTable:
//      namespace {
//      constexpr FieldSpec kFields[] = {
//          {.var = Var::ParEncoderPulsesPerRev, .offset = 16, .width = 2, .min = 60,
//           .max = 5000, .form = FormName::Anlagenparameter, .bar = "HScroll_ImpUmdr",
//           .text = "Text_ImpUmdr"},
//          {.var = Var::ParBrakingDistanceV3, .offset = 20, .width = 2, .min = 0, .max = 1000,
//           .barScale = 10, .divisor = 10, .form = FormName::Anlagenparameter,
//           .bar = "HScroll_Bremswegv3", .text = "Text_Bremswegv3"},
//      };
//      }
//      const FieldTable& fieldsInstallation()
//      {
//          static const FieldTable t{.name = "installation", .fields = kFields};
//          return t;
//      }
//    Rows are decoded and encoded in table order; the tables themselves in the order of
//    allFieldTables() (field_table.cpp), which is the loaders' section order.
// 2. Every variable is declared once in parameters/parameter_vars.h: a new .var (and
//    .loadedCopy) gets a line there, in its table's group, NUMBER for every kind but Text and
//    TEXT for a Text row. Extra variables that no row names (for example a variable only a
//    special case writes) are declared there too and listed in FieldTable::numbers / ::texts.
//    The parameters tests check that the list and the tables agree.
// 3. A field that no kind below describes is a named special case: write it as a SpecialField
//    (decode / validate / encode functions) beside the table, in the same file, and list it in
//    FieldTable::specials. Specials run after the table's rows, in list order.
// 4. A new group file also needs one line in allFieldTables(); the group functions that exist
//    are declared at the end of this header.
//
// Loading (D2) is deterministic: a variable takes the stored value clamped to its range; pages
// are refreshed from the model afterwards without running their change handlers. Encoding (D4)
// first validates every field (fitsField, SpecialField::validate) and writes no byte unless all
// fit.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/frame_names.h"
#include "common/reporting.h"
#include "parameters/parameter_vars.h"

class ParameterImage;
class ParameterModel;

enum class FieldKind : std::uint8_t {
    // Unsigned little-endian number of `width` bytes (1, 2 or 4; 4 bytes as unsigned 32-bit).
    // Decode: clamp to barScale*min .. barScale*max (max from maxFrom when set). Encode: the
    // variable unchanged, which must fit the width.
    Number,
    // Two's-complement 16-bit quantity within -signedLimit..+signedLimit. Decode: raw <= limit
    // gives raw, raw >= 65536 - limit gives raw - 65536, anything else 0. The variable keeps
    // the signed value; the encoder adds 65536 to a local copy of a negative value.
    // The scroll bar stands at value + signedLimit.
    Signed,
    // One bit (bitMask) of a bit byte. Decode: 1 when the bit is set, else 0. Encode: every
    // byte that has Bit rows is rebuilt from them alone: a bit is set when its variable is
    // exactly 1; bits no row names go out as 0.
    Bit,
    // A one-byte code selecting one option button. Decode: a code above maxCode becomes
    // fallback. options[code] names the option button (nullptr: no button for that code, the
    // code is still kept and written back). Encode: the variable.
    Option,
    // Fixed-length text of `width` bytes (Windows-1252, padded with blanks on encoding).
    // The model keeps all characters, untrimmed.
    Text,
    // Decoded as stored, no clamp (a value shown only). Encode: the variable.
    Raw,
    // Never decoded; encoded from the variable (a value the program derives).
    EncodeOnly,
    // Not read from the image: the read loader (a set from outside) sets the variable to
    // constValue; restoring leaves it. Encode: the variable.
    Constant,
};

// One field of the image and the controls that show it.
struct FieldSpec {
    Var var{};                      // page variable, e.g. Var::ParSpeedV3
    int offset = 0;                 // first image byte
    int width = 1;                  // bytes: 1, 2, 4; for Text the number of characters
    FieldKind kind = FieldKind::Number;

    // Number: scroll-bar range in scroll-bar units; the variable counts barScale of the
    // variable's units per bar unit (10 where the bar counts cm, cm/s or 10 ms and the variable
    // mm, mm/s or ms).
    int min = 0;
    int max = 0;
    int barScale = 1;
    // The text box shows the variable divided by this (1, 10, 100, 1000).
    int divisor = 1;
    // When set, the bar's Max is computed from the model at decode time (e.g. the rated
    // speed's Max is the synchronous speed of the frequency and pole pairs just decoded).
    int (*maxFrom)(const ParameterModel&) = nullptr;

    int signedLimit = 0;            // Signed
    int bitMask = 0;                // Bit
    int maxCode = 0;                // Option
    int fallback = 0;               // Option
    std::int64_t constValue = 0;    // Constant
    bool encode = true;             // false: decoded only, the image bytes go back as read
    // Also receives the decoded value (print-out copies).
    std::optional<Var> loadedCopy = std::nullopt;

    // Controls (Qt objectNames) on `form`; any may be nullptr.
    std::optional<FormId> form = std::nullopt;   // FormName::Anlagenparameter
    const char* bar = nullptr;      // "HScroll_Bremswegv3"
    const char* text = nullptr;     // "Text_Bremswegv3"
    const char* check = nullptr;    // Bit: the check box
    std::array<const char*, 4> options{};  // Option: button per code 0..3
};

// What a loader is doing: taking a set from outside (converter reply or file) or restoring
// the image held in memory.
enum class LoadKind : std::uint8_t { Read, Restore };

// Inputs of the encoder that are not page variables.
struct PackInputs {
    // Bytes 18..21 of the last controller-status record that passed its tests, when one has
    // arrived since the program started (goes into image bytes 92..95).
    std::optional<std::array<std::uint8_t, 4>> statusPulses = std::nullopt;
    std::uint8_t languageCode = 0;
};

// An irregular field, written as functions beside its table.
struct SpecialField {
    // The variable it stands for; its name names the special in a failure and the byte map.
    Var var{};
    // The image bytes first..last that this special alone reads and writes (-1: none, for a
    // special that only derives values); the layout check accounts for them.
    int first = -1;
    int last = -1;
    // Decodes from the image into the model (may be nullptr: nothing decoded).
    void (*decode)(ParameterModel&, const ParameterImage&, LoadKind) = nullptr;
    // Returns the failure that encoding would meet, before any byte is written.
    std::optional<AppError> (*validate)(const ParameterModel&, const PackInputs&) = nullptr;
    // Writes into the image; runs only after every field and special validated.
    void (*encode)(ParameterModel&, ParameterImage&, const PackInputs&) = nullptr;
};

struct FieldTable {
    const char* name = nullptr;
    std::span<const FieldSpec> fields = {};
    std::span<const SpecialField> specials = {};
    std::span<const Var> numbers = {};  // extra numeric variables
    std::span<const Var> texts = {};    // extra text variables
};

// The group tables, in the loaders' section order.
const std::vector<const FieldTable*>& allFieldTables();

// ---- generic decode / encode of one row -------------------------------------------------

// The row's value taken from the image by its kind (clamped, sign-converted, fallback
// applied). Number/Signed/Bit/Option/Raw only. Throws AppError 9 for an offset outside the
// image.
std::int64_t decodeValue(const FieldSpec& f, const ParameterImage& image,
                         const ParameterModel& model);
// The row's bar range in variable units (barScale*min .. barScale*max, dynamic max applied).
std::int64_t lowerBound(const FieldSpec& f);
std::int64_t upperBound(const FieldSpec& f, const ParameterModel& model);

// The failure that encoding `value` into the row would meet (overflow 6 for a value that does
// not fit the width or sign range), or nothing.
std::optional<AppError> checkFits(const FieldSpec& f, std::int64_t value);
// Writes the value (Number/Signed/Option/Raw/EncodeOnly/Constant). Call only after checkFits.
void encodeValue(const FieldSpec& f, std::int64_t value, ParameterImage& image);

using FieldTableList = std::span<const FieldTable* const>;

// Decodes every row and special of every table into the model.
void decodeAll(ParameterModel& model, const ParameterImage& image, LoadKind kind);
void decodeAll(FieldTableList tables, ParameterModel& model, const ParameterImage& image,
               LoadKind kind);
// Checks every row and special; returns the first failure with the name of the row's
// variable (or the special's).
struct PackFailure {
    QString field;
    AppError error;
};
std::optional<PackFailure> validateAll(const ParameterModel& model, const PackInputs& in);
std::optional<PackFailure> validateAll(FieldTableList tables, const ParameterModel& model,
                                       const PackInputs& in);
// Encodes every row and special into the image (call after validateAll found nothing).
void encodeAll(ParameterModel& model, ParameterImage& image, const PackInputs& in);
void encodeAll(FieldTableList tables, ParameterModel& model, ParameterImage& image,
               const PackInputs& in);

// ---- what the pages show ---------------------------------------------------------------

// Text box content for a value (regional decimal format, shown / divisor; Signed with sign).
QString displayText(const FieldSpec& f, std::int64_t value);
// Scroll-bar position for a value: value / barScale to the nearest whole number, a half to
// the even neighbour; Signed: value + signedLimit.
int barPosition(const FieldSpec& f, std::int64_t value);
// The variable's value for a scroll-bar position (what a page's change handler stores).
std::int64_t valueFromBar(const FieldSpec& f, int position);

// Looks a row up by its variable in all tables; nullptr when none.
const FieldSpec* findField(Var var);

// ---- the group tables (one file each) ----------------------------------------------------
const FieldTable& fieldsInstallation();  // installation and distance-calibration pages
const FieldTable& fieldsMotor();         // motor data and device pages
const FieldTable& fieldsTravel();        // travel-curve page
const FieldTable& fieldsController();    // speed-controller, fault-stop, text fields
const FieldTable& fieldsService();       // current-controller and miscellaneous pages
const FieldTable& fieldsCore();          // sync speed, 92-95, 187/188, password, texts
