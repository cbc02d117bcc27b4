// The device page loaded from a fixture image shows what the field tables decode; its edits land
// in the model and the next write carries them; the recording-time caption follows the interval,
// the mode and the language after every load and edit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "common/ui/twips_widget.h"
#include "pages/page_test_support.h"
#include "pages_travel/device_page_table.h"
#include "pages_travel/ui/form_geraeteparameter.h"

namespace {
// The bytes below are what the device page table decodes. The encoded checks read 16-bit values
// low byte first, so 0xFC18 at offset 70 comes out as 0x18 and then 0xFC.
ParameterImage deviceImage()
{
    ParameterImage img;
    setU16(img, 46, 1150);    // overspeed, mm/s
    // 205 mm/s shows as "20,5" cm/s with its bar at 20, so the bar holds whole centimetres only.
    setU16(img, 48, 205);     // speed deviation: no whole cm/s
    setU16(img, 44, 1200);    // deceleration control
    // 0xFC18 is 64536, which is -1000 in 16-bit two's complement. The offset bars count from
    // -1000, so -1000 sits at position 0 and +250 at 1250.
    setU16(img, 70, 0xFC18);  // brake release -1000 ms
    setU16(img, 72, 250);     // brake apply +250 ms
    setU16(img, 390, 16000);
    setU16(img, 392, 8000);
    // The bar moves in 10 ms steps, so 50 ms puts it at 5. The shown captions fit 400 samples: 50
    // ms gives 20 s, 20 ms gives 8 s and 100 ms gives 40 s.
    setU16(img, 68, 50);      // interval 50 ms
    img.set(182, 1);          // mode 1
    // 0xFD has bits 0, 2 and 3 set and bit 1 clear. These are door relay, direction and correction
    // on, with the tacho off.
    img.set(172, 0xFD);       // door relay, direction, correction; bits 4-7 set too
    return img;
}

// Members are built in declaration order. The German locale must exist before the page, and rig
// before the page, which takes rig's sink and reporter.
struct DevicePageTest : ::testing::Test {
    // The German locale gives the decimal comma seen in texts such as "20,5".
    LocaleScope locale = german();
    ParameterRig rig;
    ParameterImage image = deviceImage();
    Form_Geräteparameter page{rig.sink, rig.reporter};

    void SetUp() override
    {
        // The model must hold the image before page.load reads it into the controls.
        rig.load(image);
        page.load();
    }
    // These lookups go by object name. They return null when no such child exists, and the later
    // tests dereference them without a check.
    ValuePair& pair(Var var) { return page.families().pair(var); }
    QLineEdit* box(const char* name) { return page.findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QScrollBar* bar(const char* name)
    {
        return page.findChild<QScrollBar*>(QString::fromUtf8(name));
    }
    QCheckBox* check(const char* name)
    {
        return page.findChild<QCheckBox*>(QString::fromUtf8(name));
    }
};
}

TEST_F(DevicePageTest, EveryControlOfThePageIsThereWithItsName)
{
    EXPECT_EQ(page.objectName(), QStringLiteral("Form_Geräteparameter"));
    // The page's size is given in twips and converted for this widget.
    EXPECT_EQ(page.size(), twipsSize(&page, 9450, 5640));
    for (const char* frame : {"Frame1", "Frame2", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8"})
        EXPECT_TRUE(page.findChild<QGroupBox*>(QString::fromUtf8(frame))) << frame;
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                              "Label7", "Label8", "Label9", "Label10", "Label11", "Label15",
                              "Label16", "Label17", "Label18", "Label20"})
        EXPECT_TRUE(page.findChild<QLabel*>(QString::fromUtf8(label))) << label;
    // Every pair row in the page table names a bar and a box, and both must exist on the page.
    for (const PairRow& row : DevicePage::table().pairs) {
        const FieldSpec& f = pageField(DevicePage::table(), row.var);
        EXPECT_TRUE(bar(f.bar)) << f.bar;
        EXPECT_TRUE(box(f.text)) << f.text;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_FAZMode%1").arg(i)));
    for (const char* c : {"Check_Türrelais", "Check_Tacho", "Check_Richtung", "Check_Korrektursignal"})
        EXPECT_TRUE(check(c)) << c;
    // Both switching-frequency units read "[Hz]".
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("Label16"))->text(), QStringLiteral("[Hz]"));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("Label18"))->text(), QStringLiteral("[Hz]"));
}

