// The wizard pages 001 to 004 on the working copy: what the entry shows, the edits that reach
// the copy and nothing else, the rules that enable "weiter", the bad-entry messages of each
// page, and Enter and the step buttons with an entry still in a box; the button frame of every
// page.
#include "wizard/ui/form_wizzard_002.h"
#include "wizard/ui/form_wizzard_004.h"
#include "wizard/wizard_page_fixture.h"
#include "wizard/wizard_page_tables.h"

// After an entry each control of pages 002 to 004 shows its copy by the copy table's
// conversion, and the state that follows from the values is set.
TEST_F(WizardPagesTest, EachControlShowsItsCopyAfterTheEntry)
{
    enter();
    int controls = 0;
    for (const CopyStep& s : workingCopyTable()) {
        // Only steps tied to pages 002, 003 and 004 are checked; steps without a page get an empty
        // name and are skipped.
        const QString form = s.page ? s.page->name() : QString();
        if (form != Page002 && form != Page003 && form != Page004)
            continue;
        const std::int64_t copy = copyValue(copies(), s);
        // The mode option group shows mode 3 as mode 1, so its copy is 1; every other copy starts
        // as the model's value.
        EXPECT_EQ(copy, s.shown == CopyShown::ModeOptions
                            ? 1
                            : parameters.model().value(s.pageVariable)) << s.copy;
        // Steps with a control name are bar and box pairs, and the others are option groups keyed
        // by the page variable.
        if (s.control) {
            auto* bar = child<QScrollBar>(form, s.control);
            EXPECT_EQ(std::optional<int>(bar->value()), controlValue(s, copy)) << s.copy;
            ValuePair& p = pair(form, s.pageVariable);
            EXPECT_EQ(p.bar(), bar);
            EXPECT_EQ(p.box()->text(), displayText(p.field(), copy)) << s.copy;
        } else {
            OptionGroup& options = page(form)->families()->options(s.pageVariable);
            ASSERT_NE(options.button(int(copy)), nullptr) << s.copy;
            EXPECT_TRUE(options.button(int(copy))->isChecked()) << s.copy;
        }
        ++controls;
    }
    // The count guards against steps silently falling out of the page filter.
    EXPECT_EQ(controls, 17);
    EXPECT_EQ(pair(Page004, Var::ParBrakingDistanceV1).box()->text(), QStringLiteral("123,4"));
    // 1234 fits in the box as 123,4, but the bar holds whole steps only and stands at 123.
    EXPECT_EQ(pair(Page004, Var::ParBrakingDistanceV1).bar()->value(), 123);
    // No encoder: no pulses to enter, and "weiter" needs no confirmation.
    EXPECT_FALSE(pair(Page002, Var::ParEncoderPulsesPerRev).bar()->isEnabled());
    // With 0 tracks, the pulse bar and its label are greyed and "weiter" is open at once.
    EXPECT_FALSE(child<QLabel>(Page002, "Label1")->isEnabled());
    EXPECT_TRUE(page(Page002)->forwardButton()->isEnabled());
    // Mode 3 shows as mode 1: its fields enabled, mode 2's greyed.
    EXPECT_TRUE(child<QRadioButton>(Page003, "Option_Modus1")->isChecked());
    EXPECT_TRUE(pair(Page003, Var::ParGearRatio).box()->isEnabled());
    EXPECT_FALSE(pair(Page003, Var::ParCalibrationCarSpeed).box()->isEnabled());
    EXPECT_FALSE(child<QLabel>(Page003, "Label9")->isEnabled());
}

// Moving bars and choosing options changes the copy alone: the model, ParamSetChanged and the
// "Parameter" field stay as they were.
TEST_F(WizardPagesTest, EditsReachTheCopyAndNothingElse)
{
    enter();
    // Copied before any edit, so the later equality shows that edits never reached the model.
    const ParameterModel before = parameters.model();
    child<QRadioButton>(Page002, "Option_einspurig")->click();
    moveBar(pair(Page002, Var::ParEncoderPulsesPerRev).bar(), 2048);
    child<QRadioButton>(Page003, "Option_Modus2")->click();
    moveBar(pair(Page003, Var::ParCalibrationCarSpeed).bar(), 1500);
    moveBar(pair(Page004, Var::ParBrakingDistanceV2).bar(), 77);
    moveBar(pair(Page004, Var::ParStopTolerance).bar(), 9);

    EXPECT_EQ(copies().WizEncoderTracks, 1);
    EXPECT_EQ(copies().WizEncoderPulsesPerRev, 2048);
    EXPECT_EQ(copies().WizCalibrationMode, 2);
    EXPECT_EQ(copies().WizCalibrationCarSpeed, 1500);
    // The copy takes the bar's 1500 while the box shows 150, and on V2 a bar at 77 stores 770:
    // each field has its own scale between the bar and the copy.
    EXPECT_EQ(pair(Page003, Var::ParCalibrationCarSpeed).box()->text(), QStringLiteral("150"));
    EXPECT_EQ(copies().WizBrakingDistanceV2, 770);
    EXPECT_EQ(copies().WizStopTolerance, 9);
    EXPECT_EQ(parameters.model(), before);
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_EQ(blink.calls, 0);
    // No blink, no ParamSetChanged and no pending change: editing the working copy leaves the
    // loaded set untouched.
    EXPECT_FALSE(parameters.changes().anyPending());
}

