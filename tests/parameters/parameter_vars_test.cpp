// The one list of model variables against the field tables and the model: every name once and
// found again, each row's variable of the kind its row needs, no variable that no table names,
// one slot per variable, and a variable of the wrong kind refused.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "parameters/field_table.h"
#include "parameters/image_layout.h"
#include "parameters/parameter_model.h"

namespace {
// This relies on the variables being numbered 0 to VarCount - 1 with no gaps, so casting each
// index yields every variable once.
std::vector<Var> allVars()
{
    std::vector<Var> vars;
    for (std::size_t i = 0; i < VarCount; ++i)
        vars.push_back(Var(i));
    return vars;
}

VarKind kindOfRow(const FieldSpec& f)
{
    // Only Text rows need a text variable; every other row kind, bit and signed included, needs a
    // number variable.
    return f.kind == FieldKind::Text ? VarKind::Text : VarKind::Number;
}
}

TEST(ParameterVars, EveryNameIsUniqueAndLeadsBackToItsVariable)
{
    std::set<std::string> names;
    for (Var v : allVars()) {
        const std::string name = varName(v);
        EXPECT_FALSE(name.empty());
        // insert reports false on a repeated name, so a duplicate fails here, and the size check
        // after the loop confirms VarCount distinct names.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(varFromName(name), v) << name;
        std::ostringstream written;
        written << v;
        EXPECT_EQ(written.str(), name);
    }
    EXPECT_EQ(names.size(), VarCount);
    EXPECT_EQ(varName(Var::ParSpeedV3), std::string("ParSpeedV3"));
    EXPECT_EQ(varName(Var::SerialNumberRead), std::string("SerialNumberRead"));
    // Lookup is exact, so empty, extended, lowercase, padded and qualified names must all miss.
    for (const char* notAVariable :
         {"", "ParSpeedV33", "parspeedv3", "ParSpeedV3 ", "Var::ParSpeedV3"})
        EXPECT_EQ(varFromName(notAVariable), std::nullopt) << notAVariable;
}

TEST(ParameterVars, EveryRowOfTheTablesNamesAVariableOfTheKindItNeeds)
{
    int rows = 0;
    for (const FieldTable* t : allFieldTables()) {
        for (const FieldSpec& f : t->fields) {
            ++rows;
            EXPECT_EQ(varKind(f.var), kindOfRow(f)) << t->name << ": " << f.var;
            // A row's loadedCopy must name a number variable whatever the row's own kind.
            if (f.loadedCopy) {
                EXPECT_EQ(varKind(*f.loadedCopy), VarKind::Number) << *f.loadedCopy;
            }
        }
        for (Var v : t->numbers)
            EXPECT_EQ(varKind(v), VarKind::Number) << t->name << ": " << v;
        for (Var v : t->texts)
            EXPECT_EQ(varKind(v), VarKind::Text) << t->name << ": " << v;
    }
    // The lower bound keeps the test from passing when the table list is empty.
    EXPECT_GT(rows, 100);
    EXPECT_EQ(varKind(Var::ConverterPassword), VarKind::Text);
    EXPECT_EQ(varKind(Var::ParCalibrationPulses), VarKind::Number);
}

// The model of the whole list is the model the tables make: no variable of the list is left that
// no table (nor the serial number the frame keeps) names, and each has its kind.
TEST(ParameterVars, TheListHoldsExactlyTheVariablesOfTheTables)
{
    const ParameterModel everyVariable;
    const ParameterModel ofTheTables(allFieldTables());
    for (Var v : allVars()) {
        // Each variable has one slot of its own kind, so hasValue and hasText are never both true
        // for it.
        EXPECT_EQ(ofTheTables.hasValue(v), varKind(v) == VarKind::Number) << v;
        EXPECT_EQ(ofTheTables.hasText(v), varKind(v) == VarKind::Text) << v;
    }
    EXPECT_EQ(everyVariable, ofTheTables);
    EXPECT_EQ(everyVariable.valueVars().size() + everyVariable.textVars().size(), VarCount);
    EXPECT_EQ(everyVariable.textVars().size(), TextVarCount);
}

