// The two service pages loaded from a fixture image show what the field tables decode; their
// edits reach the model and the next write; the display mask follows its boxes, and a number
// typed into it sets the boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "common/ui/twips_widget.h"
#include "pages_motor/service_page_tables.h"
#include "pages_motor/ui/form_ksm_sonstiges.h"
#include "pages_motor/ui/form_ksm_stromregler.h"
#include "pages/page_test_support.h"

namespace {
// Several fields in this image lie outside their ranges, so loading clamps them. Bytes 174 and 175
// hold the mask low byte first, giving 0x1234.
ParameterImage serviceImage()
{
    ParameterImage img;
    img.set(380, 30);
    setU16(img, 382, 1500);   // above Max: loads as 1000
    img.set(384, 40);
    setU16(img, 386, 250);
    img.set(388, 90);
    img.set(174, 0x34);
    img.set(175, 0x12);       // mask 4660
    img.set(396, 120);
    img.set(408, 0);          // below Min: loads as 1
    img.set(410, 60);
    img.set(356, 15);
    setU16(img, 366, 50);
    img.set(398, 25);
    setU16(img, 64, 100);     // below Min: loads as 400
    setU16(img, 66, 1200);
    setU16(img, 438, 40000);  // above Max: loads as 32767
    setU16(img, 440, 2);
    setU16(img, 442, 3);
    setU16(img, 444, 4);
    setU16(img, 446, 5);
    setU16(img, 448, 480);
    setU16(img, 450, 10);
    return img;
}

// The fixture is shared by both service pages. SetUp loads the rig before the page, so every test
// starts from the clamped fixture values. The image is kept as a member so a test can alter it,
// reload it and encode writes on top of it.
template <typename Page>
struct ServicePage : ::testing::Test {
    LocaleScope locale = german();
    ParameterRig rig;
    ParameterImage image = serviceImage();
    Page page{rig.sink, rig.reporter};

    void SetUp() override
    {
        rig.load(image);
        page.load();
    }
    // The template keyword is needed because the page's type depends on the template parameter.
    QLineEdit* box(const QString& name) { return page.template findChild<QLineEdit*>(name); }
    QScrollBar* bar(const QString& name) { return page.template findChild<QScrollBar*>(name); }
    QCheckBox* maskBox(int n)
    {
        return page.template findChild<QCheckBox*>(QStringLiteral("Check_%1").arg(n));
    }
};

using CurrentPage = ServicePage<Form_KSM_Stromregler>;
using MiscPage = ServicePage<Form_KSM_Sonstiges>;

// Each entry gives the value that the bar and the box of a pair must both show.
struct Shown {
    const char* name;   // the part after HScroll_ / Text_
    int value;
};
}

// The IdKi value of 1500 is shown clamped to 1000, the bar's maximum. The other four pairs show
// their fixture values unchanged.
TEST_F(CurrentPage, FivePairsShowTheDecodedGains)
{
    EXPECT_EQ(page.size(), twipsSize(&page, 9450, 5640));
    EXPECT_EQ(page.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
              QStringLiteral("Stromregler"));
    const Shown cases[] = {{"Stromregler_IdKp", 30}, {"Stromregler_IdKi", 1000},
                           {"Stromregler_IqKp", 40}, {"Stromregler_IqKi", 250},
                           {"Stromregler_iLimit", 90}};
    for (const Shown& c : cases) {
        const QString n = QString::fromUtf8(c.name);
        ASSERT_TRUE(bar(QStringLiteral("HScroll_") + n)) << c.name;
        EXPECT_EQ(bar(QStringLiteral("HScroll_") + n)->value(), c.value) << c.name;
        EXPECT_EQ(box(QStringLiteral("Text_") + n)->text(), QString::number(c.value)) << c.name;
    }
    for (int label = 1; label <= 10; ++label)
        EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("Label%1").arg(label))) << label;
    // The value clamped on loading goes back clamped.
    const ParameterImage out = rig.encoded(image);
    // The write carries 1000, not the 1500 still in the image.
    EXPECT_EQ(out.at(382) | out.at(383) << 8, 1000);
}

TEST_F(CurrentPage, EditsReachTheWriteAndARefusedEntryKeepsTheValue)
{
    // 1000 is written low byte first as 232 and 3, since 3 × 256 + 232 = 1000.
    moveBar(bar(QStringLiteral("HScroll_Stromregler_IqKi")), 1000);
    typeInto(box(QStringLiteral("Text_Stromregler_iLimit")), QStringLiteral("100"));
    leave(box(QStringLiteral("Text_Stromregler_iLimit")));
    ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(386), 232);
    EXPECT_EQ(out.at(387), 3);
    EXPECT_EQ(out.at(388), 100);

    // 1001 lies one past IdKi's maximum of 1000. It is refused with one message, and both the
    // model and the box keep 1000.
    typeInto(box(QStringLiteral("Text_Stromregler_IdKi")), QStringLiteral("1001"));
    leave(box(QStringLiteral("Text_Stromregler_IdKi")));
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParCurrentCtrlIdKi), 1000);
    EXPECT_EQ(box(QStringLiteral("Text_Stromregler_IdKi"))->text(), QStringLiteral("1000"));
}

