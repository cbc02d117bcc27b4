// Every parameter page against the simulator: the converter holds a set with a value off the
// design state in every field, each page opened from its button shows it, one field is changed
// on each page, the one write frame differs from the set read only in those fields (and the
// check byte and the encoder pulses of bytes 92-95), and the set read back shows the changes.
// And the live status's efficiency samples reach the efficiency page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <set>

#include "mainwindow/ui/form_passwort.h"
#include "pages_motor/efficiency_page.h"
#include "pages_motor/ui/form_motorparameter.h"
#include "pages/page_test_support.h"
#include "pages/ui/page_form.h"
#include "page_expectations.h"
#include "program_fixture.h"
#include "sim_records.h"

namespace {

const QString Confirmed = QStringLiteral("Parametersatz erfolgreich übertragen !");

// The simulator's set with the check boxes it leaves clear ticked.
QByteArray roundTripImage()
{
    QByteArray img = sim::defaultParameterImage();
    img[172] = char(0x0F);   // every inversion
    img[176] = char(0x83);   // too slow, too fast, start time; not the deceleration control
    img[174] = char(0x21);
    img[175] = char(0x80);
    sim::fixImageCheckByte(img);
    return img;
}

std::set<int> differingBytes(const QByteArray& a, const QByteArray& b)
{
    std::set<int> d;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            d.insert(i);
    return d;
}

// The image bytes of a field-table variable.
std::set<int> bytesOf(Var var)
{
    const FieldSpec* f = findField(var);
    EXPECT_NE(f, nullptr) << var;
    std::set<int> bytes;
    if (f)
        for (int i = 0; i < f->width; ++i)
            bytes.insert(f->offset + i);
    return bytes;
}

struct PageVisit {
    const char* button;
    const QString& form;
};
const PageVisit Pages[] = {
    {"Command_GP", FormName::Geräteparameter},   {"Command_STS", FormName::Störstop},
    {"Command_AnlTXT", FormName::AnlageText},    {"Command_MP", FormName::Motorparameter},
    {"Command_DR", FormName::Drehzahlregler},    {"Command_Stromregler", FormName::KSM_Stromregler},
    {"Command_Sonstiges", FormName::KSM_Sonstiges},
};

class ProgramRoundTripE2E : public ProgramE2E {
protected:
    LocaleScope locale = german();