TEST_F(DevicePageTest, ShowsWhatTheFieldTablesDecode)
{
    // Bar positions and box texts use different scales. Speeds appear as centimetres in both, the
    // brake offsets are shifted by 1000 on the bar, and the interval bar counts 10 ms steps.
    const struct {
        const char* bar;
        const char* box;
        int position;
        const char* text;
    } cases[] = {
        {"HScroll_Überdrehzahl", "Text_Überdrehzahl", 115, "115"},
        {"HScroll_vDiffmax", "Text_vDiffmax", 20, "20,5"},
        {"HScroll_Verzkontrolle", "Text_Verzkontrolle", 120, "120"},
        {"HScroll_Bremselösen", "Text_Bremselösen", 0, "-1000"},
        {"HScroll_Bremseinfall", "Text_Bremseinfall", 1250, "250"},
        {"HScroll_fTaktmax", "Text_fTaktmax", 16000, "16000"},
        {"HScroll_fTaktINenn", "Text_fTaktINenn", 8000, "8000"},
        {"HScroll_Fahrtaufzeichnungszeit", "Text_Fahrtaufzeichnungszeit", 5, "50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bar(c.bar)->value(), c.position) << c.bar;
        EXPECT_EQ(box(c.box)->text(), QString::fromUtf8(c.text)) << c.box;
    }
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_FAZMode1"))->isChecked());
    EXPECT_TRUE(check("Check_Türrelais")->isChecked());
    EXPECT_FALSE(check("Check_Tacho")->isChecked());
    EXPECT_TRUE(check("Check_Richtung")->isChecked());
    EXPECT_TRUE(check("Check_Korrektursignal")->isChecked());
    // Mode 1 with a 50 ms interval gives 20 s, and the caption is visible.
    EXPECT_EQ(page.Label11()->text(), QStringLiteral("max. Aufzeichnungszeit: 20 s"));
    EXPECT_FALSE(page.Label11()->isHidden());
    // Loading marks nothing: the set counts as unchanged.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    EXPECT_FALSE(rig.blink.on);
    // The model keeps the raw 205 mm/s; the bar's truncation to 20 does not write back on load.
    EXPECT_EQ(rig.model.value(Var::ParMaxSpeedDeviation), 205);
}

TEST_F(DevicePageTest, BrakeOffsetsGoOutAsSixteenBitTwosComplement)
{
    // The bar already stands at 0 after loading. Moving it away first makes the move back a real
    // change, so the page itself writes -1000.
    moveBar(bar("HScroll_Bremselösen"), 999);
    moveBar(bar("HScroll_Bremselösen"), 0);
    // Position 2000 means +1000 ms, encoded as 0x03E8, low byte 0xE8 first.
    moveBar(bar("HScroll_Bremseinfall"), 2000);
    EXPECT_EQ(box("Text_Bremseinfall")->text(), QStringLiteral("1000"));
    const ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(70), 0x18);
    EXPECT_EQ(out.at(71), 0xFC);
    EXPECT_EQ(out.at(72), 0xE8);
    EXPECT_EQ(out.at(73), 0x03);
    // Typing 0 sets the bar to its middle, typing -1001 is refused.
    typeInto(box("Text_Bremselösen"), QStringLiteral("0"));
    leave(box("Text_Bremselösen"));
    EXPECT_EQ(bar("HScroll_Bremselösen")->value(), 1000);
    typeInto(box("Text_Bremselösen"), QStringLiteral("-1001"));
    leave(box("Text_Bremselösen"));
    // Only the -1001 entry raised a message. Afterwards the bar, box and model stay at the last
    // accepted 0.
    EXPECT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(bar("HScroll_Bremselösen")->value(), 1000);
    EXPECT_EQ(box("Text_Bremselösen")->text(), QStringLiteral("0"));
    EXPECT_EQ(rig.model.value(Var::ParBrakeReleaseOffset), 0);
}

TEST_F(DevicePageTest, AnOffsetImageValueOutsideTheRangeLoadsAsZero)
{
    // 2000 lies beyond the +1000 limit, so loading shows 0 and puts the bar in its middle at 1000.
    setU16(image, 70, 2000);
    rig.load(image);
    page.load();
    EXPECT_EQ(bar("HScroll_Bremselösen")->value(), 1000);
    EXPECT_EQ(box("Text_Bremselösen")->text(), QStringLiteral("0"));
}

TEST_F(DevicePageTest, SpeedsAreShownInCentimetresAndStoredInMillimetres)
{
    // Bar position 450 cm/s is stored as 4500 mm/s, which goes out as 0x1194, low byte 0x94 first.
    moveBar(bar("HScroll_Überdrehzahl"), 450);
    EXPECT_EQ(box("Text_Überdrehzahl")->text(), QStringLiteral("450"));
    EXPECT_EQ(rig.model.value(Var::ParOverspeedLimit), 4500);
    const ParameterImage out = rig.encoded(image);
    EXPECT_EQ(out.at(46), 0x94);
    EXPECT_EQ(out.at(47), 0x11);
    // 0 lies below the deviation's range, so a message is raised and the model keeps the loaded
    // 205 instead of clamping.
    typeInto(box("Text_vDiffmax"), QStringLiteral("0"));
    leave(box("Text_vDiffmax"));
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParMaxSpeedDeviation), 205);   // kept, not set to the minimum
}

