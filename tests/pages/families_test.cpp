// The control families on a small page of their own: loading shows the values without running a
// change handling, edits reach the sink at once and are settled when complete, the box is
// checked only when it is left or Enter is pressed, and a refused entry keeps the value.
#include "pages/families_fixture.h"

// Widget names come from the field table (bars, boxes, checks, options) and captions from the page
// table.
TEST_F(Families, ControlsCarryTheNamesOfTheFieldTableAndThePageTable)
{
    for (const char* name : {"HScroll_Plain", "HScroll_Cm", "HScroll_Offset"})
        EXPECT_TRUE(page.findChild<QScrollBar*>(QString::fromUtf8(name))) << name;
    for (const char* name : {"Text_Plain", "Text_Cm", "Text_Offset"})
        EXPECT_TRUE(page.findChild<QLineEdit*>(QString::fromUtf8(name))) << name;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label6"})
        EXPECT_TRUE(page.findChild<QLabel*>(QString::fromUtf8(name))) << name;
    EXPECT_EQ(pair(Offset).captionLabel(), nullptr);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Cm:"));
    EXPECT_TRUE(page.findChild<QCheckBox*>(QStringLiteral("Check_Flag")));
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_1")));
    EXPECT_EQ(page.families().options(Mode).count(), 3);
    // The range 5..200 comes from Plain's field, and the page step 20 from its largeChange.
    QScrollBar* bar = pair(Plain).bar();
    EXPECT_EQ(bar->minimum(), 5);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 20);
    EXPECT_EQ(pair(Cm).bar()->pageStep(), 10);
    // A variable that the page's form does not show is no row of the page.
    static constexpr PairRow stray[] = {{.var = Elsewhere, .largeChange = 1}};
    static constexpr PageTable strayPage{.form = kForm, .pairs = stray, .fieldTables = kTables};
    // Elsewhere's field belongs to kOtherForm, so building the page throws at construction.
    EXPECT_THROW({ PageForm probe(strayPage, sink, reporter); }, std::logic_error);
}

TEST_F(Families, LoadShowsTheValuesWithoutRunningAnyHandling)
{
    EXPECT_EQ(pair(Plain).box()->text(), QStringLiteral("120"));
    EXPECT_EQ(pair(Plain).bar()->value(), 120);
    // 455 mm/s is no whole cm/s: the box shows it, the bar the nearest step, the variable stays.
    EXPECT_EQ(pair(Cm).box()->text(), QStringLiteral("45,5"));
    // 45,5 is rounded up to the bar step 46, while the sink keeps 455.
    EXPECT_EQ(pair(Cm).bar()->value(), 46);
    EXPECT_EQ(pair(Offset).box()->text(), QStringLiteral("-250"));
    // The bar shows -250 + signedLimit 1000 = 750.
    EXPECT_EQ(pair(Offset).bar()->value(), 750);
    EXPECT_TRUE(page.families().check(Flag).box()->isChecked());
    EXPECT_TRUE(page.families().options(Mode).button(2)->isChecked());

    // Loading again after the values changed: still nothing stored, nothing settled.
    page.families().check(Whole).box()->setChecked(true);
    // Whole 7 is again not 0 or 1, so the box ticked by hand just above stays ticked.
    sink.values = {{Plain, 5}, {Cm, 0}, {Offset, 1000}, {Flag, 0}, {Whole, 7},
                   {Mode, 0}};
    page.load();
    EXPECT_TRUE(sink.events.isEmpty()) << sink.events.join(", ").toStdString();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(derived, 1);   // the derived state is recomputed once
    EXPECT_EQ(pair(Plain).bar()->value(), 5);
    EXPECT_EQ(pair(Offset).box()->text(), QStringLiteral("1000"));
    EXPECT_FALSE(page.families().check(Flag).box()->isChecked());
    // A whole-byte value other than 0 or 1 leaves its box as it was.
    EXPECT_TRUE(page.families().check(Whole).box()->isChecked());
    EXPECT_TRUE(page.families().options(Mode).button(0)->isChecked());
    // The box is not marked modified after a load, so leaving it applies no entry.
    EXPECT_FALSE(pair(Plain).box()->isModified());
}