    void clickButton(const char* name)
    {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    PageForm* open(const PageVisit& visit)
    {
        clickButton(visit.button);
        auto* page = static_cast<PageForm*>(p->mainWindow.registry().existing(visit.form));
        EXPECT_TRUE(page && page->isVisible()) << visit.button;
        return page && page->isVisible() ? page : nullptr;
    }
    void expectShowsImage(PageForm* page, const ParameterImage& image)
    {
        expectPageShowsImage(page, image, p->params.model(), true);
    }
    int confirmations() const { return boxesSaying(Confirmed); }
};
}

TEST_F(ProgramRoundTripE2E, EveryPageShowsTheSetAndOneChangeEachGoesOutAndComesBack)
{
    useVirtualTime();
    const QByteArray original = roundTripImage();
    sim.setImage(original);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    enterServiceMode();
    const ParameterImage image = ParameterImage::fromBytes(original);
    clickButton("Command4");

    std::map<QString, PageForm*> pages;
    for (const PageVisit& visit : Pages) {
        PageForm* page = open(visit);
        ASSERT_NE(page, nullptr) << visit.button;
        expectShowsImage(page, image);
        pages[visit.form] = page;
    }
    auto pair = [&](const QString& form, Var var) -> ValuePair& {
        return pages.at(form)->families().pair(var);
    };
    auto* motor = static_cast<Form_Motorparameter*>(pages.at(FormName::Motorparameter));
    EXPECT_EQ(motor->Text_nSync()->text(), QStringLiteral("1500"));
    EXPECT_EQ(motor->Text_Schlupf()->text(), QStringLiteral("4,0"));
    // Two encoder tracks: the closed-loop set can be edited, the open-loop set cannot.
    EXPECT_TRUE(pair(FormName::Drehzahlregler, Var::ParSpeedCtrlKp).bar()->isEnabled());
    EXPECT_FALSE(pair(FormName::Drehzahlregler, Var::ParSensorlessKv).bar()->isEnabled());
    EXPECT_FALSE(p->st.sw.ParamSetChanged);

    // One change per page, each through its control.
    std::set<int> changed;
    clickButton("Command_GP");
    pair(FormName::Geräteparameter, Var::ParOverspeedLimit).bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    changed.merge(bytesOf(Var::ParOverspeedLimit));

    clickButton("Command_STS");
    pages.at(FormName::Störstop)->families().check(Var::ParStopDecelControl).box()->click();
    changed.insert(176);

    clickButton("Command_AnlTXT");
    auto* text = pages.at(FormName::AnlageText)->findChild<QLineEdit*>(QStringLiteral("Text_AnlageText"));
    typeInto(text, QStringLiteral("Halle 7"));
    leave(text);
    for (int i = 224; i < 240; ++i)
        changed.insert(i);

    clickButton("Command_MP");
    typeInto(pair(FormName::Motorparameter, Var::ParRatedSpeed).box(), QStringLiteral("1450"));
    pressEnter(pair(FormName::Motorparameter, Var::ParRatedSpeed).box());
    EXPECT_EQ(motor->Text_Schlupf()->text(), QStringLiteral("3,3"));
    changed.merge(bytesOf(Var::ParRatedSpeed));

    clickButton("Command_DR");
    typeInto(pair(FormName::Drehzahlregler, Var::ParStartKi).box(), QStringLiteral("95"));
    leave(pair(FormName::Drehzahlregler, Var::ParStartKi).box());
    changed.merge(bytesOf(Var::ParStartKi));

    clickButton("Command_Stromregler");
    typeInto(pair(FormName::KSM_Stromregler, Var::ParCurrentCtrlIqKi).box(), QStringLiteral("500"));
    pressEnter(pair(FormName::KSM_Stromregler, Var::ParCurrentCtrlIqKi).box());
    changed.merge(bytesOf(Var::ParCurrentCtrlIqKi));

    // The password page last: its new password is still in the box when the write comes.
    clickButton("Command_Sonstiges");
    pair(FormName::KSM_Sonstiges, Var::ParSpecialSF3).bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    changed.merge(bytesOf(Var::ParSpecialSF3));
    clickButton("Command_PWD");
    auto* password = static_cast<Form_Paßwort*>(p->mainWindow.registry().existing(FormName::Paßwort));
    ASSERT_NE(password, nullptr);
    typeInto(password->Text_neues_Paßwort(), QStringLiteral("ab12"));
    for (int i = 220; i < 224; ++i)
        changed.insert(i);
    EXPECT_TRUE(p->st.sw.ParamSetChanged);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

    sim.clearCommands();
    clickButton("Command_Übernehmen");
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > 0; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return confirmations() > 0; }, 6000)) << boxTexts().toStdString();
    EXPECT_EQ(sim.commands().filter(QStringLiteral("Ap<")).size(), 1);

    // The frame: every changed field differs, every other byte is the one read (but for the
    // check byte and the encoder pulses of the last trip).
    const QByteArray frame = sim.lastWriteFrame();
    ASSERT_EQ(frame.size(), 516);
    const QByteArray written = frame.mid(4);
    const std::set<int> differ = differingBytes(original, written);
    std::set<int> allowed = changed;
    allowed.insert({4, 92, 93, 94, 95});
    for (int i : differ)
        EXPECT_TRUE(allowed.count(i)) << "byte " << i << " changed";
    for (Var var : {Var::ParOverspeedLimit, Var::ParRatedSpeed, Var::ParStartKi,
                            Var::ParCurrentCtrlIqKi, Var::ParSpecialSF3}) {
        const std::set<int> bytes = bytesOf(var);
        EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [&](int i) { return differ.count(i); }))
            << var << " did not go out";
    }
    EXPECT_EQ(std::uint8_t(written[176]), 0x87);
    EXPECT_EQ(written.mid(224, 16), QByteArray("HALLE_7_________"));
    EXPECT_EQ(written.mid(220, 4), QByteArray("AB12"));
    EXPECT_EQ(std::uint8_t(written[428]) | std::uint8_t(written[429]) << 8, 1450);
    EXPECT_EQ(std::uint8_t(written[18]) | std::uint8_t(written[19]) << 8, 1500);

    // Read back: the pages show the changes, nothing is left unsent.
    ASSERT_TRUE(runUntil([&] { return p->params.image().toByteArray() == sim.image(); }, 4000));
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.ParamSetChanged; }, 2000));
    EXPECT_EQ(pair(FormName::Motorparameter, Var::ParRatedSpeed).box()->text(), QStringLiteral("1450"));
    EXPECT_EQ(motor->Text_Schlupf()->text(), QStringLiteral("3,3"));
    EXPECT_EQ(pair(FormName::Drehzahlregler, Var::ParStartKi).box()->text(), QStringLiteral("95"));
    EXPECT_EQ(pair(FormName::KSM_Stromregler, Var::ParCurrentCtrlIqKi).box()->text(), QStringLiteral("500"));
    EXPECT_TRUE(pages.at(FormName::Störstop)->families().check(Var::ParStopDecelControl).box()->isChecked());
    const ParameterImage back = ParameterImage::fromBytes(sim.image());
    for (ValuePair* v : pages.at(FormName::Geräteparameter)->families().pairs())
        EXPECT_EQ(v->box()->text(), displayText(v->field(), decodeValue(v->field(), back, p->params.model())))
            << v->field().var;
}

