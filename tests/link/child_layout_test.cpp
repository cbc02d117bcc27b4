/*
 * Checks the child-window layout table and the twips conversion. The table must hold 38 placements
 * with distinct form names, with the status form first and three forms left out. Twenty named
 * forms must have the listed width and height in twips. twipsToPx and pxToTwips must convert at a
 * given dots-per-inch with rounding.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "common/twips.h"
#include "link/child_layout.h"

namespace {
// A form name with the width and height the layout must give it; rows of 0, 0 expect that form
// placed with zero size.
struct Row {
    const char16_t* form;
    int width, height;
};
const Row Expected[] = {
    {u"Form_Statusanzeige", 9705, 5250},
    {u"Form_Paßwort", 9540, 6015},
    {u"Form_Modemeinstellungen", 9540, 3030},
    {u"Form_Streckeneichung", 9540, 4335},
    {u"Form_Schnittstelle", 9540, 1725},
    {u"Form_Terminal_Emulation", 10050, 7590},
    {u"Form_V25_Status", 9540, 7005},
    {u"Form_Statorwiderstand", 5910, 5325},
    {u"Form_Seriennummer", 0, 0},
    {u"Form_Ereignislog", 0, 0},
    {u"Form_Parameterübersicht", 0, 0},
    {u"Form_Fahrtaufzeichnung_Einstellungen", 0, 0},
    {u"Form_Fahrtaufzeichnung_Grafik", 11685, 7620},
    {u"Form_Fahrtaufzeichnung_Daten", 11700, 7815},
    {u"Form_Fahrtaufzeichnung_Auswertung", 10170, 7710},
    {u"Form_Fahrtaufzeichnung_Export", 9540, 6165},
    {u"Form_Wirkungsgradbestimmung", 9540, 5730},
    {u"Form_Verz_Kurve", 7005, 7005},
    {u"Form_Drucker", 4800, 3600},
    {u"Form_Wizzard_007", 7590, 7005},
};
}

TEST(ChildLayout, PlacesThirtyEightWindowsOnceEach)
{
    const auto layout = childWindowLayout();
    EXPECT_EQ(layout.size(), 38u);
    QSet<QString> names;
    for (const ChildPlacement& p : layout)
        names.insert(p.form.name());
    EXPECT_EQ(names.size(), 38);
    // Order matters only for the first entry here: the status form must lead the table.
    EXPECT_EQ(layout.front().form.name(), "Form_Statusanzeige");
    EXPECT_FALSE(names.contains("Form_Programminfo"));
    EXPECT_FALSE(names.contains("Form_Schacht"));
    EXPECT_FALSE(names.contains("Form_Hilfe"));
}

TEST(ChildLayout, SizesInTwips)
{
    for (const Row& r : Expected) {
        const ChildPlacement* found = nullptr;
        // The loop keeps the last match; a name can match only once because the test above rules
        // out duplicates.
        for (const ChildPlacement& p : childWindowLayout())
            if (p.form.name() == QStringView(r.form))
                found = &p;
        ASSERT_NE(found, nullptr) << QString::fromUtf16(r.form).toStdString();
        EXPECT_EQ(found->widthTwips, r.width) << QString::fromUtf16(r.form).toStdString();
        EXPECT_EQ(found->heightTwips, r.height) << QString::fromUtf16(r.form).toStdString();
    }
}

TEST(ChildLayout, TwipsToPixels)
{
    EXPECT_EQ(twipsToPx(1440, 96), 96);
    // 9705 twips at 96 dpi is 9705 * 96 / 1440 = 646.9, giving 647; at 120 dpi it is 808.75,
    // giving 809.
    EXPECT_EQ(twipsToPx(100, 96), 7);     // 6.67 rounds up
    EXPECT_EQ(twipsToPx(9705, 96), 647);
    EXPECT_EQ(twipsToPx(9705, 120), 809);
    EXPECT_EQ(twipsToPx(2100, 144), 210);
    EXPECT_EQ(pxToTwips(96, 96), 1440);
    // With 0 pixels and 0 dpi the expected result is 0, not a division by zero.
    EXPECT_EQ(pxToTwips(0, 0), 0);
}