TEST_F(Families, MovingTheBarStoresAndSettlesAtOnce)
{
    // Bar 100 on Cm is stored as 100 × 10 = 1000, and the box shows "100" with no decimals.
    moveBar(pair(Cm).bar(), 100);
    EXPECT_EQ(pair(Cm).box()->text(), QStringLiteral("100"));
    EXPECT_EQ(sink.values[Cm], 1000);
    EXPECT_EQ(sink.events, QStringList({"store Cm 1000", "settle Cm"}));
    EXPECT_EQ(derived, 1);

    // Bar 0 minus signedLimit 1000 gives -1000.
    moveBar(pair(Offset).bar(), 0);
    EXPECT_EQ(pair(Offset).box()->text(), QStringLiteral("-1000"));
    EXPECT_EQ(sink.values[Offset], -1000);
}

TEST_F(Families, DraggingFollowsTheThumbAndSettlesWhenItIsReleased)
{
    QScrollBar* bar = pair(Plain).bar();
    // While the thumb is down, each value is stored at once, but settle and the derived recompute
    // wait for the release.
    bar->setSliderDown(true);
    bar->setValue(130);
    bar->setValue(140);
    EXPECT_EQ(pair(Plain).box()->text(), QStringLiteral("140"));
    EXPECT_EQ(sink.values[Plain], 140);
    EXPECT_EQ(sink.events, QStringList({"store Plain 130", "store Plain 140"}));
    EXPECT_EQ(derived, 0);
    bar->setSliderDown(false);   // releases the thumb
    EXPECT_EQ(sink.events.last(), QStringLiteral("settle Plain"));
    EXPECT_EQ(derived, 1);
}

TEST_F(Families, TheBoxIsCheckedWhenItIsLeftNeverWhileTyping)
{
    QLineEdit* box = pair(Cm).box();
    // Typing alone sends nothing to the sink.
    typeInto(box, QStringLiteral("12,7"));
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_EQ(box->text(), QStringLiteral("12,7"));
    leave(box);
    // On leaving, 12,7 is rounded to the bar step 13, so 130 is stored and the box is rewritten as
    // "13".
    EXPECT_EQ(pair(Cm).bar()->value(), 13);
    EXPECT_EQ(box->text(), QStringLiteral("13"));
    EXPECT_EQ(sink.values[Cm], 130);
    EXPECT_EQ(sink.events, QStringList({"store Cm 130", "settle Cm"}));
    // Leaving again without typing changes nothing.
    leave(box);
    EXPECT_EQ(sink.events.size(), 2);
}