// "weiter" on page 002 follows whichever of its handlers ran last.
TEST_F(WizardPagesTest, Page002WeiterFollowsTheLastClick)
{
    // Two tracks and mode 1, so page 002 starts with the encoder on and asks for both
    // confirmations.
    load(fixtureImage(2, 1));
    const struct {
        const char* name;
        std::vector<const char*> clicks;
        bool weiter;
        bool pulses;
    } cases[] = {
        {"nothing yet", {}, false, true},
        {"one confirmation", {"Check1"}, false, true},
        {"both confirmations", {"Check1", "Check2"}, true, true},
        {"one taken back", {"Check1", "Check2", "Check2"}, false, true},
        {"ohne Geber", {"Option_ohneGeber"}, true, false},
        {"ohne Geber, then one confirmation", {"Option_ohneGeber", "Check1"}, false, false},
        {"ohne Geber, then both", {"Option_ohneGeber", "Check1", "Check2"}, true, false},
        {"confirmed, then one track", {"Check1", "Check2", "Option_einspurig"}, true, true},
        {"one confirmation, ohne Geber, two tracks",
         {"Check1", "Option_ohneGeber", "Option_zweispurig"}, false, true},
    };
    // Each case enters afresh and cancels at the end; entering clears the ticks, so no case
    // inherits the previous one's clicks.
    for (const auto& c : cases) {
        enterOn(Page002);
        for (const char* name : c.clicks)
            child<QAbstractButton>(Page002, name)->click();
        // Example from the last case: Check1 and then "ohne Geber" open "weiter", but "zweispurig"
        // re-evaluates with only one tick and closes it again while enabling the pulses.
        EXPECT_EQ(page(Page002)->forwardButton()->isEnabled(), c.weiter) << c.name;
        EXPECT_EQ(pair(Page002, Var::ParEncoderPulsesPerRev).box()->isEnabled(), c.pulses) << c.name;
        EXPECT_EQ(child<QLabel>(Page002, "Label2")->isEnabled(), c.pulses) << c.name;
        wizard.flow().cancel(Page002);
    }
}

TEST_F(WizardPagesTest, EachEntryClearsTheConfirmations)
{
    load(fixtureImage(2, 1));
    enterOn(Page002);
    auto* form = static_cast<Form_Wizzard_002*>(page(Page002));
    form->Check1()->click();
    form->Check2()->click();
    ASSERT_TRUE(form->forwardButton()->isEnabled());
    wizard.flow().cancel(Page002);
    enter();
    // Cancel and a new entry clear both ticks, but the track option still comes from the copy, two
    // tracks from the loaded image.
    EXPECT_FALSE(form->Check1()->isChecked());
    EXPECT_FALSE(form->Check2()->isChecked());
    EXPECT_FALSE(form->forwardButton()->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(Page002, "Option_zweispurig")->isChecked());
}

TEST_F(WizardPagesTest, Page003ModeEnablesItsFieldsAndKeepsTheOthers)
{
    enterOn(Page003);
    const std::int32_t diameter = copies().WizSheaveDiameter;
    // Switching mode greys mode 1's bars and opens mode 2's boxes; the sheave diameter copy is
    // kept, not reset.
    child<QRadioButton>(Page003, "Option_Modus2")->click();
    EXPECT_EQ(copies().WizCalibrationMode, 2);
    for (Var var : WizardPage003::Mode1Fields)
        EXPECT_FALSE(pair(Page003, var).bar()->isEnabled()) << var;
    for (Var var : WizardPage003::Mode2Fields)
        EXPECT_TRUE(pair(Page003, var).box()->isEnabled()) << var;
    EXPECT_EQ(copies().WizSheaveDiameter, diameter);
    // Page 003 keeps "weiter" open in either mode.
    EXPECT_TRUE(page(Page003)->forwardButton()->isEnabled());
    child<QRadioButton>(Page003, "Option_Modus1")->click();
    EXPECT_EQ(copies().WizCalibrationMode, 1);
    EXPECT_TRUE(pair(Page003, Var::ParSheaveDiameter).bar()->isEnabled());
    EXPECT_FALSE(child<QLabel>(Page003, "Label7")->isEnabled());
}

