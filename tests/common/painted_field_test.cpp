// The self-painting display field: its text and colours, what it draws, and that a change
// repaints the field alone.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "common/ui/field_colours.h"
#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"

namespace {

// Counts the paint events a widget is sent.
struct PaintCounter : QWidget {
    int paints = 0;
    using QWidget::QWidget;
    // Counts the paint and draws nothing, so `window.paints` rises only when the window itself is
    // repainted, which shows whether a change to the field spread to its parent.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct Field : ::testing::Test {
    PaintCounter window;
    PaintedField* field = nullptr;
    QLineEdit* neighbour = nullptr;

    void SetUp() override
    {
        auto* l = new QVBoxLayout(&window);
        field = new PaintedField(&window);
        field->setObjectName("Text_Zeit");
        neighbour = new QLineEdit(&window);
        l->addWidget(field);
        l->addWidget(neighbour);
        window.resize(300, 80);
        window.show();
        // Lets the first show's paints finish before any test takes its counts.
        settle();
    }
    static void settle()
    {
        // Three rounds of event handling let posted updates, and the paints they cause, be handled
        // before the next check.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The colour that covers most of the field's inner area.
    QColor fill()
    {
        const QImage img = field->grab().toImage();
        // Reads one pixel four pixels in from the left, halfway down, as the fill; the grab covers
        // the field alone, not the window.
        return img.pixelColor(4, img.height() / 2);
    }
    // Whether any pixel of the inner area has the text colour.
    bool showsColour(const QColor& c)
    {
        const QImage img = field->grab().toImage();
        // Skips three pixels on each side so the frame's pixels are not counted; colours are
        // compared exactly.
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    }
};

TEST_F(Field, ShowsItsTextInItsColoursAndChangesNothingForTheSame)
{
    // `setFieldColours` reports whether anything changed: true for new colours, false when the
    // same pair is given again.
    EXPECT_TRUE(setFieldColours(field, 0xC0FFC0, 0xFF0000));
    EXPECT_EQ(field->background(), toQColor(0xC0FFC0));
    EXPECT_EQ(field->foreground(), toQColor(0xFF0000));
    EXPECT_FALSE(setFieldColours(field, 0xC0FFC0, 0xFF0000));

    field->setText("15.12.2026    07:00:00");
    EXPECT_EQ(field->text(), "15.12.2026    07:00:00");
    EXPECT_EQ(fill(), toQColor(0xC0FFC0));
    EXPECT_TRUE(showsColour(toQColor(0xFF0000)));

    field->setText("");
    EXPECT_FALSE(showsColour(toQColor(0xFF0000)));
    EXPECT_TRUE(setFieldColours(field, 0x8000, 0xFF0000));
    EXPECT_EQ(fill(), toQColor(0x8000));
}

TEST_F(Field, AChangeRepaintsTheFieldAlone)
{
    settle();
    // The baselines are taken after settling, so paints left over from setup are not counted.
    const int fieldBefore = field->paintCount();
    const int windowBefore = window.paints;

    struct Step {
        const char* what;
        std::function<void()> act;
        bool repaints;
    } steps[] = {
        {"new text", [&] { field->setText("07:00:01"); }, true},
        {"same text", [&] { field->setText("07:00:01"); }, false},
        {"new colour", [&] { setFieldColours(field, 0x80FF, 0); }, true},
        {"same colour", [&] { setFieldColours(field, 0x80FF, 0); }, false},
        {"text and colour", [&] { field->setText("07:00:02"); setFieldColours(field, 0x8000, 0); }, true},
    };
    // Grows by one for each step that repaints. With three of the five steps repainting, the count
    // must end at `fieldBefore + 3`, so the text and colour changed together in one step still
    // cost a single paint.
    int expected = fieldBefore;
    for (const Step& s : steps) {
        s.act();
        settle();
        expected += s.repaints ? 1 : 0;
        EXPECT_EQ(field->paintCount(), expected) << s.what;
    }
    // Neither the window behind it nor its neighbour was painted for it.
    EXPECT_EQ(window.paints, windowBefore);
    // No update may stay queued either, or a later settle would add a paint this test never saw.
    EXPECT_FALSE(field->testAttribute(Qt::WA_PendingUpdate));
}

TEST_F(Field, WhatItShowedBeforeOrANewFontOrSizeLooksAsAFreshField)
{
    // Panels and glyphs are kept; what shows must be what a new field draws.
    auto looksFresh = [&](const char* what) {
        // The new field gets the same font, size, text and colours, and the two images are
        // compared pixel by pixel, so anything stale the field kept from before shows as a
        // difference.
        PaintedField fresh;
        fresh.setFont(field->font());
        fresh.resize(field->size());
        fresh.setText(field->text());
        fresh.setColours(field->background(), field->foreground());
        EXPECT_EQ(field->grab().toImage(), fresh.grab().toImage()) << what;
    };
    field->setText("1");
    setFieldColours(field, 0x8000, 0xFFFFFF);
    looksFresh("green");
    setFieldColours(field, 0x80FF, 0xFFFFFF);
    looksFresh("orange");
    setFieldColours(field, 0x8000, 0xFFFFFF);
    looksFresh("green again");
    field->setText("12:00:01");
    looksFresh("new text");
    field->setText("1");
    looksFresh("text again");
    setFieldColours(field, 0x8000, 0xFF);
    looksFresh("other text colour");
    // Several texts in turn, ending back at "1", so glyphs kept from many texts must not change
    // what "1" draws.
    for (const char* t : {"a", "b", "c", "d", "e", "1"})   // glyphs of several texts kept
        field->setText(t);
    looksFresh("text again after many");
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    looksFresh("bold");
    // The layout passes the window's new size on to the field.
    window.resize(420, 120);
    settle();
    looksFresh("wider");
    field->setEnabled(false);
    // The fresh field stays enabled, so the disabled field must look the same as an enabled one.
    looksFresh("disabled");
}

TEST_F(Field, AsHighAsALineEditOfItsFont)
{
    QLineEdit same;
    same.setFont(field->font());
    // Checked at the default font and again at twice its point size.
    EXPECT_EQ(field->sizeHint().height(), same.sizeHint().height());
    QFont big = field->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    field->setFont(big);
    same.setFont(big);
    EXPECT_EQ(field->sizeHint().height(), same.sizeHint().height());
}

}  // namespace