// The clamped values appear here too: byte 408 at 0 loads as 1, 100 at bytes 64-65 loads as 400
// and 40000 at bytes 438-439 loads as 32767.
TEST_F(MiscPage, EveryPairShowsItsClampedValue)
{
    EXPECT_EQ(page.size(), twipsSize(&page, 9450, 5520));
    const Shown cases[] = {
        {"Totzeitkompensation", 120}, {"fSchlupf_max", 1},     {"Gen_Schlupffaktor", 60},
        {"Schlupfabweichung", 15},    {"Drehzahlregler_Kt", 50}, {"Startmoment", 25},
        {"DelayStart", 400},          {"DelayStop", 1200},     {"SF1", 32767},
        {"SF2", 2}, {"SF3", 3}, {"SF4", 4}, {"SF5", 5}, {"SF6", 480}, {"SF7", 10},
    };
    for (const Shown& c : cases) {
        const QString n = QString::fromUtf8(c.name);
        ASSERT_TRUE(bar(QStringLiteral("HScroll_") + n)) << c.name;
        EXPECT_EQ(bar(QStringLiteral("HScroll_") + n)->value(), c.value) << c.name;
        EXPECT_EQ(box(QStringLiteral("Text_") + n)->text(), QString::number(c.value)) << c.name;
    }
    // Labels 23 and 24 are missing from this list; they belong to the hidden eighth parameter
    // checked in the next test.
    for (int label : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                      22, 25, 26, 27, 28, 29, 30, 31, 32})
        EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("Label%1").arg(label))) << label;
    // 32767 is 0x7FFF, written low byte first as 0xFF and 0x7F. The delay clamped to 400 goes out
    // as 400.
    const ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(438), 0xFF);
    EXPECT_EQ(out.at(439), 0x7F);
    EXPECT_EQ(out.at(64) | out.at(65) << 8, 400);
}

TEST_F(MiscPage, TheUnusedEighthParameterIsInvisibleAndBoundToNothing)
{
    // SF8 exists as a bar and a box but is hidden. Moving its bar fills no text and marks nothing
    // as changed.
    QScrollBar* sf8 = bar(QStringLiteral("HScroll_SF8"));
    ASSERT_NE(sf8, nullptr);
    EXPECT_FALSE(sf8->isVisibleTo(&page));
    EXPECT_FALSE(box(QStringLiteral("Text_SF8"))->isVisibleTo(&page));
    for (const char* label : {"Label23", "Label24"})
        EXPECT_FALSE(page.findChild<QLabel*>(QString::fromUtf8(label))->isVisibleTo(&page));
    sf8->setValue(100);
    EXPECT_EQ(box(QStringLiteral("Text_SF8"))->text(), QString());
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
}

TEST_F(MiscPage, TheMaskShowsItsBoxesAsOneNumber)
{
    auto* frame = page.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Bitmask Display"));
    // Check_15 at the left, Check_0 at the right.
    page.show();
    EXPECT_LT(maskBox(15)->x(), maskBox(14)->x());
    EXPECT_LT(maskBox(1)->x(), maskBox(0)->x());
    page.hide();
    // 4660 is 0x1234, and box n is ticked exactly when bit n of the mask is set.
    EXPECT_EQ(page.Text_BitmaskDisplay()->text(), QStringLiteral("4660"));
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(maskBox(n)->isChecked(), bool((0x1234 >> n) & 1)) << n;

    // Check_15 alone on a clear mask: -32768, written as 0 and 128.
    image.set(174, 0);
    image.set(175, 0);
    // Clearing both bytes and reloading starts the mask from 0.
    rig.load(image);
    page.load();
    EXPECT_EQ(page.Text_BitmaskDisplay()->text(), QStringLiteral("0"));
    maskBox(15)->click();
    // Bit 15 alone, read as a signed 16-bit number, is −32768.
    EXPECT_EQ(page.Text_BitmaskDisplay()->text(), QStringLiteral("-32768"));
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(174), 0);
    EXPECT_EQ(out.at(175), 128);
    // Ticking boxes 0 to 14 as well sets all 16 bits, which reads as −1 and is written as 255 and
    // 255. Unticking box 15 then leaves 0x7FFF, which is 32767.
    for (int n = 0; n < 15; ++n)
        maskBox(n)->click();
    EXPECT_EQ(page.Text_BitmaskDisplay()->text(), QStringLiteral("-1"));
    out = rig.encoded(image);
    EXPECT_EQ(out.at(174), 255);
    EXPECT_EQ(out.at(175), 255);
    maskBox(15)->click();
    EXPECT_EQ(page.Text_BitmaskDisplay()->text(), QStringLiteral("32767"));
    // Print-out copies keep the mask as loaded.
    EXPECT_EQ(rig.model.value(Var::ParBitmaskSigned), 0);
}

