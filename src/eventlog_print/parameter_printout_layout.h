#pragma once
// The two-page parameter print-out as data: the labelled values with their model variables,
// divisors, patterns and units in German and English, the lines that pair them, and the step
// script that the sheet printer (parameter_printout.h) walks. Only the script knows the order;
// only the value rows know the variables.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "parameters/parameter_vars.h"

// A text in both languages.
struct LangText {
    const char16_t* de = nullptr;
    const char16_t* en = nullptr;
    bool isSet() const { return de != nullptr; }
    QString in(bool english) const { return QString::fromUtf16(english ? en : de); }
};

// One labelled value. A value is the variable divided by `divisor` (in floating point), written
// by its pattern; a row without a variable is the slip, computed from rated and synchronous
// speed. A row without a unit ends its line after the value.
struct PrintedValue {
    LangText label;
    std::optional<Var> var = std::nullopt;
    int divisor = 1;
    const char16_t* pattern = u"0";
    LangText unit;
    int valueColumn = 45;   // as a single line (the pulse count stands at 40)
};

// A pair line (left and right item) or a single line (right == nullptr).
struct PrintedLine {
    const PrintedValue* left = nullptr;
    const PrintedValue* right = nullptr;
};

// A text line: the label and a stored text, printed without line end.
struct PrintedText {
    LangText label;
    Var var{};
};

enum class SheetStep : std::uint8_t {
    FontSize,     // size: german (both languages the same)
    Blank,        // german / english: how many blank lines in each language
    Title,        // bold "Parameter" at column 7
    Header,       // serial number, date, installation text
    Rule,         // 55 equals signs at column 10
    Heading,      // bold text a at column 10
    SubHeading,   // underlined text a at column 10 and, when set, text b at column 75
    Lines,        // value lines
    TextLines,    // text lines
    Footer,       // text a at column 120
    NewPage,
    EndDoc,
};

enum class StepLanguage : std::uint8_t { Both, GermanOnly, EnglishOnly };

struct SheetStepRow {
    SheetStep step;
    int german = 1;   // FontSize: the size; Blank: the count in German
    int english = 1;  // Blank: the count in English
    LangText a = {};
    LangText b = {};
    std::span<const PrintedLine> lines = {};
    std::span<const PrintedText> texts = {};
    StepLanguage language = StepLanguage::Both;
    bool serviceOnly = false;   // printed only in service mode
};

// The whole print-out, page 1 and page 2, in order.
std::span<const SheetStepRow> parameterSheetScript();

// Texts outside the tables.
namespace SheetText {
inline constexpr const char16_t* Title = u"Parameter";
inline constexpr const char16_t* Rule = u"=======================================================";
inline constexpr const char16_t* SerialLabel = u"SN : ";
inline constexpr LangText DateLabel = {u"Datum : ", u"Date : "};
inline constexpr LangText InstallationLabel = {u"Anlage-Text: ", u"Enclosure-text: "};
}

// Columns of the line kinds.
namespace SheetColumn {
inline constexpr int Title = 7;
inline constexpr int Left = 10;
inline constexpr int LeftValue = 45;
inline constexpr int LeftUnit = 55;
inline constexpr int Right = 75;
inline constexpr int RightValue = 110;
inline constexpr int RightUnit = 120;
inline constexpr int Serial = 17;
inline constexpr int DateLabel = 45;
inline constexpr int Date = 55;
inline constexpr int InstallationLabel = 90;
inline constexpr int InstallationText = 105;
inline constexpr int Footer = 120;
inline constexpr int TextValue = 45;
}
