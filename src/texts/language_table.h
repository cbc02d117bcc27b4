#pragma once
// One language table as it is applied: every row that table has, block by block in block order,
// and the value of a row in that language (computed rows are built here).
#include <QString>
#include <QVariant>
#include <vector>

#include "texts/text_table.h"

class ParameterModel;

struct AppliedRow {
    const TextRow* row;
    const TextValue* value;
};

// The rows of one table in the order they are applied.
std::vector<AppliedRow> languageTable(Language language);

// The value a row sets: a QString for the texts, a bool for check mark, Visible and Enabled.
// A computed row reads the model (ParTripRecordInterval); its failure (overflow) throws
// AppError.
QVariant rowValue(const TextValue& value, Language language, const ParameterModel& model);

// The texts of the computed rows.
QString computedText(Computed what, Language language, const ParameterModel& model);
