// The commissioning wizard in the running program against the simulator: started online it
// pauses the state polls, walks the welcome, save, encoder, calibration and shaft pages and is
// cancelled without a trace; a run through the motor, speed and controller pages finishes with
// one confirmed write of the entered motor and the presets of its slip; started offline it only
// says so.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "common/frame_names.h"
#include "pages/page_test_support.h"
#include "program_fixture.h"
#include "wizard/ui/wizard_page.h"

namespace {

class ProgramWizardE2E : public ProgramE2E {
protected:
    void clickToolButton(const char* name)
    {
        // The helpers below that assert return void because a gtest ASSERT inside a helper only
        // leaves the helper. The test then goes on and reports the failure. The name is matched
        // against the Qt objectName of any child of the main window.
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    WizardPage* page(const QString& form)
    {
        // existing() can give null when the form has not been built; expectOnly checks for this
        // before using the page.
        return static_cast<WizardPage*>(p->mainWindow.registry().existing(form));
    }
    // The page is on screen, the only wizard page shown.
    void expectOnly(const QString& form)
    {
        // Each wizard page is checked, not just the one expected. This catches a page left shown
        // behind the current one.
        for (FormId name : wizardPages()) {
            const QString& other = name.name();
            EXPECT_EQ(p->frame.isShown(other), other == form) << other.toStdString();
        }
        WizardPage* w = page(form);
        ASSERT_NE(w, nullptr) << form.toStdString();
        EXPECT_TRUE(w->isVisible()) << form.toStdString();
    }
    void click(const QString& form, const char* name)
    {
        auto* b = page(form)->findChild<QAbstractButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << form.toStdString() << " " << name;
        b->click();
        // Each click is followed by 50 ms of run time, so the page change or recomputation it
        // triggers has happened before the next expectation.
        runFor(50);
    }
    // Counts every "AZ?" state poll the simulator has received since its command log was last
    // cleared. Only growth between two readings means anything.
    int statePolls() const { return int(sim.commands().count(QStringLiteral("AZ?"))); }
    QLineEdit* box(const QString& form, const char* name)
    {
        auto* b = p->mainWindow.registry().existing(form)->findChild<QLineEdit*>(
            QString::fromUtf8(name));
        // box() returns a value, so it cannot use ASSERT. A missing box throws instead, and gtest
        // reports it as a failure of the test.
        if (!b)
            throw std::logic_error(name);
        return b;
    }
    void enterBox(const QString& form, const char* name, const QString& text)
    {
        QLineEdit* b = box(form, name);
        // The box is typed into and then left before the next one is entered. On the motor page
        // the derived boxes are only expected to update after this.
        typeInto(b, text);
        leave(b);
        runFor(20);
    }
};

int u16(const QByteArray& img, int offset)
{
    // Reads a little-endian 16-bit value. For example, bytes 0xA0 at offset and 0x05 at offset+1
    // give 0x05A0 = 1440. The uint8_t casts keep a byte of 0x80 or more from turning negative when
    // char is signed.
    return std::uint8_t(img[offset]) | (std::uint8_t(img[offset + 1]) << 8);
}
}

TEST_F(ProgramWizardE2E, StartedOnlineWalksPages001To004AndCancelsCleanly)
{
    useVirtualTime();
    // The expected label and box texts, and the decimal comma in the slip, are the German ones, so
    // the locale is held for the whole test.
    LocaleScope locale = german();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    runFor(300);
    // The parameter model and the simulator's image are taken before the wizard starts. Cancelling
    // must leave both exactly as they were.
    const ParameterModel before = p->params.model();
    const QByteArray converterSet = sim.image();

    clickToolButton("Command_Wizard");
    expectOnly(FormName::Wizzard_001);
    EXPECT_FALSE(p->frame.statusDisplayShown());
    EXPECT_FALSE(p->st.sw.PollingActive);
    EXPECT_EQ(p->frame.field(Fld::Command_Pause).text, QStringLiteral(">"));
    EXPECT_FALSE(p->frame.control(Ctl::Command_Wizard).enabled);
    // Cyclic polling is paused while the wizard runs (a poll already under way may end).
    runFor(400);
    const int pausedPolls = statePolls();
    runFor(1500);
    EXPECT_EQ(statePolls(), pausedPolls);

    click(FormName::Wizzard_001, "Command_forward");
    expectOnly(FormName::Wizzard_001a);
    click(FormName::Wizzard_001a, "Command2");
    EXPECT_EQ(page(FormName::Wizzard_001a)->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QStringLiteral("Der Parametersatz wurde nicht gespeichert !"));
    click(FormName::Wizzard_001a, "Command_forward");

    // The encoder page shows the converter's two tracks and 1024 pulses.
    expectOnly(FormName::Wizzard_002);
    WizardPage* encoder = page(FormName::Wizzard_002);
    EXPECT_TRUE(encoder->findChild<QRadioButton*>(QStringLiteral("Option_zweispurig"))->isChecked());
    EXPECT_EQ(encoder->findChild<QLineEdit*>(QStringLiteral("Text_ImpUmdr"))->text(), QStringLiteral("1024"));
    // Forward stays disabled on the encoder page until both check boxes are ticked.
    EXPECT_FALSE(encoder->forwardButton()->isEnabled());
    click(FormName::Wizzard_002, "Check1");
    click(FormName::Wizzard_002, "Check2");
    click(FormName::Wizzard_002, "Command_forward");

    // Calibration: a new sheave diameter typed and Enter, which takes it and goes on.
    expectOnly(FormName::Wizzard_003);
    QLineEdit* diameter = page(FormName::Wizzard_003)->findChild<QLineEdit*>(
        QStringLiteral("Text_DurchmesserTreibscheibe"));
    EXPECT_EQ(diameter->text(), QStringLiteral("520"));
    typeInto(diameter, QStringLiteral("600"));
    pressEnter(diameter);
    runFor(50);
    // The new diameter goes only into the wizard's copies. The parameter model is checked
    // unchanged after cancelling.
    EXPECT_EQ(program->wizard().flow().copies().WizSheaveDiameter, 600);

    // The shaft: v2 used, its braking distance moved.
    expectOnly(FormName::Wizzard_004);
    WizardPage* shaft = page(FormName::Wizzard_004);
    EXPECT_FALSE(shaft->forwardButton()->isEnabled());
    click(FormName::Wizzard_004, "Check2");
    EXPECT_TRUE(shaft->forwardButton()->isEnabled());
    auto* braking = shaft->findChild<QScrollBar*>(QStringLiteral("HScroll_Bremswegv2"));
    ASSERT_TRUE(braking->isEnabled());
    braking->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One single step moves the braking distance in the wizard's copies. This does not mark the
    // parameter set changed.
    EXPECT_EQ(program->wizard().flow().copies().WizBrakingDistanceV2, 1310);
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    // No state poll was sent during the whole walk through the pages.
    EXPECT_EQ(statePolls(), pausedPolls);

    // Cancelling from page 004 has to undo the pause. This brings back the status display,
    // polling, the "I I" pause text with its tooltip, and the enabled wizard button.
    click(FormName::Wizzard_004, "Command_Abbrechen");
    for (FormId name : wizardPages())
        EXPECT_FALSE(p->frame.isShown(name));
    EXPECT_TRUE(p->frame.statusDisplayShown());
    EXPECT_TRUE(p->st.sw.PollingActive);
    EXPECT_EQ(p->frame.field(Fld::Command_Pause).text, QStringLiteral("I I"));
    EXPECT_EQ(p->frame.field(Fld::Command_Pause).toolTip, QStringLiteral("Pause"));
    EXPECT_TRUE(p->frame.control(Ctl::Command_Wizard).enabled);
    EXPECT_EQ(p->params.model(), before);
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_FALSE(p->st.req.WriteParamsRequest);
    // Polling is back, and nothing was written to the converter.
    ASSERT_TRUE(runUntil([&] { return statePolls() >= pausedPolls + 3; }, 3000));
    EXPECT_TRUE(sim.commands().filter(QStringLiteral("Ap")).isEmpty());
    EXPECT_EQ(sim.image(), converterSet);
    // No box of any kind was shown during the walk or the cancel.
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramWizardE2E, StartedOfflineRefusesAndChangesNothing)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    // A silent simulator stops answering, and the program is given up to 12 s to notice it is
    // offline.
    sim::Faults silent;
    silent.silent = true;
    sim.setFaults(silent);
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 12000));
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    runFor(200);
    // Earlier boxes are cleared so that only the wizard's refusal is counted.
    reporter.boxes.clear();
    const bool polling = p->st.sw.PollingActive;
    const FieldState pause = p->frame.field(Fld::Command_Pause);
    // The shown windows are sorted before and after, so only the set of windows is compared, not
    // its order.
    QStringList windows = p->frame.shownWindows();
    windows.sort();
    const WizardCopies copies = program->wizard().flow().copies();

    clickToolButton("Command_Wizard");
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Sie sind offline, der Assistent kann nicht ausgeführt werden !"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Inbetriebnahme Assistent"));
    EXPECT_EQ(p->st.sw.PollingActive, polling);
    EXPECT_EQ(p->frame.field(Fld::Command_Pause).text, pause.text);
    EXPECT_EQ(p->frame.field(Fld::Command_Pause).toolTip, pause.toolTip);
    EXPECT_TRUE(p->frame.control(Ctl::Command_Wizard).enabled);
    QStringList after = p->frame.shownWindows();
    after.sort();
    EXPECT_EQ(after, windows);
    EXPECT_TRUE(p->frame.statusDisplayShown());
    // The refusal neither starts the flow nor touches its copies.
    EXPECT_FALSE(program->wizard().flow().running());
    EXPECT_EQ(program->wizard().flow().copies(), copies);
}

