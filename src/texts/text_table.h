#pragma once
// The German and English language tables as compiled data. A row names a window, one of its
// controls (or the window itself), a property, and the value each table gives it. The rows of a
// window stand in blocks; the tables apply the blocks in their number order, each block's rows
// in the order written. A value may be missing from one table (that table has no such row), and
// a few values are computed when the row is applied.
#include <span>

#include "common/text_property.h"

enum class Language { German, English };

// Texts built when their row is applied.
enum class Computed {
    StatusCaption,     // the status display's English caption
    MaxRecordingTime,  // Form_Geräteparameter.Label11, from ParTripRecordInterval
    HelpText,          // Form_Hilfe.Text1
    MakerName,         // Form_Startseite.Label3
    ServiceModemTip,   // Form_Modemeinstellungen.Text3's tooltip
};

struct TextValue {
    enum class Kind { None, Text, Flag, Computed };
    Kind kind = Kind::None;
    const char16_t* text = nullptr;
    bool flag = false;
    Computed computed = Computed::StatusCaption;
};

// A fixed text, exactly as the table sets it.
constexpr TextValue T(const char16_t* text) { return {TextValue::Kind::Text, text, false, {}}; }
// A check mark, Visible or Enabled.
constexpr TextValue On{TextValue::Kind::Flag, nullptr, true, {}};
constexpr TextValue Off{TextValue::Kind::Flag, nullptr, false, {}};
constexpr TextValue C(Computed c) { return {TextValue::Kind::Computed, nullptr, false, c}; }
// This table has no such row.
constexpr TextValue NoRow{};

struct TextRow {
    const char16_t* window;
    const char16_t* control;  // u"" for the window itself
    TextProperty property;
    TextValue german;
    TextValue english;

    const TextValue& in(Language language) const
    {
        return language == Language::English ? english : german;
    }
};

struct TextBlock {
    int number;
    std::span<const TextRow> rows;
};

// Shorter names for the property column.
namespace row {
constexpr TextProperty Caption = TextProperty::Caption;
constexpr TextProperty Tip = TextProperty::ToolTipText;
constexpr TextProperty Text = TextProperty::Text;
constexpr TextProperty Check = TextProperty::Checked;
constexpr TextProperty Visible = TextProperty::Visible;
constexpr TextProperty Enabled = TextProperty::Enabled;
}
