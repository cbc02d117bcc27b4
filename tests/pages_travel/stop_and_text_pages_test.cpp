// The fault-stop page and the installation-text page loaded from a fixture image: their boxes
// show what the field tables decode, a click or a left box lands in the model, and the next write
// carries it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "common/ui/twips_widget.h"
#include "pages/page_test_support.h"
#include "pages_travel/ui/form_anlagetext.h"
#include "pages_travel/ui/form_stoerstop.h"

namespace {
// Serves both fixtures. It holds the stop bytes 176-179 and 189 and a sixteen-character text at
// 224-239, so each page loads from the same image and the write tests can compare against
// untouched neighbours.
ParameterImage stopImage()
{
    ParameterImage img;
    img.set(176, 0x7A);   // too fast (2) and bits 3-6 that are dropped
    img.set(177, 0xA5);   // never touched
    img.set(178, 0xFF);   // overspeed (2) and bits dropped
    img.set(179, 0x5A);
    img.set(189, 1);
    // The text is exactly sixteen characters with trailing spaces, so the box test can show that a
    // load keeps lower case and spaces as they are.
    const QByteArray text = "Halle 3 links   ";
    for (int i = 0; i < 16; ++i)
        img.set(224 + i, std::uint8_t(text[i]));
    return img;
}

struct StopPage : ::testing::Test {
    ParameterRig rig;
    // Kept as a member because the write tests pass it to rig.encoded, and one test changes byte
    // 189 and loads it again.
    ParameterImage image = stopImage();
    Form_Störstop page{rig.sink, rig.reporter};

    void SetUp() override
    {
        // page.load reads the values the rig has just decoded, so the rig is loaded first.
        rig.load(image);
        page.load();
    }
    QCheckBox* check(const char* name)
    {
        // Object names carry umlauts (Überdrehzahl, Startzeitüberschritten), so the literal is
        // converted with fromUtf8. A name that is not found gives nullptr, which the callers
        // assert against.
        return page.findChild<QCheckBox*>(QString::fromUtf8(name));
    }
};
}

TEST_F(StopPage, SixBoxesInTheirFrameShowTheDecodedSwitches)
{
    // Page and frame sizes are written in the design's twips and converted through twipsSize for
    // the widget itself.
    EXPECT_EQ(page.size(), twipsSize(&page, 9450, 5640));
    auto* frame = page.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), twipsSize(frame, 3495, 3495));
    // Per the fixture comments, too fast is ticked from byte 176, overspeed from 178, and all
    // errors from byte 189 = 1. The other three boxes start clear.
    const struct {
        const char* box;
        const char* caption;
        bool ticked;
    } cases[] = {
        {"Check_Stop_alleFehler", "Stopp, bei jedem Fehler", true},
        {"Check_Stop_Überdrehzahl", "Stopp, bei Überdrehzahl", true},
        {"Check_Stop_zulangsam", "Stopp, wenn zu langsam", false},
        {"Check_Stop_zuschnell", "Stopp, wenn zu schnell", true},
        {"Check_Stop_Verzögerungskontrolle", "Stopp, Verzögerungskontrolle", false},
        {"Check_Stop_Startzeitüberschritten", "Stopp, Startzeit überschritten", false},
    };
    for (const auto& c : cases) {
        QCheckBox* b = check(c.box);
        ASSERT_NE(b, nullptr) << c.box;
        // Each box must sit directly in Frame1, not merely somewhere on the page.
        EXPECT_EQ(b->parentWidget(), frame) << c.box;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->isChecked(), c.ticked) << c.box;
    }
}

TEST_F(StopPage, TheNextWriteBuildsBytes176And178FromTheBoxesAlone)
{
    // Each click flips its box: too fast goes from ticked to clear, while too slow and start time
    // go from clear to ticked.
    check("Check_Stop_zuschnell")->click();
    check("Check_Stop_zulangsam")->click();
    check("Check_Stop_Startzeitüberschritten")->click();
    const ParameterImage out = rig.encoded(image);
    // 129 has none of bits 3-6 that 0x7A carried, so 176 is rebuilt from the boxes rather than
    // patched. In the same way 178 comes back as 2, only the overspeed bit of 0xFF.
    EXPECT_EQ(out.at(176), 129);
    EXPECT_EQ(out.at(178), 2);
    // Bytes 177 and 179 belong to no box and must pass through the write unchanged.
    EXPECT_EQ(out.at(177), 0xA5);
    EXPECT_EQ(out.at(179), 0x5A);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
}

