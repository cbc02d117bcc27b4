// The commissioning wizard in the running program against the simulator: started online it
// pauses the state polls, walks the welcome, save, encoder, calibration and shaft pages and is
// cancelled without a trace; started offline it only says so.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "pages_travel/page_test_support.h"
#include "program_fixture.h"
#include "wizard/ui/wizard_page.h"

namespace {

class ProgramWizardE2E : public ProgramE2E {
protected:
    void clickToolButton(const char* name)
    {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    WizardPage* page(const QString& form)
    {
        return static_cast<WizardPage*>(p->mainWindow.registry().existing(form));
    }
    // The page is on screen, the only wizard page shown.
    void expectOnly(const QString& form)
    {
        for (const char16_t* name : wizardPages()) {
            const QString other = QString::fromUtf16(name);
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
        runFor(50);
    }
    int statePolls() const { return int(sim.commands().count(QStringLiteral("AZ?"))); }
};
}

TEST_F(ProgramWizardE2E, StartedOnlineWalksPages001To004AndCancelsCleanly)
{
    LocaleScope locale = german();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    runFor(300);
    const ParameterModel before = p->params.model();
    const QByteArray converterSet = sim.image();

    clickToolButton("Command_Wizard");
    expectOnly(FormName::Wizzard_001);
    EXPECT_FALSE(p->frame.statusDisplayShown());
    EXPECT_FALSE(p->st.sw.PollingActive);
    EXPECT_EQ(p->frame.field(QStringLiteral("Command_Pause")).text, QStringLiteral(">"));
    EXPECT_FALSE(p->frame.control(QStringLiteral("Command_Wizard")).enabled);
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
    EXPECT_EQ(program->wizard().flow().copies().WizBrakingDistanceV2, 1310);
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_EQ(statePolls(), pausedPolls);

    click(FormName::Wizzard_004, "Command_Abbrechen");
    for (const char16_t* name : wizardPages())
        EXPECT_FALSE(p->frame.isShown(QString::fromUtf16(name)));
    EXPECT_TRUE(p->frame.statusDisplayShown());
    EXPECT_TRUE(p->st.sw.PollingActive);
    EXPECT_EQ(p->frame.field(QStringLiteral("Command_Pause")).text, QStringLiteral("I I"));
    EXPECT_EQ(p->frame.field(QStringLiteral("Command_Pause")).toolTip, QStringLiteral("Pause"));
    EXPECT_TRUE(p->frame.control(QStringLiteral("Command_Wizard")).enabled);
    EXPECT_EQ(p->params.model(), before);
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_FALSE(p->st.req.WriteParamsRequest);
    // Polling is back, and nothing was written to the converter.
    ASSERT_TRUE(runUntil([&] { return statePolls() >= pausedPolls + 3; }, 3000));
    EXPECT_TRUE(sim.commands().filter(QStringLiteral("Ap")).isEmpty());
    EXPECT_EQ(sim.image(), converterSet);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramWizardE2E, StartedOfflineRefusesAndChangesNothing)
{
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    sim::Faults silent;
    silent.silent = true;
    sim.setFaults(silent);
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 12000));
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    runFor(200);
    reporter.boxes.clear();
    const bool polling = p->st.sw.PollingActive;
    const FieldState pause = p->frame.field(QStringLiteral("Command_Pause"));
    QStringList windows = p->frame.shownWindows();
    windows.sort();
    const WizardCopies copies = program->wizard().flow().copies();

    clickToolButton("Command_Wizard");
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Sie sind offline, der Assistent kann nicht ausgeführt werden !"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Inbetriebnahme Assistent"));
    EXPECT_EQ(p->st.sw.PollingActive, polling);
    EXPECT_EQ(p->frame.field(QStringLiteral("Command_Pause")).text, pause.text);
    EXPECT_EQ(p->frame.field(QStringLiteral("Command_Pause")).toolTip, pause.toolTip);
    EXPECT_TRUE(p->frame.control(QStringLiteral("Command_Wizard")).enabled);
    QStringList after = p->frame.shownWindows();
    after.sort();
    EXPECT_EQ(after, windows);
    EXPECT_TRUE(p->frame.statusDisplayShown());
    EXPECT_FALSE(program->wizard().flow().running());
    EXPECT_EQ(program->wizard().flow().copies(), copies);
}