TEST(ParameterModelSlots, EveryVariableKeepsItsOwnValue)
{
    ParameterModel m;
    // Each value is offset by the variable's index. If two variables shared a slot, the later
    // write would overwrite the earlier one and the second loop would catch it.
    for (Var v : allVars()) {
        if (varKind(v) == VarKind::Number)
            m.setValue(v, 1000 + std::int64_t(varIndex(v)));
        else
            m.setText(v, QString::fromUtf8(varName(v)));
    }
    for (Var v : allVars()) {
        if (varKind(v) == VarKind::Number)
            EXPECT_EQ(m.value(v), 1000 + std::int64_t(varIndex(v))) << v;
        else
            EXPECT_EQ(m.text(v), QString::fromUtf8(varName(v))) << v;
    }
    ParameterModel other = m;
    EXPECT_EQ(other, m);
    // Equality covers texts too, so changing one text makes the copy differ.
    other.setText(Var::SerialNumberBox, QStringLiteral("x"));
    EXPECT_NE(other, m);
}

TEST(ParameterModelSlots, AVariableOfTheWrongKindIsRefused)
{
    ParameterModel m;
    EXPECT_THROW(m.value(Var::ConverterPassword), std::logic_error);
    EXPECT_THROW(m.setValue(Var::ParInstallationText, 1), std::logic_error);
    EXPECT_THROW(m.text(Var::ParSpeedV3), std::logic_error);
    EXPECT_THROW(m.setText(Var::ParCalibrationPulses, QStringLiteral("1")), std::logic_error);
    // Reading or writing the wrong kind throws, but hasValue and hasText only answer false.
    EXPECT_FALSE(m.hasValue(Var::ConverterPassword));
    EXPECT_FALSE(m.hasText(Var::ParSpeedV3));
}

TEST(ParameterModelSlots, ATableWhoseRowNeedsTheOtherKindIsRefused)
{
    // Each table breaks one rule: a text variable in a number row, a number variable in a text
    // row, a text variable as loadedCopy, and a text variable in the numbers list. A model built
    // from any one of them alone must throw.
    const FieldSpec textAsNumber[] = {{.var = Var::ConverterPassword, .offset = 220, .width = 4}};
    const FieldSpec numberAsText[] = {
        {.var = Var::ParSpeedV3, .offset = 30, .width = 2, .kind = FieldKind::Text}};
    const FieldSpec textAsCopy[] = {{.var = Var::ParBrakeReleaseOffset, .offset = 70,
                                     .kind = FieldKind::Signed, .signedLimit = 1000,
                                     .loadedCopy = Var::SerialNumberEdit}};
    const Var textsAsNumbers[] = {Var::InstallationTextBox};
    for (const FieldTable& t : {FieldTable{.name = "a", .fields = textAsNumber},
                                FieldTable{.name = "b", .fields = numberAsText},
                                FieldTable{.name = "c", .fields = textAsCopy},
                                FieldTable{.name = "d", .numbers = textsAsNumbers}}) {
        const FieldTable* const tables[] = {&t};
        EXPECT_THROW(ParameterModel{tables}, std::logic_error) << t.name;
    }

    // The layout check names such a row too.
    std::vector<const FieldTable*> tables = allFieldTables();
    // checkImageLayout reports the same fault as text instead of throwing.
    const FieldSpec wrongKind[] = {
        {.var = Var::ParSlip, .offset = 0, .width = 4, .kind = FieldKind::Text}};
    const FieldTable broken{.name = "broken", .fields = wrongKind};
    tables.push_back(&broken);
    EXPECT_TRUE(checkImageLayout(tables).join(QLatin1Char('\n')).contains(
        QStringLiteral("ParSlip: a number variable in a text row")));
}
