// The declared controls against the program's main window: each control and field is there
// under its objectName, of its kind, in the bar or menu that the declaration says holds it;
// every menu entry, bar and bar control of the window is declared; every gated command has an
// action once all modules have added theirs, and every button or menu item shown has a command.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "common/frame_controls.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/gating.h"
#include "common/ui/painted_field.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "built_program.h"
#include "program/ui/program.h"
#include "support/control_print.h"
#include "support/recording_reporter.h"

namespace {

class MainWindowControls : public BuiltProgram {
protected:
    void SetUp() override { buildProgram(); }
    Form_Hauptfenster& window() { return program->mainWindow().window(); }

    // The objects of the main window with that name, outside the child windows' area.
    template <typename T> QList<T*> named(const QString& name)
    {
        QList<T*> out;
        for (T* o : window().findChildren<T*>(name))
            if (!window().centralWidget()->isAncestorOf(qobject_cast<QWidget*>(o)))
                out << o;
        return out;
    }
    // The menu that holds the action; nullptr for the menu bar.
    static QMenu* holderMenu(QAction* a)
    {
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && m->menuAction() != a)
                return m;
        return nullptr;
    }
    // The bar a bar control sits on.
    static QToolBar* holderBar(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* bar = qobject_cast<QToolBar*>(p))
                return bar;
        return nullptr;
    }
    static QString holderName(Ctl c)
    {
        const std::optional<Ctl> h = ctlHolder(c);
        return h ? ctlName(*h) : QString();
    }
    // An action of the menu bar's tree is in the menu bar itself or in a menu of the tree.
    bool inMenuBar(QAction* a)
    {
        for (QAction* top : window().menuBar()->actions())
            if (top == a || (top->menu() && reaches(top->menu(), a)))
                return true;
        return false;
    }
    static bool reaches(QMenu* menu, QAction* a)
    {
        for (QAction* x : menu->actions())
            if (x == a || (x->menu() && reaches(x->menu(), a)))
                return true;
        return false;
    }
    // The control is in the window under its name, of its kind, where its holder is.
    void expectInWindow(Ctl c)
    {
        const QString name = ctlName(c);
        switch (ctlKind(c)) {
        case CtlKind::Bar: {
            const auto bars = named<QToolBar>(name);
            ASSERT_EQ(bars.size(), 1);
            EXPECT_EQ(bars[0]->parentWidget(), &window());
            EXPECT_FALSE(ctlHolder(c));
            break;
        }
        case CtlKind::Menu: {
            const auto menus = named<QMenu>(name);
            ASSERT_EQ(menus.size(), 1);
            QAction* a = menus[0]->menuAction();
            EXPECT_EQ(a->objectName(), name);
            EXPECT_TRUE(inMenuBar(a));
            QMenu* holder = holderMenu(a);
            EXPECT_EQ(holder ? holder->objectName() : QString(), holderName(c));
            break;
        }
        case CtlKind::MenuItem:
        case CtlKind::Separator: {
            const auto actions = named<QAction>(name);
            ASSERT_EQ(actions.size(), 1);
            QAction* a = actions[0];
            EXPECT_EQ(a->isSeparator(), ctlKind(c) == CtlKind::Separator);
            EXPECT_EQ(a->menu(), nullptr);
            EXPECT_TRUE(inMenuBar(a));
            QMenu* holder = holderMenu(a);
            EXPECT_EQ(holder ? holder->objectName() : QString(), holderName(c));
            break;
        }
        case CtlKind::Button:
        case CtlKind::Field:
        case CtlKind::ProgressBar: {
            const auto widgets = named<QWidget>(name);
            ASSERT_EQ(widgets.size(), 1);
            QWidget* w = widgets[0];
            const bool kindMatches =
                ctlKind(c) == CtlKind::Button  ? qobject_cast<QToolButton*>(w) != nullptr
                : ctlKind(c) == CtlKind::Field ? (qobject_cast<QLineEdit*>(w) != nullptr
                                                  || qobject_cast<PaintedField*>(w) != nullptr)
                                               : qobject_cast<QProgressBar*>(w) != nullptr;
            EXPECT_TRUE(kindMatches) << w->metaObject()->className();
            QToolBar* bar = holderBar(w);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->objectName(), holderName(c));
            EXPECT_EQ(window().barWidget(c), w);
            break;
        }
        case CtlKind::Command:
            // No widget: the name belongs to no object of the main window.
            EXPECT_TRUE(named<QObject>(name).isEmpty());
            break;
        }
    }
};

}

