// The device, fault-stop, installation-text and both service pages against the simulator: each
// opened from its page button shows what the converter holds, one value changed on each goes out
// in one write frame, and the converter's set then differs only in those values, the check byte
// and the encoder pulses of bytes 92-95.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QToolButton>
#include <set>

#include "mainwindow/ui/form_passwort.h"
#include "pages_motor/display_mask.h"
#include "pages_motor/service_page_tables.h"
#include "pages_travel/device_page_table.h"
#include "pages_travel/fault_stop_page_table.h"
#include "pages/page_test_support.h"
#include "pages/ui/page_form.h"
#include "page_expectations.h"
#include "program_fixture.h"
#include "sim_records.h"

namespace {

const QString Confirmed = QStringLiteral("Parametersatz erfolgreich übertragen !");

void put16(QByteArray& img, int offset, int v)
{
    img[offset] = char(v & 0xFF);
    img[offset + 1] = char((v >> 8) & 0xFF);
}

// The simulator's set with every field within its range, and values on the five pages.
QByteArray pagesImage()
{
    QByteArray img = sim::defaultParameterImage();
    put16(img, 64, 600);     // magnetising delays
    put16(img, 66, 700);
    put16(img, 86, 100);     // start acceleration
    img[408] = char(20);     // maximum slip frequency
    img[410] = char(50);     // generator slip factor
    put16(img, 70, 0xFF88);  // brake release -120 ms
    put16(img, 72, 80);
    img[172] = char(0x05);
    img[176] = char(0x82);
    img[178] = char(0x02);
    img[189] = char(1);
    img[174] = char(0x21);
    img[175] = char(0x80);
    img[380] = char(25);
    put16(img, 382, 300);
    img[384] = char(35);
    put16(img, 386, 400);
    img[388] = char(70);
    put16(img, 438, 1234);
    put16(img, 448, 480);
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

class ProgramPagesE2E : public ProgramE2E {
protected:
    void clickButton(const char* name)
    {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        b->click();
    }
    PageForm* shownPage(const QString& form)
    {
        auto* page = static_cast<PageForm*>(p->mainWindow.registry().existing(form));
        return page && page->isVisible() ? page : nullptr;
    }
    void expectShowsImage(PageForm* page, const ParameterImage& image)
    {
        expectPageShowsImage(page, image, p->params.model(), false);
    }
    int confirmations() const { return boxesSaying(Confirmed); }
};
}

TEST_F(ProgramPagesE2E, EachPageShowsTheConvertersSetAndOneWriteCarriesOneChangePerPage)
{
    useVirtualTime();
    const QByteArray original = pagesImage();
    sim.setImage(original);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    enterServiceMode();
    const ParameterImage image = ParameterImage::fromBytes(original);

    clickButton("Command4");
    ASSERT_TRUE(p->frame.isShown(FormName::Anlagenparameter));

    // Fault-stop page: "too slow" ticked.
    clickButton("Command_STS");
    PageForm* stop = shownPage(FormName::Störstop);
    ASSERT_NE(stop, nullptr);
    expectShowsImage(stop, image);
    stop->families().check(Var::ParStopTooSlow).box()->click();

    // Installation text.
    clickButton("Command_AnlTXT");
    PageForm* text = shownPage(FormName::AnlageText);
    ASSERT_NE(text, nullptr);
    auto* textBox = text->findChild<QLineEdit*>(QStringLiteral("Text_AnlageText"));
    EXPECT_EQ(textBox->text(), QStringLiteral("Simulator       "));
    typeInto(textBox, QStringLiteral("Halle 7"));
    leave(textBox);

    // Current controller: Id - Kp one step up.
    clickButton("Command_Stromregler");
    PageForm* current = shownPage(FormName::KSM_Stromregler);
    ASSERT_NE(current, nullptr);
    expectShowsImage(current, image);
    current->families().pair(Var::ParCurrentCtrlIdKp).bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    // Miscellaneous: the mask shows -32735 and bit 3 is ticked.
    clickButton("Command_Sonstiges");
    PageForm* misc = shownPage(FormName::KSM_Sonstiges);
    ASSERT_NE(misc, nullptr);
    expectShowsImage(misc, image);
    auto* mask = misc->findChild<QLineEdit*>(QStringLiteral("Text_BitmaskDisplay"));
    EXPECT_EQ(mask->text(), QStringLiteral("-32735"));
    misc->families().check(DisplayMask::boxVar(3)).box()->click();
    EXPECT_EQ(mask->text(), QStringLiteral("-32727"));

    // Device page last: the new switching frequency is still in its box when the write comes.
    clickButton("Command_GP");
    PageForm* device = shownPage(FormName::Geräteparameter);
    ASSERT_NE(device, nullptr);
    expectShowsImage(device, image);
    EXPECT_EQ(device->findChild<QLineEdit*>(QStringLiteral("Text_Bremselösen"))->text(),
              QStringLiteral("-120"));
    typeInto(device->findChild<QLineEdit*>(QStringLiteral("Text_fTaktmax")), QStringLiteral("12000"));
    EXPECT_TRUE(p->st.sw.ParamSetChanged);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

    sim.clearCommands();
    clickButton("Command_Übernehmen");
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > 0; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return confirmations() > 0; }, 6000)) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AP?") >= 1; }, 3000));
    EXPECT_EQ(sim.commands().filter(QStringLiteral("Ap<")).size(), 1)
        << sim.commands().join(' ').toStdString();

    const QByteArray after = sim.image();
    EXPECT_EQ(std::uint8_t(after[390]) | std::uint8_t(after[391]) << 8, 12000);
    EXPECT_EQ(std::uint8_t(after[176]), 0x83);
    EXPECT_EQ(after.mid(224, 16), QByteArray("HALLE_7_________"));
    EXPECT_EQ(std::uint8_t(after[380]), 26);
    EXPECT_EQ(std::uint8_t(after[174]), 0x29);
    std::set<int> allowed = {4, 92, 93, 94, 95, 390, 391, 176, 380, 174};
    for (int i = 224; i < 240; ++i)
        allowed.insert(i);
    for (int i : differingBytes(original, after))
        EXPECT_TRUE(allowed.count(i)) << "byte " << i << " changed";

    // The set read back is the one written: nothing is left unsent.
    ASSERT_TRUE(runUntil([&] { return p->params.image().toByteArray() == sim.image(); }, 3000));
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_EQ(device->findChild<QLineEdit*>(QStringLiteral("Text_fTaktmax"))->text(),
              QStringLiteral("12000"));
}

// The page bar's buttons never take the focus: a new password typed and not yet left goes out
// with the bar's write all the same.
TEST_F(ProgramPagesE2E, ANewPasswordStillInItsBoxGoesOutWithThePageBarsWrite)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    clickButton("Command4");
    clickButton("Command_PWD");
    auto* page = static_cast<Form_Paßwort*>(p->mainWindow.registry().existing(FormName::Paßwort));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    typeInto(page->Text_neues_Paßwort(), QStringLiteral("ab12"));
    ASSERT_TRUE(page->Text_neues_Paßwort()->isModified());

    sim.clearCommands();
    clickButton("Command_Übernehmen");
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > 0; }, 5000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    EXPECT_EQ(sim.image().mid(220, 4), QByteArray("AB12"));
}
