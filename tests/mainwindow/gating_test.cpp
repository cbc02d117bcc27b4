#include <gtest/gtest.h>

#include <QSet>

#include "common/gating.h"

namespace {
using V = MainView;

struct Case {
    const char* command;
    V view;
    int mode;   // mode the menus are arranged by
    bool acts;
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.command << " view " << int(c.view) << " mode " << c.mode;
}

const Case Cases[] = {
    // exit acts everywhere its control can be reached
    {"Command_EXIT", V::Home, 0, true},
    {"Command_EXIT", V::Page, 0, true},
    {"Command_EXIT", V::Trip, 0, false},   // ButtonBar1 is hidden in the trip view
    {"Command15", V::Trip, 0, true},
    {"Command15", V::Home, 0, false},
    {"Menü_Datei_Beenden", V::Trip, 1, true},
    // file buttons act beside a page; their menu twins only at home
    {"Command10", V::Page, 0, true},
    {"Command11", V::EventLog, 0, true},
    {"Command12", V::Tool, 0, true},
    {"Menü_Datei_Öffnen", V::Home, 0, true},
    {"Menü_Datei_Öffnen", V::Page, 0, false},
    {"Menü_Datei_Drucker_einrichten", V::Tool, 0, false},
    // page opening only from home
    {"Command4", V::Home, 0, true},
    {"Command4", V::EventLog, 0, false},
    {"Command4", V::Tool, 0, false},
    {"Command4", V::Wizard, 0, false},
    {"Menü_Parameter_Paßwort", V::Home, 1, true},
    {"Menü_Parameter_Paßwort", V::Trip, 1, false},
    // page bar only in the page view
    {"Command_MP", V::Page, 0, true},
    {"Command_MP", V::Home, 0, false},
    {"Command_Schließen", V::Page, 0, true},
    {"Command_Schließen", V::Tool, 0, false},
    {"Command_Übernehmen", V::Page, 0, true},
    // event-log bar only in its view
    {"Command13", V::EventLog, 0, true},
    {"Command13", V::Home, 0, false},
    {"Command3", V::Home, 0, true},
    {"Command3", V::Page, 0, false},
    // service menus: home and arranged for service mode
    {"Menü_KSM_Ereignis_alle", V::Home, 1, true},
    {"Menü_KSM_Ereignis_alle", V::Home, 0, false},
    {"Menü_KSM_Ereignis_alle", V::Page, 1, false},
    {"Menü_Terminal", V::Home, 1, true},
    {"Menü_Terminal", V::Home, 0, false},
    {"Menü_V25_Status", V::Tool, 1, false},
    // trip bar without any home test
    {"Command_Grafik_schliessen", V::Trip, 0, true},
    {"Command1", V::Trip, 0, true},
    {"Command5", V::Home, 0, true},
    {"Command5", V::Trip, 0, false},
    // always
    {"Menü_Hilfe", V::Wizard, 0, true},
    {"Menü_Info", V::Trip, 0, true},
    {"Menü_Parameter_Sprache_Englisch", V::Page, 0, true},
    {"Command_Pause", V::Page, 0, true},
    {"Command_Pause", V::Trip, 0, false},
    {"Command_Reset", V::EventLog, 0, true},
    {"Text_Option1", V::Page, 0, true},
    // port: button and menu both gated
    {"Command7", V::Home, 0, true},
    {"Menü_Optionen_Schnittstellewählen", V::Tool, 0, false},
    // unknown names never act
    {"Command99", V::Home, 1, false},
};
}

class GatingTable : public ::testing::TestWithParam<Case> {};

TEST_P(GatingTable, CommandActsOnlyWhereTheTableSays)
{
    const Case& c = GetParam();
    EXPECT_EQ(commandActs(QString::fromUtf8(c.command), c.view, std::uint8_t(c.mode)), c.acts);
}

INSTANTIATE_TEST_SUITE_P(Cases, GatingTable, ::testing::ValuesIn(Cases));

TEST(GatingTableShape, EveryCommandIsListedOnce)
{
    QSet<QString> seen;
    for (const GatingRow& r : gatingTable()) {
        const QString name = QString::fromUtf16(r.command);
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }
}
