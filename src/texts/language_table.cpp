/*
 * Builds one language table as it is applied. allBlocks gathers the five block groups into one
 * list ordered by block number. languageTable keeps the rows that the chosen language fills and
 * points each kept row at that language's value. rowValue turns such a value into the QVariant the
 * property takes, asking computedText for the texts that depend on the language or on the
 * parameter model.
 */
#include "texts/language_table.h"

#include <algorithm>

#include "common/help_text.h"
#include "common/maker_details.h"
#include "parameters/parameter_model.h"
#include "parameters/recording_time_text.h"
#include "texts/text_blocks.h"

namespace {
const QString ProductName = QStringLiteral("Lorvex4");

std::vector<TextBlock> allBlocks()
{
    std::vector<TextBlock> blocks;
    // The groups interleave. The link and trip group holds 15 to 21, 25 and 26, and the motor
    // group holds 8, 11, 23, 24 and 27, so after sorting, 21 is followed by 23, 24, 25, 26 and 27.
    // stable_sort keeps blocks with equal numbers in group order.
    for (const auto& group : {headerTexts(), mainAndStatusTexts(), travelPageTexts(), motorPageTexts(),
                              linkAndTripTexts()})
        blocks.insert(blocks.end(), group.begin(), group.end());
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const TextBlock& a, const TextBlock& b) { return a.number < b.number; });
    return blocks;
}
}

std::vector<AppliedRow> languageTable(Language language)
{
    std::vector<AppliedRow> table;
    for (const TextBlock& block : allBlocks()) {
        for (const TextRow& r : block.rows) {
            const TextValue& v = r.in(language);
            // A NoRow value is dropped here, so that table leaves the property as it was and
            // rowValue never sees Kind::None from this list.
            if (v.kind != TextValue::Kind::None)
                table.push_back({&r, &v});
        }
    }
    return table;
}

QString computedText(Computed what, Language language, const ParameterModel& model)
{
    const bool en = language == Language::English;
    switch (what) {
    case Computed::StatusCaption:
        return ProductName + QStringLiteral(" - Status Panel");
    case Computed::MaxRecordingTime:
        return maxRecordingTimeCaption(model.value(Var::ParTripRecordInterval), en);
    case Computed::HelpText:
        return helpText(en);
    case Computed::MakerName:
        return QString::fromUtf16(Maker::CompanyName);
    case Computed::ServiceModemTip:
        // Both languages build this tip, and the two prefixes differ only in the capital M.
        return (en ? QStringLiteral(" modem korbelmatik -> ") : QStringLiteral(" Modem korbelmatik -> "))
               + QString::fromUtf16(Maker::ServiceModem) + QLatin1Char(' ');
    }
    // This is reached only for a Computed value outside the cases above, and then gives an empty
    // string.
    return {};
}

QVariant rowValue(const TextValue& value, Language language, const ParameterModel& model)
{
    switch (value.kind) {
    case TextValue::Kind::Text:
        return QString::fromUtf16(value.text);
    case TextValue::Kind::Flag:
        return value.flag;
    case TextValue::Kind::Computed:
        return computedText(value.computed, language, model);
    case TextValue::Kind::None:
        break;
    }
    return {};
}