// A ticked speed enables its braking distance; "weiter" needs one. The ticks are kept from one
// run to the next.
TEST_F(WizardPagesTest, Page004SpeedsEnableTheirRowsAndWeiter)
{
    enterOn(Page004);
    auto* form = static_cast<Form_Wizzard_004*>(page(Page004));
    QList<std::pair<int, bool>> told;
    // Records each tick change with its speed number, so the order of notifications can be
    // checked.
    form->setSpeedUsedChanged([&](int speed, bool used) { told.append({speed, used}); });
    EXPECT_FALSE(form->forwardButton()->isEnabled());
    for (Var var : WizardPage004::BrakingDistances)
        EXPECT_FALSE(pair(Page004, var).box()->isEnabled()) << var;

    form->speedBox(2)->click();
    EXPECT_TRUE(form->forwardButton()->isEnabled());
    EXPECT_TRUE(pair(Page004, Var::ParBrakingDistanceV2).box()->isEnabled());
    EXPECT_TRUE(child<QLabel>(Page004, "Label7")->isEnabled());
    EXPECT_FALSE(child<QLabel>(Page004, "Label9")->isEnabled());
    form->speedBox(3)->click();
    // Unticking 2 while 3 is still ticked keeps "weiter" open, because one ticked speed is enough.
    form->speedBox(2)->click();
    EXPECT_TRUE(form->forwardButton()->isEnabled());
    EXPECT_FALSE(pair(Page004, Var::ParBrakingDistanceV2).bar()->isEnabled());
    EXPECT_EQ(told, (QList<std::pair<int, bool>>{{2, true}, {3, true}, {2, false}}));

    const std::int32_t v2 = copies().WizBrakingDistanceV2;
    wizard.flow().cancel(Page004);
    enter();
    // The ticks survive cancel and re-entry, and the V2 distance copy keeps its value even though
    // its speed is now unticked.
    EXPECT_TRUE(form->speedUsed(3));
    EXPECT_FALSE(form->speedUsed(2));
    EXPECT_TRUE(form->forwardButton()->isEnabled());
    EXPECT_TRUE(pair(Page004, Var::ParBrakingDistanceV3).box()->isEnabled());
    EXPECT_EQ(copies().WizBrakingDistanceV2, v2);
    form->speedBox(3)->click();
    // With no speed ticked, "weiter" closes again.
    EXPECT_FALSE(form->forwardButton()->isEnabled());
}

