/*
 * Drives the real main window widget through its frame model and command table. Tests change the
 * model, or click toolbar buttons and trigger menu actions, then check the widgets, the
 * sub-windows and the model's view. The fixture wires the logic's commands into the table and
 * registers fixed-size test forms. It then arranges the menus for mode 0 and shows the home view
 * with polling active. FakeFrameServices records the calls into other subsystems, and
 * RecordingReporter collects message boxes so tests can expect none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "common/frame_names.h"
#include "common/twips.h"
#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"
#include "fake_frame_services.h"
#include "link/child_layout.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "support/recording_reporter.h"

namespace {
// A test-only child window of a fixed size.
QWidget* testForm(int w = 200, int h = 100)
{
    // Each call builds a new widget. Its size is the one ArrangeWindows keeps for a form the
    // layout table gives no size.
    auto* f = new QWidget;
    f->resize(w, h);
    auto* label = new QLabel(f);
    label->setObjectName("Label1");
    return f;
}

// Members are built in declaration order: ctx, model and services come before logic, and forms
// comes before window, which takes all of them.
struct FrameUi : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, model, services};
    CommandTable commands{model};
    FormRegistry forms;
    Form_Hauptfenster window{ctx, model, commands, logic, forms};

    void SetUp() override
    {
        logic.addCommands(commands);
        ctx.state.colours.setStandard();
        // Hilfe and Programminfo are not registered here, yet the help test finds them after
        // triggering their menu items.
        for (const QString& name : {FormName::Statusanzeige, FormName::Anlagenparameter,
                                    FormName::Motorparameter, FormName::Statorwiderstand,
                                    FormName::Ereignislog})
            window.registry().registerForm(name, [] { return testForm(); });
        model.arrangeByServiceMode(0);
        model.setShown(FormName::Statusanzeige, true);
        ctx.state.sw.setPollingActive(true);
    }
    QMdiSubWindow* sub(const QString& name) { return window.registry().subWindow(name); }
    template <typename T> T* find(const char* name) { return window.findChild<T*>(QString::fromUtf8(name)); }
};
}

TEST_F(FrameUi, MenusCarryNamesShortcutsAndCheckMarks)
{
    const std::pair<const char*, const char*> shortcuts[] = {
        {"Menü_Datei_Öffnen", "F6"}, {"Menü_Datei_Speichern", "F7"},
        {"Menü_Grafik_Grafik_holen", "F2"}, {"Menü_Hilfe", "F1"}, {"Menü_Info", ""},
    };
    // An empty key string expects an empty QKeySequence, meaning the entry has no shortcut.
    for (const auto& [name, key] : shortcuts) {
        auto* a = find<QAction>(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(key))) << name;
    }
    EXPECT_EQ(find<QAction>("Menü_Datei_Beenden")->text(), "&Beenden      Alt+F4");
    EXPECT_TRUE(find<QAction>("Menü_Parameter_Sprache_Deutsch")->isChecked());
    EXPECT_FALSE(find<QAction>("Menü_Parameter_Sprache_Englisch")->isChecked());
    // Hidden because SetUp arranged the menus for mode 0.
    EXPECT_FALSE(find<QAction>("Menü_KSM")->isVisible());   // normal mode
    EXPECT_FALSE(find<QAction>("Menü_Terminal")->isVisible());

    // Checking English must uncheck German, so the two language entries work as an exclusive pair.
    find<QAction>("Menü_Parameter_Sprache_Englisch")->trigger();
    EXPECT_TRUE(find<QAction>("Menü_Parameter_Sprache_Englisch")->isChecked());
    EXPECT_FALSE(find<QAction>("Menü_Parameter_Sprache_Deutsch")->isChecked());
}

TEST_F(FrameUi, FourFixedBarsAndSixStatusFields)
{
    // Only ButtonBar1 shows at home. No bar can be dragged, and none can be switched from a
    // context menu, because its toggle action is hidden.
    for (int i = 1; i <= 4; ++i) {
        auto* bar = window.findChild<QToolBar*>(QStringLiteral("ButtonBar%1").arg(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_FALSE(bar->toggleViewAction()->isVisible());
        EXPECT_EQ(bar->isHidden(), i != 1) << i;
    }
    // Two kinds of status field: plain line edits, and PaintedField widgets that paint their own
    // colours.
    for (const char* f : {"Text_Anzeige", "Text_Online", "Text_Option2", "Text_Option4"})
        EXPECT_NE(find<QLineEdit>(f), nullptr) << f;
    for (const char* f : {"Text_Blinklicht", "Text_Option1"})
        EXPECT_NE(find<PaintedField>(f), nullptr) << f;
    EXPECT_EQ(find<QLineEdit>("Text_Online")->text(), "Offline");
    // The model's change reaches the widget at once, without running the event loop.
    model.setText(Fld::Text_Online, "Online");
    EXPECT_EQ(find<QLineEdit>("Text_Online")->text(), "Online");
    EXPECT_EQ(find<QToolButton>("Command_Pause")->text(), "I I");
    EXPECT_TRUE(find<QToolButton>("Command_Stromregler")->isHidden());
}

namespace {
// Counts the style and palette changes a widget is sent.
struct LookChanges : QObject {
    int count = 0;
    // Returns false so each event still reaches the widget. The filter only counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};
}

TEST_F(FrameUi, AFieldIsWrittenOnlyWhereItChanged)
{
    auto* lamp = find<PaintedField>("Text_Blinklicht");
    auto* online = find<QLineEdit>("Text_Online");
    ASSERT_NE(lamp, nullptr);
    LookChanges lampLook, onlineLook;
    // The filters go in before any change, so every palette or style event after this point is
    // counted.
    lamp->installEventFilter(&lampLook);
    online->installEventFilter(&onlineLook);

    // A text change leaves the colours alone.
    model.setText(Fld::Text_Online, "Online");
    EXPECT_EQ(online->text(), "Online");
    EXPECT_EQ(onlineLook.count, 0);

    // A colour change shows in the lamp's own colour; it changes neither palette nor style.
    const BgrColour colours[] = {0x8000, 0x80FF, 0x8000};
    // The colours go there and back, so each set is a real change. None of them may send a palette
    // or style event.
    for (BgrColour c : colours) {
        model.setBackground(Fld::Text_Blinklicht, c);
        EXPECT_EQ(lamp->background(), toQColor(c));
    }
    EXPECT_EQ(lampLook.count, 0);
    // So does the blinking "Parameter" field, its white text kept.
    auto* parameter = find<PaintedField>("Text_Option1");
    ASSERT_NE(parameter, nullptr);
    LookChanges parameterLook;
    parameter->installEventFilter(&parameterLook);
    for (BgrColour c : {0x8000u, 0xC0FFC0u, 0x8000u}) {
        model.setBackground(Fld::Text_Option1, c);
        EXPECT_EQ(parameter->background(), toQColor(c));
        EXPECT_EQ(parameter->foreground(), toQColor(0xFFFFFF));
    }
    EXPECT_EQ(parameterLook.count, 0);
    // This baseline makes the next check count only events caused by setToolTip.
    const int afterColours = lampLook.count;
    model.setToolTip(Fld::Text_Blinklicht, " COM1 ");
    EXPECT_EQ(lamp->toolTip(), " COM1 ");
    EXPECT_EQ(lampLook.count, afterColours);

    // The pause button, whose style ignores the palette, takes its colours as a style sheet.
    auto* pause = find<QToolButton>("Command_Pause");
    // The colour is set before the filter is installed, because applying a style sheet is itself a
    // style change. After that, a text change must send none.
    model.setBackground(Fld::Command_Pause, 0x00FF00);
    EXPECT_TRUE(pause->styleSheet().contains(toQColor(0x00FF00).name())) << pause->styleSheet().toStdString();
    LookChanges pauseLook;
    pause->installEventFilter(&pauseLook);
    model.setText(Fld::Command_Pause, ">");
    EXPECT_EQ(pause->text(), ">");
    EXPECT_EQ(pauseLook.count, 0);
}

TEST_F(FrameUi, PageOpenThroughTheButtonShowsThePageSubwindow)
{
    ASSERT_FALSE(sub(FormName::Statusanzeige)->isHidden());
    find<QToolButton>("Command4")->click();
    EXPECT_FALSE(sub(FormName::Anlagenparameter)->isHidden());
    EXPECT_TRUE(sub(FormName::Statusanzeige)->isHidden());
    EXPECT_FALSE(find<QToolBar>("ButtonBar2")->isHidden());
    // Once the page view is open, the page-opening button and menu are disabled. Command4 may open
    // a page from home only.
    EXPECT_FALSE(find<QToolButton>("Command_AP")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("Command4")->isEnabled());
    EXPECT_FALSE(find<QAction>("Menü_Parameter")->isEnabled());

    // Command_MP switches pages inside the page view: the first page hides and the second shows.
    find<QToolButton>("Command_MP")->click();
    EXPECT_TRUE(sub(FormName::Anlagenparameter)->isHidden());
    EXPECT_FALSE(sub(FormName::Motorparameter)->isHidden());
    // forms are created once
    EXPECT_EQ(window.registry().form(FormName::Motorparameter),
              window.registry().form(FormName::Motorparameter));
}

TEST_F(FrameUi, AHiddenWindowTakesTheFocusWithIt)
{
    // A box left with the focus in a hidden window would take keys and blink unseen.
    window.registry().registerForm("Form_Eingabe", [] {
        auto* f = new QWidget;
        f->resize(200, 100);
        auto* box = new QLineEdit(f);
        box->setObjectName("Text1");
        return f;
    });
    // The window is shown and made active so the focus can really land in the box. processEvents
    // delivers the focus change before it is checked.
    window.show();
    QApplication::setActiveWindow(&window);
    model.setShown("Form_Eingabe", true);
    auto* box = window.registry().form("Form_Eingabe")->findChild<QLineEdit*>("Text1");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);

    // The window is hidden through the model, not through its sub-window, and the focus must still
    // leave the box.
    model.setShown("Form_Eingabe", false);
    QApplication::processEvents();
    EXPECT_TRUE(sub("Form_Eingabe")->isHidden());
    EXPECT_FALSE(box->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), box);
}

TEST_F(FrameUi, TitleBarCloseOfAPageActsAsTheCloseCommand)
{
    find<QToolButton>("Command4")->click();
    QMdiSubWindow* page = sub(FormName::Anlagenparameter);
    // A title-bar close must behave like the page's close command: the page is hidden, home shows
    // again, ButtonBar2 hides and polling is active.
    page->close();
    EXPECT_TRUE(page->isHidden());
    EXPECT_NE(window.registry().existing(FormName::Anlagenparameter), nullptr);   // not destroyed
    EXPECT_FALSE(sub(FormName::Statusanzeige)->isHidden());
    EXPECT_TRUE(find<QToolBar>("ButtonBar2")->isHidden());
    EXPECT_TRUE(ctx.state.sw.PollingActive);
    EXPECT_EQ(model.view(), MainView::Home);
}

TEST_F(FrameUi, ClosingTheMainWindowTakesTheExitPath)
{
    // A plain window close takes the exit path. Since portFails is false, the single port write
    // succeeds, and endProgram must be the last recorded call.
    window.close();
    ASSERT_EQ(services.portWrites.size(), 1);
    EXPECT_EQ(services.portWrites[0], QByteArray("+++ATH\r"));
    EXPECT_EQ(services.calls.last(), "endProgram");
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(FrameUi, DoubleClickOnParameterFieldDiscards)
{
    auto* field = find<PaintedField>("Text_Option1");
    ASSERT_NE(field, nullptr);
    // The double-click is sent straight to the field with sendEvent, so it is handled at once
    // without showing the window. The point (5, 5) lies inside the field.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &dbl);
    // Discarding calls the service that restores the parameters and sets ReadParamsRequest in the
    // shared state.
    EXPECT_TRUE(services.calls.contains("Parameter_wiederherstellen"));
    EXPECT_TRUE(ctx.state.req.ReadParamsRequest);
}

TEST_F(FrameUi, HelpAndAboutOpenOverTheViewAndHideThemselves)
{
    find<QAction>("Menü_Hilfe")->trigger();
    QWidget* help = window.registry().existing(FormName::Hilfe);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(sub(FormName::Hilfe)->isHidden());
    // Help opens over the home view: Statusanzeige stays visible, whereas opening a page hides it.
    EXPECT_FALSE(sub(FormName::Statusanzeige)->isHidden());
    help->findChild<QToolButton*>("Command_Schließen")->click();
    EXPECT_TRUE(sub(FormName::Hilfe)->isHidden());
    find<QAction>("Menü_Info")->trigger();
    EXPECT_FALSE(sub(FormName::Programminfo)->isHidden());
    // The info window is closed from its title bar, and the view stays Home the whole time.
    sub(FormName::Programminfo)->close();
    EXPECT_TRUE(sub(FormName::Programminfo)->isHidden());
    EXPECT_EQ(model.view(), MainView::Home);
}

TEST_F(FrameUi, ArrangeWindowsPlacesRegisteredWindowsInTwips)
{
    // Registered at 321x123 to cover a form that has no size in the layout table.
    window.registry().registerForm(FormName::Seriennummer, [] { return testForm(321, 123); });
    window.move(0, 0);
    window.ArrangeWindows();
    const int dpi = window.logicalDpiX();
    // Expected values are converted with the window's logical DPI. At 96 dpi, 100 twips is 100 *
    // 96 / 1440, about 6.7 px, before twipsToPx turns it into a whole number.
    const int off = twipsToPx(100, dpi);
    QMdiSubWindow* status = sub(FormName::Statusanzeige);
    EXPECT_EQ(status->pos(), QPoint(off, off));
    EXPECT_EQ(status->size(), QSize(twipsToPx(9705, dpi), twipsToPx(5250, dpi)));
    QMdiSubWindow* stator = sub(FormName::Statorwiderstand);
    EXPECT_EQ(stator->size(), QSize(twipsToPx(5910, dpi), twipsToPx(5325, dpi)));
    // no size in the table: it keeps its own
    QMdiSubWindow* serial = sub(FormName::Seriennummer);
    const QSize own = serial->size();
    // Arranging a second time must keep the size the form already had.
    window.ArrangeWindows();
    EXPECT_EQ(serial->size(), own);
    EXPECT_EQ(serial->pos(), QPoint(off, off));
    // a page moved or resized by the user jumps back
    QMdiSubWindow* page = sub(FormName::Anlagenparameter);
    // Moves and resizes the page as a user drag would, then checks that arranging restores the
    // table's position and size.
    page->setGeometry(300, 200, 50, 40);
    window.ArrangeWindows();
    EXPECT_EQ(page->pos(), QPoint(off, off));
    EXPECT_EQ(page->size(), QSize(twipsToPx(9540, dpi), twipsToPx(6015, dpi)));
    // unregistered windows are skipped without a message
    EXPECT_EQ(window.registry().existing(FormName::Wirkungsgradbestimmung), nullptr);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}
