// The working copy and its descriptor table: the table against the parameter model and the
// field tables, the widths of the copies, how the controls take the copies, and the load and the
// commit that both walk the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parameters/field_table.h"
#include "parameters/parameter_model.h"
#include "wizard/wizard_edit_sink.h"
#include "wizard/working_copy.h"

namespace {

// A model whose every wizard page variable holds a value of its own that fits its field; a few
// chosen to show the special cases.
ParameterModel fixtureModel()
{
    ParameterModel m;
    for (const CopyStep& s : workingCopyTable()) {
        std::int64_t v = 10 + s.step;
        if (const FieldSpec* f = findField(s.pageVariable); f && f->kind == FieldKind::Number)
            v = std::max<std::int64_t>(lowerBound(*f), v);
        m.setValue(s.pageVariable, v);
    }
    m.setValue(Var::ParCalibrationMode, 3);
    m.setValue(Var::ParEncoderTracks, 0);
    m.setValue(Var::ParBrakingDistanceV1, 1234);   // not a whole cm
    m.setValue(Var::ParSpeedV2, 1005);             // not a whole cm/s
    m.setValue(Var::ParDecelerationV0, 505);
    m.setValue(Var::ParStartTorqueUp, -20);        // signed percent
    m.setValue(Var::ParSlip, 4);
    m.setValue(Var::ParSyncSpeed, 1500);
    return m;
}

const CopyStep& step(const char* copy)
{
    const CopyStep* s = findCopy(copy);
    if (!s)
        throw std::logic_error(copy);
    return *s;
}

}  // namespace

TEST(WorkingCopyTable, HoldsTheFiftySixFieldsInLoadOrderEachOnAVariableOfTheModel)
{
    const auto table = workingCopyTable();
    ASSERT_EQ(table.size(), 56u);
    const ParameterModel model;
    std::set<std::string> copies;
    std::set<Var> variables;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CopyStep& s = table[i];
        EXPECT_EQ(s.step, int(i) + 1);
        EXPECT_TRUE(model.hasValue(s.pageVariable)) << s.pageVariable;
        EXPECT_EQ(findCopy(s.copy), &s) << s.copy;
        EXPECT_TRUE(copies.insert(s.copy).second) << s.copy;
        EXPECT_TRUE(variables.insert(s.pageVariable).second) << s.pageVariable;
        // Every copy is named after its page variable.
        EXPECT_EQ(std::string(s.copy).substr(3), std::string(varName(s.pageVariable)).substr(3))
            << s.copy;
        EXPECT_EQ(s.committed, s.step != 30) << s.copy;
        EXPECT_EQ(!s.page, s.shown == CopyShown::NotShown) << s.copy;
    }
}

// A bar shown in tenths is exactly a bar that counts whole cm of a value held in mm: the
// conversion of the table and the scale of the field agree.
TEST(WorkingCopyTable, TenthsAreTheBarsThatCountTensOfTheirVariable)
{
    int bars = 0;
    for (const CopyStep& s : workingCopyTable()) {
        const FieldSpec* f = findField(s.pageVariable);
        if (!f || !f->bar || !s.control || std::string(f->bar) != s.control)
            continue;
        ++bars;
        EXPECT_EQ(s.shown == CopyShown::Tenth, f->barScale == 10) << s.copy;
    }
    EXPECT_GE(bars, 40);
}

TEST(WorkingCopy, CopiesHoldTheirOwnWidths)
{
    const struct {
        const char* copy;
        std::int64_t stored;
        std::int64_t held;
    } cases[] = {
        {"WizEncoderPulsesPerRev", 5000, 5000},
        {"WizEncoderPulsesPerRev", 70000, 32767},   // 16-bit signed
        {"WizStartKi", -40000, -32768},
        {"WizStopTolerance", 300, 255},             // byte
        {"WizStopTolerance", -1, 0},
        {"WizStartTorqueUp", -20, -20},             // 32-bit signed
        {"WizGearRatio", 100000, 100000},
    };
    for (const auto& c : cases) {
        WizardCopies copies;
        setCopy(copies, step(c.copy), c.stored);
        EXPECT_EQ(copyValue(copies, step(c.copy)), c.held) << c.copy << " " << c.stored;
    }
}