// A typed entry is checked when the box is left: taken within the bar's range in the units
// shown, refused with the page's message otherwise, a refused one keeping the value it had.
TEST_F(WizardPagesTest, EntriesAndTheMessageOfEachPage)
{
    // Worked examples: "23,5" gives a gear ratio of 235 in tenths, "12,5" gives a stopping
    // distance of 125, and "150" gives a V1 distance of 1500 mm; an empty or non-numeric entry is
    // refused like one out of range.
    const struct {
        QString page;
        Var copy;
        QString typed;
        std::optional<std::int64_t> stored;   // nothing: refused
        QString message;
    } cases[] = {
        {Page002, Var::ParEncoderPulsesPerRev, "2000", 2000, {}},
        {Page002, Var::ParEncoderPulsesPerRev, "10", std::nullopt, Pulses},
        {Page003, Var::ParSheaveDiameter, "50", std::nullopt, Standard},
        {Page003, Var::ParSheaveDiameter, "600", 600, {}},
        {Page003, Var::ParGearRatio, "23,5", 235, {}},
        {Page003, Var::ParGearRatio, "0,5", std::nullopt, Standard},
        {Page003, Var::ParCalibrationCarSpeed, "123,4", 1234, {}},
        {Page003, Var::ParCalibrationCarSpeed, "500", std::nullopt, Standard},
        {Page004, Var::ParStoppingDistanceV0, "12,5", 125, {}},
        {Page004, Var::ParStoppingDistanceV0, "25", std::nullopt, NoBlank},
        {Page004, Var::ParBrakingDistanceV1, "150", 1500, {}},
        // The bar already stands at 123 (1234 mm): the copy keeps its millimetres.
        {Page004, Var::ParBrakingDistanceV1, "123", 1234, {}},
        {Page004, Var::ParDoorReleaseSpeed, "51", std::nullopt, NoBlank},
        {Page004, Var::ParStopTolerance, "", std::nullopt, NoBlank},
        {Page004, Var::ParSignalDelay, "abc", std::nullopt, NoBlank},
    };
    auto* speeds = static_cast<Form_Wizzard_004*>(page(Page004));
    for (const auto& c : cases) {
        enterOn(c.page);
        // Ticks persist across runs, so speed 1 is ticked only once; a second click would untick
        // it and grey the V1 box.
        if (!speeds->speedUsed(1))
            speeds->speedBox(1)->click();
        if (c.page == Page002)
            child<QRadioButton>(Page002, "Option_zweispurig")->click();
        if (c.copy == Var::ParCalibrationCarSpeed)
            child<QRadioButton>(Page003, "Option_Modus2")->click();
        // Read before typing, so a refused entry can be checked against the value the copy already
        // had.
        const std::int64_t before = copyValue(copies(), *findCopy(c.copy));
        reporter.boxes.clear();
        ValuePair& p = pair(c.page, c.copy);
        typeInto(p.box(), c.typed);
        // The check runs when the box loses focus, not while typing.
        leave(p.box());
        const std::string what = varName(c.copy) + (" " + c.typed.toStdString());
        if (c.stored) {
            EXPECT_TRUE(reporter.boxes.isEmpty()) << what;
            EXPECT_EQ(copyValue(copies(), *findCopy(c.copy)), *c.stored) << what;
        } else {
            ASSERT_EQ(reporter.boxes.size(), 1) << what;
            EXPECT_EQ(reporter.boxes[0].text, c.message) << what;
            EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Falsche Eingabe !"));
            EXPECT_EQ(copyValue(copies(), *findCopy(c.copy)), before) << what;
            // A refused box goes back to the text of the old copy value, not to what was typed.
            EXPECT_EQ(p.box()->text(), displayText(p.field(), before)) << what;
        }
        // Cancelling ends the run, so the next case starts with a fresh entry.
        wizard.flow().cancel(c.page);
    }
    EXPECT_FALSE(st.sw.ParamSetChanged);
}

// Enter in a box checks the entry first: a refused one stays on the page, a good one is taken
// and then presses "weiter".
TEST_F(WizardPagesTest, EnterChecksTheBoxBeforeItPressesWeiter)
{
    enterOn(Page003);
    QLineEdit* box = pair(Page003, Var::ParSheaveDiameter).box();
    const std::int32_t before = copies().WizSheaveDiameter;
    typeInto(box, QStringLiteral("50"));
    // Enter checks the box first: the refused 50 brings up one message and the page does not
    // advance.
    pressEnter(box);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, Standard);
    EXPECT_TRUE(shown(Page003));
    EXPECT_FALSE(shown(Page004));
    EXPECT_EQ(copies().WizSheaveDiameter, before);

    typeInto(box, QStringLiteral("610"));
    pressEnter(box);
    // Still one message: 610 is taken without a new one, and Enter then moves on to page 004.
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(copies().WizSheaveDiameter, 610);
    EXPECT_FALSE(shown(Page003));
    EXPECT_TRUE(shown(Page004));
}

// The step buttons never take the focus: an entry still in the box is checked when one is
// pressed, and a refused one stops the step. The cancel forgets it without a message.
TEST_F(WizardPagesTest, StepButtonsApplyAPendingEntryCancelDropsIt)
{
    enterOn(Page003);
    QLineEdit* box = pair(Page003, Var::ParGearRatio).box();
    typeInto(box, QStringLiteral("abc"));
    // The back step is blocked by the refused entry just as the forward step would be.
    page(Page003)->backButton()->click();
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(shown(Page003));
    EXPECT_FALSE(shown(Page002));

    typeInto(box, QStringLiteral("40"));
    page(Page003)->forwardButton()->click();
    EXPECT_EQ(reporter.boxes.size(), 1);
    // "40" is stored in tenths as 400.
    EXPECT_EQ(copies().WizGearRatio, 400);
    EXPECT_TRUE(shown(Page004));

    QLineEdit* tolerance = pair(Page004, Var::ParStopTolerance).box();
    typeInto(tolerance, QStringLiteral("abc"));
    page(Page004)->cancelButton()->click();
    // Leaving the box after the cancel produces no message, because the pending entry was dropped.
    leave(tolerance);
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_FALSE(shown(Page004));
    EXPECT_TRUE(frame.isShown(FormName::Statusanzeige));
    enter();
    // After re-entry the box shows the copy again, not the dropped "abc".
    EXPECT_EQ(tolerance->text(), displayText(pair(Page004, Var::ParStopTolerance).field(),
                                             copies().WizStopTolerance));
}