// A downward run at constant speed: after six qualifying state replies the efficiency page
// shows the means of the last trip; taking them over starts a new measurement.
TEST_F(ProgramRoundTripE2E, TheLiveStatusWritesTheEfficiencyPagesLastTrip)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    sim::LiveState down;
    down.travelPhase = 48;
    down.signals0 = 0x20;      // DN
    down.speedActual = 1000;
    down.speedSet = 1000;
    down.motorVoltage = 400;
    down.motorCurrent = 10;
    down.cosPhi = 85;
    sim.setLiveState(down);
    EfficiencyPage& page = program->pagesMotor().efficiency();
    ASSERT_TRUE(runUntil([&] { return !page.text(EfficiencyBox::LastPower).isEmpty(); }, 6000));
    EXPECT_EQ(page.text(EfficiencyBox::LastPower), QStringLiteral("5,9"));
    EXPECT_EQ(page.text(EfficiencyBox::LastSpeed), QStringLiteral("1"));

    sim.setLiveState(sim::LiveState{});
    runFor(400);
    page.takeOverEmptyRun();
    EXPECT_EQ(page.text(EfficiencyBox::EmptyPower), QStringLiteral("5,9"));
    EXPECT_EQ(p->program.mainWindow().live().efficiency().EfficiencySampleCounter, 0);
    runFor(700);
    EXPECT_TRUE(page.text(EfficiencyBox::LastPower).isEmpty());
}

// The speed-controller page's "Default" reads the slip the motor page shows at that moment,
// whether or not the motor page was opened before.
TEST_F(ProgramRoundTripE2E, TheDefaultButtonPresetsByTheMotorPagesSlip)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return bool(p->st.sw.ParamsLoaded); }, 4000));
    clickButton("Command4");
    PageForm* controller = open({"Command_DR", FormName::Drehzahlregler});
    ASSERT_NE(controller, nullptr);
    auto* defaults = controller->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(defaults, nullptr);
    const ParameterModel& model = p->params.model();
    auto expectPresets = [&](std::int64_t kp, std::int64_t ki, std::int64_t flux) {
        EXPECT_EQ(model.value(Var::ParSpeedCtrlKp), kp);
        EXPECT_EQ(model.value(Var::ParSpeedCtrlKi), ki);
        EXPECT_EQ(model.value(Var::ParFluxBoostF0), flux);
        for (Var zero : {Var::ParSpeedCtrlJerk, Var::ParSpeedCtrlFriction, Var::ParSpeedCtrlKd,
                         Var::ParStartKp, Var::ParStartKi, Var::ParStartTorqueUp,
                         Var::ParStartTorqueDown})
            EXPECT_EQ(model.value(zero), 0) << zero;
        EXPECT_EQ(controller->families().pair(Var::ParSpeedCtrlKp).box()->text(),
                  QString::number(kp));
    };

    // The set's motor: 1500 1/min synchronous, 1440 rated, slip 4,0.
    defaults->click();
    expectPresets(30, 80, 20);
    EXPECT_TRUE(p->st.sw.ParamSetChanged);

    // A rated speed of 1350 on the motor page: slip 10,0, the top band.
    PageForm* motor = open({"Command_MP", FormName::Motorparameter});
    ASSERT_NE(motor, nullptr);
    typeInto(motor->families().pair(Var::ParRatedSpeed).box(), QStringLiteral("1350"));
    pressEnter(motor->families().pair(Var::ParRatedSpeed).box());
    ASSERT_EQ(static_cast<Form_Motorparameter*>(motor)->Text_Schlupf()->text(),
              QStringLiteral("10,0"));
    ASSERT_NE(open({"Command_DR", FormName::Drehzahlregler}), nullptr);
    defaults->click();
    expectPresets(50, 60, 40);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}