TEST_F(MainWindowControls, EveryDeclaredControlIsThereByNameKindAndHolder)
{
    for (Ctl c : AllControls) {
        SCOPED_TRACE(testing::Message() << c);
        expectInWindow(c);
    }
}

TEST_F(MainWindowControls, EveryFieldShowsWhatTheModelHoldsForIt)
{
    for (Fld f : AllFields) {
        SCOPED_TRACE(testing::Message() << f);
        EXPECT_EQ(fieldName(f), ctlName(fieldControl(f)));
        EXPECT_TRUE(fieldByName(fieldName(f)) == f);
        const auto widgets = named<QWidget>(fieldName(f));
        ASSERT_EQ(widgets.size(), 1);
        const QString text = QStringLiteral("<%1>").arg(fieldName(f));
        program->frame().setText(f, text);
        program->frame().setToolTip(f, text);
        if (auto* e = qobject_cast<QLineEdit*>(widgets[0]))
            EXPECT_EQ(e->text(), text);
        else if (auto* p = qobject_cast<PaintedField*>(widgets[0]))
            EXPECT_EQ(p->text(), text);
        else if (auto* b = qobject_cast<QToolButton*>(widgets[0]))
            EXPECT_EQ(b->text(), text);
        else
            ADD_FAILURE() << "a field is a line edit, a painted field or a button: "
                          << widgets[0]->metaObject()->className();
        EXPECT_EQ(widgets[0]->toolTip(), text);
    }
}

