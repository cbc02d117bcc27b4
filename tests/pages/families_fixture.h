/*
 * Builds one PageForm from kPage, and the page reads and writes only through RecordingSink and
 * reports only through RecordingReporter. kFields gives each probe variable its byte offset,
 * range, conversion and widget names. kPage's rows pick which of those fields become bar-and-box
 * pairs, check boxes or option groups, and kTables lets the page find each row's field. SetUp
 * installs the derived-state counter, seeds the sink, loads the page, then clears events and the
 * counter so each test sees only what it does itself.
 */
#pragma once
// A small page of its own for the control families: a probe field table with one field of each
// kind, its page table, a sink that records what the families hand it, and the page loaded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <map>

#include "pages/edit_sink.h"
#include "pages/page_test_support.h"
#include "pages/ui/page_form.h"

namespace {
// Real windows stand for the probe's page and for another page.
constexpr FormId kForm = FormName::Fahrparameter;
// Elsewhere lives on this form, so a page for kForm must refuse a row for it.
constexpr FormId kOtherForm = FormName::Motorparameter;

// Real variables stand for the probe's fields; the sink records them by the probe's names.
constexpr Var Plain = Var::ParSpeedV1;
constexpr Var Cm = Var::ParSpeedV2;
constexpr Var Offset = Var::ParBrakeReleaseOffset;
constexpr Var Flag = Var::ParInvertDoorRelay;
constexpr Var Whole = Var::ParStopOnAnyFault;
constexpr Var Mode = Var::ParTripRecordMode;
constexpr Var Elsewhere = Var::ParSpeedV3;

// Maps the real variables back to the probe's names so that sink events read "store Cm 1000". Any
// other variable keeps its own varName.
QString probeName(Var var)
{
    const std::pair<Var, const char*> names[] = {{Plain, "Plain"}, {Cm, "Cm"},
                                                 {Offset, "Offset"}, {Flag, "Flag"},
                                                 {Whole, "Whole"}, {Mode, "Mode"},
                                                 {Elsewhere, "Elsewhere"}};
    for (const auto& [v, name] : names)
        if (v == var)
            return QString::fromUtf8(name);
    return QString::fromUtf8(varName(var));
}

// Cm divides by 10 for display, so a stored 455 shows as 45,5. The Signed Offset sits on its bar
// shifted by signedLimit: -250 sits at 750, and bar 0 gives -1000. Whole is a raw byte shown as a
// check box, and Mode names three option buttons.
constexpr FieldSpec kFields[] = {
    {.var = Plain, .offset = 10, .width = 2, .min = 5, .max = 200, .form = kForm,
     .bar = "HScroll_Plain", .text = "Text_Plain"},
    {.var = Cm, .offset = 12, .width = 2, .min = 0, .max = 450, .barScale = 10, .divisor = 10,
     .form = kForm, .bar = "HScroll_Cm", .text = "Text_Cm"},
    {.var = Offset, .offset = 14, .width = 2, .kind = FieldKind::Signed, .min = 0,
     .max = 2000, .signedLimit = 1000, .form = kForm, .bar = "HScroll_Offset",
     .text = "Text_Offset"},
    {.var = Flag, .offset = 16, .width = 1, .kind = FieldKind::Bit, .bitMask = 1,
     .form = kForm, .check = "Check_Flag"},
    {.var = Whole, .offset = 17, .width = 1, .kind = FieldKind::Raw, .form = kForm,
     .check = "Check_Whole"},
    {.var = Mode, .offset = 18, .width = 1, .kind = FieldKind::Option, .maxCode = 3,
     .form = kForm, .options = {"Option_0", "Option_1", "Option_2", nullptr}},
    {.var = Elsewhere, .offset = 19, .width = 1, .max = 9, .form = kOtherForm,
     .bar = "HScroll_Elsewhere", .text = "Text_Elsewhere"},
};
constexpr FieldTable kTable{.name = "probe", .fields = kFields};
constexpr const FieldTable* kTables[] = {&kTable};

// largeChange becomes the bar's page step. Offset has no caption label, and its unit sits beside
// the box. Cm selects the message variant without the blank before the "!".
constexpr PairRow kPairs[] = {
    {.var = Plain, .captionLabel = "Label1", .caption = "Plain:", .unitLabel = "Label2",
     .unit = "[ ]", .largeChange = 20},
    {.var = Cm, .captionLabel = "Label3", .caption = "Cm:", .unitLabel = "Label4",
     .unit = "[cm/s]", .largeChange = 10, .message = RangeMessage::NoBlank},
    {.var = Offset, .unitLabel = "Label6", .unit = "[ms]", .largeChange = 10,
     .layout = PairLayout::UnitBesideBox},
};
constexpr CheckRow kChecks[] = {{.var = Flag, .caption = "Flag"},
                                {.var = Whole, .caption = "Whole"}};
constexpr OptionRow kOptions[] = {{.var = Mode, .captions = {"0", "1", "2"}}};
constexpr PageTable kPage{.form = kForm, .pairs = kPairs, .checks = kChecks,
                          .options = kOptions, .fieldTables = kTables};

// Records what the families hand to the sink.
struct RecordingSink : EditSink {
    // Variables never stored read as 0 through value().
    std::map<Var, std::int64_t> values;
    // Each store, settle and settleSource call in the order it arrived.
    QStringList events;
    bool englishTexts = false;

    std::int64_t value(Var var) const override
    {
        auto it = values.find(var);
        return it == values.end() ? 0 : it->second;
    }
    QString text(Var) const override { return {}; }
    void store(Var var, std::int64_t v) override
    {
        values[var] = v;
        events << QStringLiteral("store %1 %2").arg(probeName(var)).arg(v);
    }
    void storeText(Var, const QString&) override {}
    void settle(Var var) override
    {
        events << QStringLiteral("settle %1").arg(probeName(var));
    }
    void settleSource(const QString& source, bool differs) override
    {
        events << QStringLiteral("source %1 %2").arg(source).arg(differs);
    }
    bool english() const override { return englishTexts; }
};

struct Families : ::testing::Test {
    // The German locale is what makes Cm show "45,5" with a decimal comma.
    LocaleScope locale = german();
    RecordingSink sink;
    RecordingReporter reporter;
    PageForm page{kPage, sink, reporter};
    // Counts the page's calls to recompute the derived state.
    int derived = 0;

    void SetUp() override
    {
        // The counter is hooked up before load, so the load's own recompute also counts. It is
        // reset to 0 below.
        page.families().setDerived([this] { ++derived; });
        // Whole 5 is neither 0 nor 1, so loading leaves its box unticked.
        sink.values = {{Plain, 120}, {Cm, 455}, {Offset, -250}, {Flag, 1},
                       {Whole, 5}, {Mode, 2}};
        page.load();
        // Cleared so that the load's own effects do not show up in the tests' expectations.
        sink.events.clear();
        derived = 0;
    }
    ValuePair& pair(Var var) { return page.families().pair(var); }
};
}