TEST_F(Families, EnterChecksTheBoxAsLeavingDoes)
{
    QLineEdit* box = pair(Offset).box();
    typeInto(box, QStringLiteral("0"));
    pressEnter(box);
    // Typed 0 puts the bar at 0 + 1000.
    EXPECT_EQ(pair(Offset).bar()->value(), 1000);
    EXPECT_EQ(sink.values[Offset], 0);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(Families, AnEntryGivingTheCurrentValueChangesNothingAndKeepsTheTypedText)
{
    QLineEdit* box = pair(Plain).box();
    // "0120" parses to the current 120, so nothing is stored and the typed text is not rewritten.
    typeInto(box, QStringLiteral("0120"));
    leave(box);
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_EQ(box->text(), QStringLiteral("0120"));
    EXPECT_EQ(derived, 0);
}

TEST_F(Families, ARefusedEntryShowsTheMessageAndKeepsThePreviousValue)
{
    const struct {
        Var var;
        const char* typed;
        const char* message;
        const char* shownAfter;
        std::int64_t valueAfter;
    } cases[] = {
        {Plain, "201", "Eingabe nicht im gültigen Zahlenbereich !", "120", 120},
        {Plain, "4", "Eingabe nicht im gültigen Zahlenbereich !", "120", 120},
        {Plain, "", "Eingabe nicht im gültigen Zahlenbereich !", "120", 120},
        {Plain, "12x", "Eingabe nicht im gültigen Zahlenbereich !", "120", 120},
        // The page's own message variant; the box shows the variable as it was.
        {Cm, "451", "Eingabe nicht im gültigen Zahlenbereich!", "45,5", 455},
        {Offset, "-1001", "Eingabe nicht im gültigen Zahlenbereich !", "-250", -250},
    };
    // Out of range, empty and non-numeric entries are all refused the same way. The box is
    // rewritten from the variable, and the bar and the stored value stay as they were.
    for (const auto& c : cases) {
        reporter.boxes.clear();
        ValuePair& p = pair(c.var);
        const int barBefore = p.bar()->value();
        typeInto(p.box(), QString::fromUtf8(c.typed));
        EXPECT_FALSE(p.applyPendingEntry()) << c.typed;
        ASSERT_EQ(reporter.boxes.size(), 1) << c.typed;
        EXPECT_EQ(reporter.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Falsche Eingabe !"));
        EXPECT_EQ(p.box()->text(), QString::fromUtf8(c.shownAfter)) << c.typed;
        EXPECT_EQ(p.bar()->value(), barBefore) << c.typed;
        EXPECT_EQ(sink.values[c.var], c.valueAfter) << c.typed;
    }
    // Across every refused case, nothing reached the sink.
    EXPECT_TRUE(sink.events.isEmpty()) << sink.events.join(", ").toStdString();
}

TEST_F(Families, ChecksAndOptionsStoreTheirValueWhenClicked)
{
    // Flag was loaded as 1, so the click unticks it and stores 0.
    page.families().check(Flag).box()->click();
    EXPECT_EQ(sink.values[Flag], 0);
    // Whole was left unticked by the load of 5, so this click ticks it and stores 1.
    page.families().check(Whole).box()->click();
    EXPECT_EQ(sink.values[Whole], page.families().check(Whole).box()->isChecked() ? 1 : 0);
    page.families().options(Mode).button(1)->click();
    EXPECT_EQ(sink.values[Mode], 1);
    EXPECT_EQ(sink.events, QStringList({"store Flag 0", "settle Flag", "store Whole 1",
                                        "settle Whole", "store Mode 1", "settle Mode"}));
    // One recompute for each click.
    EXPECT_EQ(derived, 3);
    // Ticking by code as a click does (used by the display mask's entry).
    page.families().check(Flag).setTicked(true);
    EXPECT_EQ(sink.values[Flag], 1);
    page.families().check(Flag).setTicked(true);   // no change, nothing runs
    // Six events from the clicks plus the store and settle of the first setTicked; the second
    // setTicked adds none.
    EXPECT_EQ(sink.events.size(), 8);
}

TEST(FamiliesDisplayOnly, ABoxThatOnlyShowsItsValueTakesNoEntry)
{
    // DisplayOnly makes the box read only. A modified text is then accepted without a message or a
    // store, but the bar still writes its value into the box.
    static constexpr PairRow rows[] = {{.var = Plain, .largeChange = 1,
                                        .check = CheckPolicy::DisplayOnly}};
    static constexpr PageTable table{.form = kForm, .pairs = rows, .fieldTables = kTables};
    RecordingSink sink;
    RecordingReporter reporter;
    sink.values = {{Plain, 77}};
    PageForm page(table, sink, reporter);
    page.load();
    ValuePair& p = page.families().pair(Plain);
    EXPECT_TRUE(p.box()->isReadOnly());
    EXPECT_EQ(p.box()->text(), QStringLiteral("77"));
    p.box()->setText(QStringLiteral("999"));
    p.box()->setModified(true);
    EXPECT_TRUE(p.applyPendingEntry());
    leave(p.box());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(sink.events.isEmpty());
    moveBar(p.bar(), 80);
    EXPECT_EQ(p.box()->text(), QStringLiteral("80"));
}