TEST_F(MainWindowControls, EveryMenuEntryBarAndBarControlIsDeclared)
{
    // (The window list fills only while it opens.)
    QList<QAction*> pending = window().menuBar()->actions();
    int entries = 0;
    while (!pending.isEmpty()) {
        QAction* a = pending.takeFirst();
        const std::optional<Ctl> c = ctlByName(a->objectName());
        ASSERT_TRUE(c) << "menu entry " << a->objectName().toStdString() << " ("
                       << a->text().toStdString() << ")";
        const CtlKind expected = a->menu()          ? CtlKind::Menu
                                 : a->isSeparator() ? CtlKind::Separator
                                                    : CtlKind::MenuItem;
        EXPECT_EQ(ctlKind(*c), expected) << *c;
        if (a->menu())
            pending << a->menu()->actions();
        ++entries;
    }
    EXPECT_GT(entries, 0);

    const auto bars = window().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(bars.size(), std::count_if(AllControls.begin(), AllControls.end(),
                                         [](Ctl c) { return ctlKind(c) == CtlKind::Bar; }));
    for (QToolBar* bar : bars) {
        const std::optional<Ctl> b = ctlByName(bar->objectName());
        ASSERT_TRUE(b) << "bar " << bar->objectName().toStdString();
        EXPECT_EQ(ctlKind(*b), CtlKind::Bar) << *b;
        int controls = 0;
        for (QWidget* w : bar->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QToolButton*>(w) || qobject_cast<QLineEdit*>(w)
                                 || qobject_cast<QProgressBar*>(w);
            // The bar's own extension button is Qt's, not the program's.
            if (!control || w->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            const std::optional<Ctl> c = ctlByName(w->objectName());
            ASSERT_TRUE(c) << "control " << w->objectName().toStdString() << " of " << *b;
            EXPECT_TRUE(ctlHolder(*c) == b) << *c << " is declared in another bar";
            ++controls;
        }
        EXPECT_GT(controls, 0) << *b;
    }
}

TEST_F(MainWindowControls, EveryGatedCommandHasAnActionAndEveryActionAGatingRow)
{
    for (const GatingRow& row : gatingTable())
        EXPECT_TRUE(program->commands().has(row.command)) << row.command;
    for (Ctl c : AllControls) {
        if (program->commands().has(c)) {
            EXPECT_NE(findGating(c), nullptr) << c << " has an action no control reaches";
        }
    }
}

// A button or menu item the user can see gives a command: one shown in either mode without a
// gating row (and so without an action) would be clicked for nothing. Those without one stay
// hidden from the start.
TEST_F(MainWindowControls, EveryButtonAndMenuItemShownInEitherModeGivesACommand)
{
    FrameModel& frame = program->frame();
    int shown = 0;
    for (std::uint8_t mode : {std::uint8_t(0), std::uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        frame.arrangeByServiceMode(mode);
        for (Ctl c : AllControls) {
            const CtlKind kind = ctlKind(c);
            if ((kind != CtlKind::Button && kind != CtlKind::MenuItem) || !frame.control(c).visible)
                continue;
            ++shown;
            EXPECT_NE(findGating(c), nullptr) << c << " is shown and gives no command";
        }
    }
    EXPECT_GT(shown, 0);
}

// The menu's three graph commands ("Grafik holen", "letzte Grafik anzeigen", "Grafikdatei
// laden ...") act only from the home view: outside it they are greyed alike and refused, and
// enabled again once the status display is back.
TEST_F(MainWindowControls, TheThreeGraphMenuEntriesAreGreyedAlikeOutsideTheHomeView)
{
    FrameModel& frame = program->frame();
    CommandTable& commands = program->commands();
    ProgramState& st = program->state();
    const Ctl entries[] = {Ctl::Menü_Grafik_Grafik_holen, Ctl::Menü_Grafik_letzte_Grafik,
                           Ctl::Menü_Grafik_Grafik_laden};
    const auto expectEntries = [&](bool enabled) {
        for (Ctl e : entries) {
            const QList<QAction*> actions = named<QAction>(ctlName(e));
            ASSERT_EQ(actions.size(), 1) << e;
            EXPECT_EQ(actions[0]->isEnabled(), enabled) << e;
        }
    };
    struct View {
        const char* what;
        std::function<void()> open;
        std::function<void()> back;
    };
    const View views[] = {
        {"page", [&] { commands.run(Ctl::Command4); }, [&] { commands.run(Ctl::Command_Schließen); }},
        {"event log", [&] { commands.run(Ctl::Command3); }, [&] { commands.run(Ctl::Command13); }},
        {"tool window",
         [&] {
             frame.setShown(FormName::Statusanzeige, false);
             frame.setShown(FormName::Schnittstelle, true);
         },
         [&] { showHomeInsteadOf(frame, FormName::Schnittstelle); }},
        {"trip graph",
         [&] {
             frame.setVisible(Ctl::ButtonBar1, false);
             frame.setVisible(Ctl::ButtonBar3, true);
             frame.setShown(FormName::Statusanzeige, false);
             frame.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
         },
         [&] { commands.run(Ctl::Command_Grafik_schliessen); }},
    };
    frame.arrangeByServiceMode(0);
    frame.setShown(FormName::Statusanzeige, true);
    expectEntries(true);
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        v.open();
        ASSERT_NE(frame.view(), MainView::Home);
        expectEntries(false);
        st.req = {};
        for (Ctl e : entries)
            EXPECT_FALSE(commands.run(e)) << e;
        EXPECT_FALSE(st.req.ReadTripRecordsRequest);
        v.back();
        ASSERT_EQ(frame.view(), MainView::Home);
        expectEntries(true);
    }
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// While the modem or terminal window has the serial line, the home bar's file and print buttons
// are greyed and refused, as their menu entries and keys are; once the window is closed they
// act again.
TEST_F(MainWindowControls, TheFileButtonsAreGreyedWhileATerminalWindowHasTheLine)
{
    FrameModel& frame = program->frame();
    CommandTable& commands = program->commands();
    const Ctl buttons[] = {Ctl::Command10, Ctl::Command11, Ctl::Command12};
    const auto expectButtons = [&](bool enabled) {
        for (Ctl b : buttons) {
            const QList<QToolButton*> found = named<QToolButton>(ctlName(b));
            ASSERT_EQ(found.size(), 1) << b;
            EXPECT_EQ(found[0]->isEnabled(), enabled) << b;
        }
    };
    frame.arrangeByServiceMode(1);
    frame.setShown(FormName::Statusanzeige, true);
    expectButtons(true);
    for (const TerminalWindow w : {TerminalWindow::Modem, TerminalWindow::Terminal}) {
        SCOPED_TRACE(int(w));
        program->link().modem().openWindow(w);
        ASSERT_EQ(frame.view(), MainView::Terminal);
        expectButtons(false);
        for (Ctl b : buttons)
            EXPECT_FALSE(commands.run(b)) << b;
        program->link().modem().closeWindow(w);
        ASSERT_EQ(frame.view(), MainView::Home);
        expectButtons(true);
    }
    EXPECT_TRUE(reporter.boxes.isEmpty()) << reporter.boxes.size();
}
