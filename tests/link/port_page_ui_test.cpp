/*
 * Checks the serial port page: marking a port from code only moves the checked radio button, while
 * clicking one reports its number through portChosen, and the close button calls closeClicked
 * once.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QToolButton>

#include "link/ui/form_schnittstelle.h"

TEST(PortPage, MarkingIsDisplayOnlyAndAClickChoosesThePort)
{
    Form_Schnittstelle page("2");
    auto* c1 = page.findChild<QRadioButton*>("Option_Comm1");
    auto* c2 = page.findChild<QRadioButton*>("Option_Comm2");
    ASSERT_TRUE(c1 && c2);
    EXPECT_TRUE(c2->isChecked());
    QList<int> chosen;
    int closes = 0;
    page.portChosen = [&](int d) { chosen << d; };
    page.closeClicked = [&] { ++closes; };
    // Marking port 1 checks Option_Comm1 without calling portChosen.
    page.markOptions("1");
    EXPECT_TRUE(c1->isChecked());
    EXPECT_TRUE(chosen.isEmpty());
    c2->click();
    EXPECT_EQ(chosen, QList<int>({2}));
    page.findChild<QToolButton*>("Command_Schließen")->click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(page.windowTitle(), "Serielle Schittstelle");
}
