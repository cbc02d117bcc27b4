// The event-log view in the real main window: its title-bar close runs the view's close.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

#include "event_log_fixture.h"
#include "mainwindow/ui/form_hauptfenster.h"

namespace {
// Puts the real main window on top of the event-log fixture. Base members are built first, then
// forms and then window, so every object the window takes already exists when it is constructed.
struct EventLogFrame : EventLogViewCommands {
    FormRegistry forms;
    Form_Hauptfenster window{ctx, model, commands, logic, forms};

    void SetUp() override
    {
        // Both views get placeholder labels before the base SetUp marks the home view shown, so
        // that step finds a registered form to show.
        for (const QString& name : {FormName::Statusanzeige, FormName::Ereignislog})
            forms.registerForm(name, [] { return new QLabel(QStringLiteral("test")); });
        EventLogViewCommands::SetUp();
    }
    QMdiSubWindow* sub(const QString& name) { return forms.subWindow(name); }
    template <typename T> T* find(const char* name) { return window.findChild<T*>(QString::fromUtf8(name)); }
};
}

TEST_F(EventLogFrame, TitleBarCloseOfEventLogReturnsHome)
{
    ctx.state.sw.Online = true;
    find<QToolButton>("Command3")->click();
    ASSERT_FALSE(find<QToolBar>("ButtonBar4")->isHidden());
    // The sub-window is closed from its title bar, not through the view's close command, and must
    // still return home, hide ButtonBar4 and enable Command3 again.
    sub(FormName::Ereignislog)->close();
    EXPECT_TRUE(find<QToolBar>("ButtonBar4")->isHidden());
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(find<QToolButton>("Command3")->isEnabled());
}

TEST_F(EventLogFrame, TitleBarCloseOfEventLogWorksAfterItsBarIsGone)
{
    ctx.state.sw.Online = true;
    find<QToolButton>("Command3")->click();
    find<QToolButton>("Command_Reset")->click();
    // With ButtonBar4 hidden the view stays open without its bar, so the title-bar close must not
    // depend on the bar.
    model.setVisible(Ctl::ButtonBar4, false);   // the restart's timed step
    ASSERT_FALSE(sub(FormName::Ereignislog)->isHidden());
    sub(FormName::Ereignislog)->close();
    EXPECT_TRUE(sub(FormName::Ereignislog)->isHidden());
    EXPECT_FALSE(sub(FormName::Statusanzeige)->isHidden());
    EXPECT_TRUE(find<QToolButton>("Command3")->isEnabled());
}

// The reload button's picture is drawn in colour while the button works, so it does not read as
// a greyed, disabled one.
TEST_F(EventLogFrame, TheReloadPictureIsInColourWhileItWorks)
{
    auto* reload = find<QToolButton>("Command_NeuanfordernRest");
    ASSERT_NE(reload, nullptr);
    ASSERT_FALSE(reload->icon().isNull());
    EXPECT_TRUE(reload->isEnabled());
    const QImage picture =
        reload->icon().pixmap(reload->iconSize(), QIcon::Normal).toImage();
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Alpha above 128 skips mostly transparent pixels. Grey has zero saturation, so only
            // pixels with clear colour are counted.
            if (c.alpha() > 128 && c.hsvSaturation() > 100)
                ++coloured;
        }
    // More than a twentieth of all pixels must be coloured. For a 16x16 picture that is 256 / 20 =
    // 12, so at least 13 pixels.
    EXPECT_GT(coloured, picture.width() * picture.height() / 20);
}