TEST(WorkingCopy, ControlsTakeTheCopyByTheirConversion)
{
    const struct {
        const char* copy;
        std::int64_t value;
        std::optional<int> shown;
    } cases[] = {
        {"WizEncoderPulsesPerRev", 1024, 1024},   // as it is
        {"WizGearRatio", 235, 235},               // whole
        {"WizGearRatio", 40000, std::nullopt},    // beyond 16 bits
        {"WizBrakingDistanceV1", 1234, 123},      // tenth
        {"WizBrakingDistanceV1", 1235, 124},      // a half to the even neighbour
        {"WizBrakingDistanceV1", 1245, 124},
        {"WizSpeedV2", 1005, 100},
        {"WizEncoderTracks", 0, 0},               // ohne Geber
        {"WizEncoderTracks", 2, 2},
        {"WizEncoderTracks", 3, std::nullopt},
        {"WizCalibrationMode", 2, 2},
        {"WizCalibrationMode", 0, std::nullopt},  // no option: the choice stays
        {"WizDecelerationV0", 505, std::nullopt}, // a text only
        {"WizStartKp", 50, std::nullopt},         // no control
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlValue(step(c.copy), c.value), c.shown) << c.copy << " " << c.value;
}

// Loading and finishing without an edit gives every committed page variable back as it was
// (the copies take the values as they are, also those no control shows), except the
// calibration mode 3, which is loaded and committed as mode 1.
TEST(WorkingCopy, LoadThenCommitGivesTheModelBackWithMode3AsMode1)
{
    const ParameterModel original = fixtureModel();
    WizardCopies copies;
    loadWorkingCopy(copies, original);
    for (const CopyStep& s : workingCopyTable()) {
        if (s.shown != CopyShown::ModeOptions) {
            EXPECT_EQ(copyValue(copies, s), original.value(s.pageVariable)) << s.copy;
        }
    }
    EXPECT_EQ(copies.WizCalibrationMode, 1);
    EXPECT_EQ(copies.WizBrakingDistanceV1, 1234);
    EXPECT_EQ(copies.WizStartTorqueUp, -20);
    EXPECT_EQ(copies.WizDecelerationV0, 505);

    ParameterModel committed = original;
    ASSERT_FALSE(commitWorkingCopy(copies, committed));
    ParameterModel expected = original;
    expected.setValue(Var::ParCalibrationMode, 1);
    EXPECT_EQ(committed, expected);
}

TEST(WorkingCopy, CommitWritesEveryEditButTheDecelerationAtV0)
{
    const ParameterModel original = fixtureModel();
    WizardCopies copies;
    loadWorkingCopy(copies, original);
    for (const CopyStep& s : workingCopyTable())
        setCopy(copies, s, copyValue(copies, s) + 1);

    ParameterModel model = original;
    ASSERT_FALSE(commitWorkingCopy(copies, model));
    for (const CopyStep& s : workingCopyTable()) {
        const std::int64_t before = original.value(s.pageVariable);
        const std::int64_t expected = s.committed ? copyValue(copies, s) : before;
        EXPECT_EQ(model.value(s.pageVariable), expected) << s.copy;
    }
    EXPECT_EQ(model.value(Var::ParDecelerationV0), 505);
    EXPECT_EQ(model.value(Var::ParSlip), 5);
    EXPECT_EQ(model.value(Var::ParStartKi), copies.WizStartKi);
    // Variables the wizard does not hold are left alone.
    EXPECT_EQ(model.value(Var::ParRatedLoad), original.value(Var::ParRatedLoad));
}

// A copy that its page variable's field cannot take stops the whole commit before any variable
// is written, also those earlier in the table.
TEST(WorkingCopy, CommitIsAllOrNothing)
{
    const ParameterModel original = fixtureModel();
    WizardCopies copies;
    loadWorkingCopy(copies, original);
    copies.WizEncoderPulsesPerRev = 2000;    // step 1, fits
    copies.WizSpeedCtrlILimit = 300;         // a 32-bit copy of a one-byte field
    ParameterModel model = original;
    const auto failure = commitWorkingCopy(copies, model);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->copy, QStringLiteral("WizSpeedCtrlILimit"));
    EXPECT_EQ(failure->error.number(), ErrorNumber::Overflow);
    EXPECT_EQ(model, original);
}

TEST(WizardEditSink, EditsReachTheCopyOfTheirVariableAndNothingElse)
{
    WizardCopies copies;
    WizardEditSink sink(copies);
    sink.store(Var::ParBrakingDistanceV2, 1230);
    EXPECT_EQ(copies.WizBrakingDistanceV2, 1230);
    EXPECT_EQ(sink.value(Var::ParBrakingDistanceV2), 1230);
    sink.store(Var::ParStopTolerance, 999);
    EXPECT_EQ(copies.WizStopTolerance, 255);
    const WizardCopies before = copies;
    sink.settle(Var::ParBrakingDistanceV2);
    sink.settleSource(QStringLiteral("anything"), true);
    EXPECT_EQ(copies, before);
    EXPECT_FALSE(sink.english());
    // Variables the wizard holds no copy of.
    EXPECT_THROW(sink.value(Var::ParRatedLoad), std::logic_error);
    EXPECT_THROW(sink.store(Var::ParCarWeight, 1), std::logic_error);
}