TEST_F(StopPage, AWholeByteOtherThanZeroOrOneLeavesTheBoxAndGoesBackUntilClicked)
{
    // The box is cleared first so the check after the reload shows the load left it as it stood
    // rather than ticking it.
    check("Check_Stop_alleFehler")->setChecked(false);
    image.set(189, 5);
    rig.load(image);
    page.load();
    EXPECT_FALSE(check("Check_Stop_alleFehler")->isChecked());
    // Until the box is clicked, the write keeps the loaded 5 and does not turn the box state into
    // 0.
    EXPECT_EQ(rig.encoded(image).at(189), 5);
    // The click ticks the box, replaces the whole byte with 1 and marks the set changed.
    check("Check_Stop_alleFehler")->click();
    EXPECT_EQ(rig.encoded(image).at(189), 1);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
}

namespace {
struct TextPage : ::testing::Test {
    ParameterRig rig;
    // The text page reuses the stop image; only bytes 224-239 matter to it.
    ParameterImage image = stopImage();
    Form_AnlageText page{rig.sink, rig.reporter};

    void SetUp() override
    {
        rig.load(image);
        page.load();
    }
};
}

TEST_F(TextPage, ShowsTheLoadedTextUnchangedInItsBox)
{
    // maxLength 16 matches the sixteen bytes 224-239 that hold the text.
    QLineEdit* box = page.Text_AnlageText();
    EXPECT_EQ(box->objectName(), QStringLiteral("Text_AnlageText"));
    EXPECT_EQ(box->maxLength(), 16);
    EXPECT_EQ(box->text(), QStringLiteral("Halle 3 links   "));
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("Label1")));
    auto* frame = page.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), twipsSize(frame, 9135, 5415));
}

TEST_F(TextPage, LeavingNormalisesComparesAndTheWriteSendsTheBox)
{
    QLineEdit* box = page.Text_AnlageText();
    // typeInto alone marks nothing; the mark comes only when the box is left.
    typeInto(box, QStringLiteral("Wartung: 9.9.99"));
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    leave(box);
    // Worked example: "Wartung: 9.9.99" (15 characters) is upper-cased, its colon, space and dots
    // become underscores, and one more underscore pads it to 16.
    EXPECT_EQ(box->text(), QStringLiteral("WARTUNG__9_9_99_"));
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);
    const ParameterImage out = rig.encoded(image);
    QByteArray sent;
    for (int i = 224; i < 240; ++i)
        sent.append(char(out.at(i)));
    EXPECT_EQ(sent, QByteArray("WARTUNG__9_9_99_"));
    // A normalised entry raises no message box.
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
}

TEST_F(TextPage, LeavingWithTheLoadedTextWithdrawsOnlyItsOwnMark)
{
    // A set whose text is already normal.
    const QByteArray text = "HALLE3__________";
    for (int i = 0; i < 16; ++i)
        image.set(224 + i, std::uint8_t(text[i]));
    rig.load(image);
    page.load();
    QLineEdit* box = page.Text_AnlageText();
    // A first edit away from the loaded text sets the mark, so the return below can be seen to
    // withdraw it.
    typeInto(box, QStringLiteral("x"));
    leave(box);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    // Lower-case "halle3" normalises to exactly the loaded bytes. The text's own mark is withdrawn
    // and, with nothing else pending, the flag and the blinking go off.
    typeInto(box, QStringLiteral("halle3"));
    leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("HALLE3__________"));
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    EXPECT_FALSE(rig.blink.on);

    // With an unsent edit elsewhere the set stays changed.
    rig.sink.store(Var::ParMaxSwitchingFreq, 9000);
    rig.sink.settle(Var::ParMaxSwitchingFreq);
    typeInto(box, QStringLiteral("other"));
    leave(box);
    typeInto(box, QStringLiteral("HALLE3"));
    // Enter commits the entry as leaving does. The text is back at its reference, yet the
    // variable's mark keeps ParamSetChanged and the blinking on, and the text commit leaves 9000
    // in the model.
    pressEnter(box);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);
    EXPECT_EQ(rig.model.value(Var::ParMaxSwitchingFreq), 9000);
}

TEST_F(TextPage, AnEntryStillInTheBoxIsTakenBeforeACommand)
{
    typeInto(page.Text_AnlageText(), QStringLiteral("neu"));
    // The typed but unleft entry is taken into the model normalised and padded with underscores,
    // and the call reports true.
    EXPECT_TRUE(page.applyPendingEdits());
    EXPECT_EQ(rig.model.text(Var::InstallationTextBox), QStringLiteral("NEU_____________"));
}
