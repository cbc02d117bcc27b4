#pragma once
// One table per parameter page: the value pairs, check boxes and option groups the page is
// made of. A row names its field-table variable; the field-table row (FieldSpec) holds the range,
// the scale, the form and the scroll-bar, box, check-box and option names, so a page row adds
// only what the page itself decides: labels, large change, how the box is checked and which
// bad-entry message it shows.
#include <array>
#include <cstdint>
#include <span>

#include "pages/entry_check.h"
#include "parameters/field_table.h"

// When the box of a pair is checked.
enum class CheckPolicy : std::uint8_t {
    OnLeaveOrEnter,  // when the box is left or Enter is pressed in it
    DisplayOnly,     // the box only shows the value
};

// Where the labels of a pair stand.
enum class PairLayout : std::uint8_t {
    CaptionAbove,   // caption above the bar, unit above the box
    UnitBesideBox,  // no caption (its frame names it), unit to the right of the box
};

struct PairRow {
    Var var{};                           // the field-table variable
    const char* captionLabel = nullptr;  // objectName of the caption label
    const char* caption = nullptr;       // its German design caption
    const char* unitLabel = nullptr;     // objectName of the unit label
    const char* unit = nullptr;          // its text
    int largeChange = 1;
    int smallChange = 1;
    CheckPolicy check = CheckPolicy::OnLeaveOrEnter;
    RangeMessage message = RangeMessage::Standard;
    PairLayout layout = PairLayout::CaptionAbove;
};

// A check box holding 0 or 1 (a whole byte or one bit that the encoder packs).
struct CheckRow {
    Var var{};
    const char* caption = nullptr;       // German design caption ("" for none)
};

// An option group: the field-table row names one button per code.
struct OptionRow {
    Var var{};
    std::array<const char*, 4> captions{};
};

struct PageTable {
    FormId form;
    std::span<const PairRow> pairs = {};
    std::span<const CheckRow> checks = {};
    std::span<const OptionRow> options = {};
    // Where the rows' variables are looked up (all field tables unless a test gives its own).
    FieldTableList fieldTables = {};
};

// The field-table row of a page row's variable; throws std::logic_error when the variable has
// no row on the page's form.
const FieldSpec& pageField(const PageTable& page, Var var);