TEST_F(ProgramWizardE2E, MotorEnteredAndFinishedIsWrittenOnceWithThePresetsOfItsSlip)
{
    useVirtualTime();
    LocaleScope locale = german();
    // The converter holds another motor: 60 Hz, 3 pole pairs, 1150 1/min, and controller values
    // off the presets.
    QByteArray img = sim::defaultParameterImage();
    // These offsets hold frequency, pole pairs and rated speed, as the comment above describes.
    // Offset 18 gets the matching synchronous speed: 60·60/3 = 1200.
    img[426] = 60;
    img[374] = 3;
    sim::putU16(img, 428, 1150);
    sim::putU16(img, 18, 1200);
    img[360] = 45;               // Kp
    sim::putU16(img, 362, 300);  // Ki
    img[364] = 10;               // Kd
    img[400] = 20;               // K-Ruck
    img[402] = 10;               // friction
    img[406] = 60;               // flux boost
    img[368] = 77;               // i-limit, never preset
    // The check byte is recomputed after all edits, so it matches the changed image the simulator
    // serves.
    sim::fixImageCheckByte(img);
    sim.setImage(img);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    // At least one "AY?" status request must have gone out before the transfer counter is taken.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    runFor(300);
    const std::uint8_t counterBefore = sim.transferCounter();
    // The command log is cleared here so the later counts of write frames cover only the wizard's
    // write.
    sim.clearCommands();

    clickToolButton("Command_Wizard");
    click(FormName::Wizzard_001, "Command_forward");
    click(FormName::Wizzard_001a, "Command2");
    click(FormName::Wizzard_001a, "Command_forward");
    click(FormName::Wizzard_002, "Check1");
    click(FormName::Wizzard_002, "Check2");
    click(FormName::Wizzard_002, "Command_forward");
    // The calibration page is passed without a change, and the shaft page with Check1 instead of
    // Check2.
    click(FormName::Wizzard_003, "Command_forward");
    click(FormName::Wizzard_004, "Check1");
    click(FormName::Wizzard_004, "Command_forward");

    expectOnly(FormName::Wizzard_005);
    const QString motor = FormName::Wizzard_005;
    // The page starts from the loaded motor: 60 Hz and 3 pole pairs give 1200 1/min.
    EXPECT_EQ(box(motor, "Text_nSync")->text(), QStringLiteral("1200"));
    enterBox(motor, "Text_fNenn", QStringLiteral("50"));
    enterBox(motor, "Text_Polpaarzahl", QStringLiteral("2"));
    enterBox(motor, "Text_nNenn", QStringLiteral("1440"));
    // From 50 Hz and 2 pole pairs: 60·50/2 = 1500 1/min. The slip is (1500 − 1440)/1500 = 4.0 %,
    // shown with the German comma.
    EXPECT_EQ(box(motor, "Text_nSync")->text(), QStringLiteral("1500"));
    EXPECT_EQ(box(motor, "Text_Schlupf")->text(), QStringLiteral("4,0"));
    click(motor, "Command_forward");
    expectOnly(FormName::Wizzard_006);
    click(FormName::Wizzard_006, "Command_forward");
    expectOnly(FormName::Wizzard_007);
    const QString controller = FormName::Wizzard_007;
    // The controller page shows the presets for this slip in place of the loaded 45, 300 and 60.
    // The i-limit keeps the loaded 77 because it has no preset.
    EXPECT_EQ(box(controller, "Text_Drehzahlregler_Kp")->text(), QStringLiteral("30"));
    EXPECT_EQ(box(controller, "Text_Drehzahlregler_Ki")->text(), QStringLiteral("80"));
    EXPECT_EQ(box(controller, "Text_Flußanhebung_f0")->text(), QStringLiteral("20"));
    EXPECT_EQ(box(controller, "Text_Drehzahlregler_iLimit")->text(), QStringLiteral("77"));
    // Nothing is sent to the converter before Finish is pressed.
    EXPECT_TRUE(sim.commands().filter(QStringLiteral("Ap")).isEmpty());

    // Finish returns to the status display at once. The write itself is waited for afterwards.
    click(controller, "Command_Fertigstellen");
    EXPECT_TRUE(p->frame.statusDisplayShown());
    EXPECT_TRUE(p->frame.control(Ctl::Command_Wizard).enabled);
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() >= 1; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QString confirmed = QStringLiteral("Parametersatz erfolgreich übertragen !");
    ASSERT_TRUE(runUntil([&] { return boxTexts().contains(confirmed); }, 6000))
        << boxTexts().toStdString();
    // One frame, confirmed by the converter's counter.
    EXPECT_EQ(sim.commands().filter(QStringLiteral("Ap<")).size(), 1)
        << sim.commands().join(' ').toStdString();
    EXPECT_EQ(sim.storedWriteCount(), 1);
    // The converter takes its transfer counter from byte 2 of the write frame. Differing from the
    // earlier value shows a new transfer was stored.
    EXPECT_EQ(sim.transferCounter(), std::uint8_t(sim.lastWriteFrame()[2]));
    EXPECT_NE(sim.transferCounter(), counterBefore);
    const QByteArray stored = sim.image();
    EXPECT_EQ(std::uint8_t(stored[426]), 50);
    EXPECT_EQ(std::uint8_t(stored[374]), 2);
    EXPECT_EQ(u16(stored, 428), 1440);
    EXPECT_EQ(u16(stored, 18), 1500);
    EXPECT_EQ(std::uint8_t(stored[360]), 30);   // Kp
    EXPECT_EQ(u16(stored, 362), 80);            // Ki
    EXPECT_EQ(std::uint8_t(stored[406]), 20);   // flux boost
    // Kd, K-Ruck and friction are not shown on the controller page, yet the write sets them to 0
    // for this slip.
    EXPECT_EQ(std::uint8_t(stored[364]), 0);    // Kd
    EXPECT_EQ(std::uint8_t(stored[400]), 0);    // K-Ruck
    EXPECT_EQ(std::uint8_t(stored[402]), 0);    // friction
    EXPECT_EQ(std::uint8_t(stored[368]), 77);   // i-limit as loaded

    // Read back, the pages show what was written.
    ASSERT_TRUE(runUntil([&] { return p->params.image().toByteArray() == sim.image(); }, 4000));
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_TRUE(p->st.sw.PollingActive);
    QWidget* motorPage = p->mainWindow.registry().form(FormName::Motorparameter);
    ASSERT_NE(motorPage, nullptr);
    EXPECT_EQ(motorPage->findChild<QLineEdit*>(QStringLiteral("Text_fNenn"))->text(), QStringLiteral("50"));
    EXPECT_EQ(motorPage->findChild<QLineEdit*>(QStringLiteral("Text_Polpaarzahl"))->text(), QStringLiteral("2"));
    EXPECT_EQ(motorPage->findChild<QLineEdit*>(QStringLiteral("Text_nNenn"))->text(), QStringLiteral("1440"));
    QWidget* controllerPage = p->mainWindow.registry().form(FormName::Drehzahlregler);
    ASSERT_NE(controllerPage, nullptr);
    EXPECT_EQ(controllerPage->findChild<QLineEdit*>(QStringLiteral("Text_Drehzahlregler_Ki"))->text(),
              QStringLiteral("80"));
    EXPECT_EQ(controllerPage->findChild<QLineEdit*>(QStringLiteral("Text_Drehzahlregler_Kd"))->text(),
              QStringLiteral("0"));
    // Every box shown during the run is the confirmation, so no error or warning appeared.
    for (const ReportedBox& b : reporter.boxes)
        EXPECT_EQ(b.text, confirmed);
}