TEST_F(WizardPagesTest, SavePageAnswers)
{
    enterOn(Page001a);
    WizardPage* form = page(Page001a);
    auto* label3 = child<QLabel>(Page001a, "Label3");
    auto* yes = child<QPushButton>(Page001a, "Command1");
    // "Ja" is the default button, so Enter on the page presses it.
    EXPECT_EQ(form->defaultButton(), yes);
    EXPECT_FALSE(form->forwardButton()->isEnabled());
    EXPECT_TRUE(label3->text().isEmpty());

    child<QPushButton>(Page001a, "Command2")->click();
    // "Nein" writes the not-saved line and opens "weiter".
    EXPECT_EQ(label3->text(), QStringLiteral("Der Parametersatz wurde nicht gespeichert !"));
    EXPECT_TRUE(form->forwardButton()->isEnabled());
    wizard.flow().cancel(Page001a);

    // Enter on the page presses "Ja": the save dialog (cancelled here) and its result line.
    enterOn(Page001a);
    EXPECT_TRUE(label3->text().isEmpty());
    EXPECT_FALSE(form->forwardButton()->isEnabled());
    // The event goes to the form itself, since no push button can hold the focus.
    QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form, &enterKey);
    EXPECT_EQ(label3->text(), QStringLiteral("Der Parametersatz wurde nicht gespeichert !"));
    EXPECT_TRUE(form->forwardButton()->isEnabled());
    // Polling is still on after the save dialog closes.
    EXPECT_TRUE(st.sw.PollingActive);
    form->forwardButton()->click();
    EXPECT_TRUE(shown(Page002));
}

// The button frame of each page as the page order designs it.
TEST_F(WizardPagesTest, ButtonFrameOfEachPage)
{
    const struct {
        QString page;
        bool back;
        bool forward;
        const char* defaultButton;
    } cases[] = {
        {Page001, false, true, "Command_forward"},
        {Page001a, true, false, "Command1"},
        {Page002, true, false, "Command_forward"},
        {Page003, true, true, "Command_forward"},
        {Page004, true, false, "Command_forward"},
        {Page005, true, true, "Command_forward"},
        {Page006, true, true, "Command_forward"},
        {Page007, true, false, "Command_Fertigstellen"},
    };
    for (const auto& c : cases) {
        WizardPage* p = page(c.page);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Lorvex4   Inbetriebnahme-Assistent"));
        EXPECT_EQ(p->cancelButton()->text(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(p->backButton()->text(), QStringLiteral("zurück"));
        EXPECT_EQ(p->forwardButton()->text(), QStringLiteral("weiter"));
        EXPECT_EQ(p->finishButton()->text(), QStringLiteral("Fertigstellen"));
        EXPECT_TRUE(p->cancelButton()->isEnabled());
        EXPECT_EQ(p->backButton()->isEnabled(), c.back) << c.page.toStdString();
        EXPECT_EQ(p->forwardButton()->isEnabled(), c.forward) << c.page.toStdString();
        // "Fertigstellen" is enabled only on the last page.
        EXPECT_EQ(p->finishButton()->isEnabled(), c.page == Page007) << c.page.toStdString();
        EXPECT_EQ(p->defaultButton()->objectName(), QString::fromUtf8(c.defaultButton));
        for (QPushButton* b : p->findChildren<QPushButton*>())
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
    }
}

// A close through a page's title bar cancels the wizard as "Abbrechen" does.
TEST_F(WizardPagesTest, TitleBarCloseCancels)
{
    enterOn(Page003);
    const ParameterModel before = parameters.model();
    // The bar moves only the copy; the check on model further down shows that the close discards
    // it.
    moveBar(pair(Page003, Var::ParSheaveDiameter).bar(), 700);
    forms.requestClose(Page003);
    EXPECT_FALSE(shown(Page003));
    EXPECT_TRUE(frame.isShown(FormName::Statusanzeige));
    EXPECT_FALSE(wizard.flow().running());
    EXPECT_TRUE(st.sw.PollingActive);
    // After the cancel, the wizard's command on the frame can be used again.
    EXPECT_TRUE(frame.control(Ctl::Command_Wizard).enabled);
    EXPECT_EQ(parameters.model(), before);
}