TEST_F(DevicePageTest, TheIntervalEntryRoundsToTenMillisecondStepsAndRewritesTheCaption)
{
    // 25 ms becomes the 10 ms step 20, with the bar at 2 and a caption of 8 s.
    typeInto(box("Text_Fahrtaufzeichnungszeit"), QStringLiteral("25"));
    leave(box("Text_Fahrtaufzeichnungszeit"));
    EXPECT_EQ(bar("HScroll_Fahrtaufzeichnungszeit")->value(), 2);
    EXPECT_EQ(box("Text_Fahrtaufzeichnungszeit")->text(), QStringLiteral("20"));
    EXPECT_EQ(rig.model.value(Var::ParTripRecordInterval), 20);
    EXPECT_EQ(page.Label11()->text(), QStringLiteral("max. Aufzeichnungszeit: 8 s"));
    // 5 ms is refused with a message, and the model keeps 20.
    typeInto(box("Text_Fahrtaufzeichnungszeit"), QStringLiteral("5"));
    leave(box("Text_Fahrtaufzeichnungszeit"));
    EXPECT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParTripRecordInterval), 20);

    // Language code 1 is English. The caption is rewritten on the bar move itself, with no reload.
    rig.state.sw.LanguageCode = 1;
    moveBar(bar("HScroll_Fahrtaufzeichnungszeit"), 10);
    EXPECT_EQ(page.Label11()->text(), QStringLiteral("max. recording time: 40 s"));
    // A language code other than 0 or 1 shows German.
    rig.state.sw.LanguageCode = 2;
    // Loading recomputes the caption, here with the German fallback for code 2.
    page.load();
    EXPECT_EQ(page.Label11()->text(), QStringLiteral("max. Aufzeichnungszeit: 40 s"));
}

TEST_F(DevicePageTest, TheCaptionIsShownForUncompressedModesOnly)
{
    // Mode 2 hides the caption, and going back to mode 0 shows it again with the 50 ms interval's
    // 20 s.
    page.findChild<QRadioButton*>(QStringLiteral("Option_FAZMode2"))->click();
    EXPECT_TRUE(page.Label11()->isHidden());
    EXPECT_EQ(rig.model.value(Var::ParTripRecordMode), 2);
    page.findChild<QRadioButton*>(QStringLiteral("Option_FAZMode0"))->click();
    EXPECT_FALSE(page.Label11()->isHidden());
    EXPECT_EQ(page.Label11()->text(), QStringLiteral("max. Aufzeichnungszeit: 20 s"));
    // Recomputed after a load too: a set with mode 3 hides it.
    image.set(182, 3);
    rig.load(image);
    page.load();
    EXPECT_TRUE(page.Label11()->isHidden());
    // A stored mode above 3 reads as 0, and goes back as 0.
    image.set(182, 7);
    rig.load(image);
    page.load();
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_FAZMode0"))->isChecked());
    EXPECT_EQ(rig.encoded(image).at(182), 0);
}

// Clicking turns the correction inversion off, since it was on from 0xFD.
TEST_F(DevicePageTest, InversionsAreOneBitEachOfByte172)
{
    check("Check_Korrektursignal")->click();
    EXPECT_EQ(rig.model.value(Var::ParInvertCorrectionSignal), 0);
    // Door relay and direction only: 5, the high bits read from the converter go back as 0.
    EXPECT_EQ(rig.encoded(image).at(172), 5);
}

// Each edit keeps its own mark. ParamSetChanged and the blink clear only when no edit differs from
// the loaded set.
TEST_F(DevicePageTest, AnEditBackAtItsLoadedValueWithdrawsOnlyItsOwnMark)
{
    moveBar(bar("HScroll_fTaktmax"), 12000);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);
    check("Check_Tacho")->click();
    // fTaktmax is back at its loaded 16000, but the tacho click still differs, so both flags stay
    // set.
    moveBar(bar("HScroll_fTaktmax"), 16000);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);   // the check box's edit is still unsent
    EXPECT_TRUE(rig.blink.on);
    // The second click returns the tacho to its loaded state, leaving no edit unsent.
    check("Check_Tacho")->click();
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    EXPECT_FALSE(rig.blink.on);
}
