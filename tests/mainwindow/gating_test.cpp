#include <gtest/gtest.h>

#include <QSet>

#include "common/gating.h"

namespace {
using V = MainView;

struct Case {
    Ctl command;
    V view;
    int mode;   // mode the menus are arranged by
    bool acts;
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << ctlName(c.command).toStdString() << " view " << int(c.view) << " mode " << c.mode;
}

const Case Cases[] = {
    // exit acts everywhere its control can be reached
    {Ctl::Command_EXIT, V::Home, 0, true},
    {Ctl::Command_EXIT, V::Page, 0, true},
    {Ctl::Command_EXIT, V::Trip, 0, false},   // ButtonBar1 is hidden in the trip view
    {Ctl::Command15, V::Trip, 0, true},
    {Ctl::Command15, V::Home, 0, false},
    {Ctl::Menü_Datei_Beenden, V::Trip, 1, true},
    // file buttons act beside a page; their menu twins only at home
    {Ctl::Command10, V::Page, 0, true},
    {Ctl::Command11, V::EventLog, 0, true},
    {Ctl::Command12, V::Tool, 0, true},
    // ... but not while a terminal window has the line, as their menu twins and keys
    {Ctl::Command10, V::Terminal, 0, false},
    {Ctl::Command11, V::Terminal, 1, false},
    {Ctl::Command12, V::Terminal, 0, false},
    {Ctl::Menü_Datei_Öffnen, V::Terminal, 0, false},
    {Ctl::Command_Reset, V::Terminal, 0, true},
    {Ctl::Command_Pause, V::Terminal, 0, true},
    {Ctl::Menü_Datei_Öffnen, V::Home, 0, true},
    {Ctl::Menü_Datei_Öffnen, V::Page, 0, false},
    {Ctl::Menü_Datei_Drucker_einrichten, V::Tool, 0, false},
    // page opening only from home
    {Ctl::Command4, V::Home, 0, true},
    {Ctl::Command4, V::EventLog, 0, false},
    {Ctl::Command4, V::Tool, 0, false},
    {Ctl::Command4, V::Wizard, 0, false},
    {Ctl::Menü_Parameter_Paßwort, V::Home, 1, true},
    {Ctl::Menü_Parameter_Paßwort, V::Trip, 1, false},
    // page bar only in the page view
    {Ctl::Command_MP, V::Page, 0, true},
    {Ctl::Command_MP, V::Home, 0, false},
    {Ctl::Command_Schließen, V::Page, 0, true},
    {Ctl::Command_Schließen, V::Tool, 0, false},
    {Ctl::Command_Übernehmen, V::Page, 0, true},
    // event-log bar only in its view
    {Ctl::Command13, V::EventLog, 0, true},
    {Ctl::Command13, V::Home, 0, false},
    {Ctl::Command3, V::Home, 0, true},
    {Ctl::Command3, V::Page, 0, false},
    // service menus: home and arranged for service mode
    {Ctl::Menü_KSM_Ereignis_alle, V::Home, 1, true},
    {Ctl::Menü_KSM_Ereignis_alle, V::Home, 0, false},
    {Ctl::Menü_KSM_Ereignis_alle, V::Page, 1, false},
    {Ctl::Menü_Terminal, V::Home, 1, true},
    {Ctl::Menü_Terminal, V::Home, 0, false},
    {Ctl::Menü_V25_Status, V::Tool, 1, false},
    // trip bar without any home test
    {Ctl::Command_Grafik_schliessen, V::Trip, 0, true},
    {Ctl::Command1, V::Trip, 0, true},
    {Ctl::Command5, V::Home, 0, true},
    {Ctl::Command5, V::Trip, 0, false},
    // always
    {Ctl::Menü_Hilfe, V::Wizard, 0, true},
    {Ctl::Menü_Info, V::Trip, 0, true},
    {Ctl::Menü_Parameter_Sprache_Englisch, V::Page, 0, true},
    {Ctl::Command_Pause, V::Page, 0, true},
    {Ctl::Command_Pause, V::Trip, 0, false},
    {Ctl::Command_Reset, V::EventLog, 0, true},
    {Ctl::Text_Option1, V::Page, 0, true},
    // port: button and menu both gated
    {Ctl::Command7, V::Home, 0, true},
    {Ctl::Menü_Optionen_Schnittstellewählen, V::Tool, 0, false},
    // a control without a row never acts
    {Ctl::Text_Online, V::Home, 1, false},
};
}

class GatingTable : public ::testing::TestWithParam<Case> {};

TEST_P(GatingTable, CommandActsOnlyWhereTheTableSays)
{
    const Case& c = GetParam();
    EXPECT_EQ(commandActs(c.command, c.view, std::uint8_t(c.mode)), c.acts);
}

INSTANTIATE_TEST_SUITE_P(Cases, GatingTable, ::testing::ValuesIn(Cases));

TEST(GatingTableShape, EveryCommandIsListedOnce)
{
    QSet<Ctl> seen;
    for (const GatingRow& r : gatingTable()) {
        EXPECT_FALSE(seen.contains(r.command)) << ctlName(r.command).toStdString();
        seen.insert(r.command);
    }
}

TEST(GatingTableShape, EachRowsHostHoldsItsControl)
{
    for (const GatingRow& r : gatingTable()) {
        SCOPED_TRACE(ctlName(r.command).toStdString());
        if (r.host == CommandHost::Menu) {
            EXPECT_EQ(ctlKind(r.command), CtlKind::MenuItem);
        } else {
            ASSERT_TRUE(hostBar(r.host));
            EXPECT_TRUE(ctlHolder(r.command) == hostBar(r.host));
        }
    }
    for (const ModeRow& r : serviceModeTable())
        EXPECT_NE(ctlKind(r.element), CtlKind::Command) << ctlName(r.element).toStdString();
}

// The commands the start procedure holds back are the home view's openings of a view: each
// has a gating row that lets it act from home only.
TEST(GatingTableShape, ViewOpenersActFromHomeOnly)
{
    ASSERT_FALSE(viewOpeningCommands().empty());
    for (Ctl c : viewOpeningCommands()) {
        SCOPED_TRACE(ctlName(c).toStdString());
        const GatingRow* row = findGating(c);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->when, ActsWhen::Always);
        EXPECT_TRUE(opensView(c));
    }
    EXPECT_FALSE(opensView(Ctl::Command_Reset));
    EXPECT_FALSE(opensView(Ctl::Command7));
}