// A typed number is read as a signed 16-bit value, and each box takes its bit.
TEST_F(MiscPage, ANumberTypedIntoTheMaskSetsTheBoxes)
{
    QLineEdit* mask = page.Text_BitmaskDisplay();
    const struct {
        const char* typed;
        std::uint16_t bits;
        const char* shown;
    } cases[] = {
        {"-1", 0xFFFF, "-1"},
        {"-32768", 0x8000, "-32768"},
        {"0", 0x0000, "0"},
        {"32767", 0x7FFF, "32767"},
        // No box changes: the typed text stays.
        {"+32767", 0x7FFF, "+32767"},
    };
    // Each case starts from the state the previous one left, so "+32767" ticks no box differently
    // and keeps its own text.
    for (const auto& c : cases) {
        typeInto(mask, QString::fromUtf8(c.typed));
        leave(mask);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(maskBox(n)->isChecked(), bool((c.bits >> n) & 1)) << c.typed << " " << n;
        EXPECT_EQ(mask->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    // The last case leaves 0x7FFF in the model, written as 0xFF and 0x7F.
    const ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(174), 0xFF);
    EXPECT_EQ(out.at(175), 0x7F);
}

TEST_F(MiscPage, ARefusedMaskEntryKeepsTheMask)
{
    QLineEdit* mask = page.Text_BitmaskDisplay();
    // 32768 lies above the signed 16-bit range, "Maske" is no number and the empty text is refused
    // as well. Each gives one message, and both the text and the boxes stay at the loaded 4660.
    for (const char* typed : {"32768", "Maske", ""}) {
        rig.reporter.boxes.clear();
        typeInto(mask, QString::fromUtf8(typed));
        pressEnter(mask);
        ASSERT_EQ(rig.reporter.boxes.size(), 1) << typed;
        EXPECT_EQ(rig.reporter.boxes[0].text,
                  QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !"));
        EXPECT_EQ(mask->text(), QStringLiteral("4660")) << typed;
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(maskBox(n)->isChecked(), bool((0x1234 >> n) & 1)) << typed << " " << n;
    }
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    // An entry still in the box when a command comes is refused the same way and stops it.
    typeInto(mask, QStringLiteral("70000"));
    // applyPendingEdits reports false for the out-of-range 70000 and true once "1" is in the box.
    // After that only box 0 is ticked, and box 2, set in 0x1234, is cleared.
    EXPECT_FALSE(page.applyPendingEdits());
    typeInto(mask, QStringLiteral("1"));
    EXPECT_TRUE(page.applyPendingEdits());
    EXPECT_TRUE(maskBox(0)->isChecked());
    EXPECT_FALSE(maskBox(2)->isChecked());
}

TEST_F(MiscPage, ControllerTimeAndDelaysAreCheckedWhenLeftNotPerKeystroke)
{
    QLineEdit* delay = box(QStringLiteral("Text_DelayStart"));
    // Typing "5" raises no message, because the value is only checked once the box is left.
    typeInto(delay, QStringLiteral("5"));   // a first digit alone would lie below 400
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    typeInto(delay, QStringLiteral("500"));
    leave(delay);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    EXPECT_EQ(rig.model.value(Var::ParMagnetisingDelay), 500);
    // 1 lies outside Kt's range, so it is refused and the model keeps the loaded 50.
    typeInto(box(QStringLiteral("Text_Drehzahlregler_Kt")), QStringLiteral("1"));
    leave(box(QStringLiteral("Text_Drehzahlregler_Kt")));
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKt), 50);
    typeInto(box(QStringLiteral("Text_Totzeitkompensation")), QStringLiteral("200"));
    leave(box(QStringLiteral("Text_Totzeitkompensation")));
    EXPECT_EQ(rig.model.value(Var::ParDeadTimeCompensation), 200);
    // Moving SF7 to 32767 writes 255 and 127 low byte first.
    moveBar(bar(QStringLiteral("HScroll_SF7")), 32767);
    const ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(450), 255);
    EXPECT_EQ(out.at(451), 127);
}
