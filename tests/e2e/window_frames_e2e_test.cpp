// Every registered child window of the real program, built offscreen and laid out: its size
// against the twips its description gives (the whole window where the layout sizes it, the
// inside where it keeps its designed size), its title bar and border against its control
// box and border style, and its contents inside its client area.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>

#include "common/twips.h"
#include "program_fixture.h"

namespace {

enum class Box { NoTitle, Caption, CaptionAndClose };
constexpr bool Fixed = true;
constexpr bool Sizable = false;

// A window the layout sizes has that size as a whole, title bar and border included; a window
// the layout leaves has the inside it was designed with.
enum class Measured { Window, Inside };
constexpr Measured Whole = Measured::Window;
constexpr Measured Inside = Measured::Inside;

struct Expected {
    const char16_t* form;
    int widthTwips;
    int heightTwips;
    Box box;
    bool fixed;
    Measured measured = Whole;
};

const Expected Windows[] = {
    {u"Form_Statusanzeige", 9705, 5250, Box::Caption, Fixed},
    {u"Form_V25_Status", 9540, 7005, Box::Caption, Fixed},
    {u"Form_Schacht", 1365, 7485, Box::Caption, Sizable},
    {u"Form_Hilfe", 9420, 6630, Box::Caption, Fixed, Inside},
    {u"Form_Programminfo", 7230, 3840, Box::Caption, Fixed, Inside},
    {u"Form_Paßwort", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Seriennummer", 9450, 2280, Box::Caption, Fixed, Inside},
    {u"Form_Schnittstelle", 9540, 1725, Box::CaptionAndClose, Sizable},
    {u"Form_Modemeinstellungen", 9540, 3030, Box::CaptionAndClose, Sizable},
    {u"Form_Terminalfenster_minimiert", 9540, 7005, Box::CaptionAndClose, Sizable},
    {u"Form_Terminal_Emulation", 10050, 7590, Box::CaptionAndClose, Sizable},
    {u"Form_Parameterübersicht", 11760, 6630, Box::Caption, Sizable, Inside},
    {u"Form_Anlagenparameter", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Streckeneichung", 9540, 4335, Box::Caption, Fixed},
    {u"Form_Geräteparameter", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Fahrparameter", 9540, 6015, Box::CaptionAndClose, Sizable},
    {u"Form_Störstop", 9540, 6015, Box::Caption, Fixed},
    {u"Form_AnlageText", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Beschl_Kurve", 7005, 7005, Box::NoTitle, Fixed},
    {u"Form_Verz_Kurve", 7005, 7005, Box::NoTitle, Fixed},
    {u"Form_Motorparameter", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Statorwiderstand", 5910, 5325, Box::NoTitle, Fixed},
    {u"Form_Drehzahlregler", 9540, 6015, Box::Caption, Fixed},
    {u"Form_KSM_Sonstiges", 9540, 6015, Box::Caption, Fixed},
    {u"Form_KSM_Stromregler", 9540, 6015, Box::Caption, Fixed},
    {u"Form_Wirkungsgradbestimmung", 9540, 5730, Box::Caption, Sizable},
    {u"Form_Fahrtaufzeichnung_Grafik", 11685, 7620, Box::Caption, Fixed},
    {u"Form_Fahrtaufzeichnung_Daten", 11700, 7815, Box::Caption, Fixed},
    {u"Form_Fahrtaufzeichnung_Auswertung", 10170, 7710, Box::Caption, Sizable},
    {u"Form_Fahrtaufzeichnung_Export", 9540, 6165, Box::CaptionAndClose, Sizable},
    {u"Form_Fahrtaufzeichnung_Einstellungen", 9420, 6630, Box::Caption, Fixed, Inside},
    {u"Form_Ereignislog", 9450, 6630, Box::Caption, Fixed, Inside},
    {u"Form_Drucker", 4800, 3600, Box::Caption, Sizable},
    {u"Form_Wizzard_001", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_001a", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_002", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_003", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_004", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_005", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_006", 7590, 7005, Box::Caption, Sizable},
    {u"Form_Wizzard_007", 7590, 7005, Box::Caption, Sizable},
};

const Expected* expectedFor(const QString& form)
{
    for (const Expected& e : Windows)
        if (QStringView(e.form) == form)
            return &e;
    return nullptr;
}

// Width the title bar leaves for the caption, as the style lays the bar out.
int captionRoom(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.text = sub->windowTitle();
    opt.titleBarFlags = sub->windowFlags();
    opt.subControls = QStyle::SC_All;
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    opt.rect = QRect(0, 0, sub->width(), height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub)
        .width();
}

bool insideAScrollArea(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// What of the window's contents sticks out of its client area or is cut.
QStringList clipped(QWidget* form)
{
    QStringList faults;
    for (QWidget* c : form->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(form) || insideAScrollArea(c, form))
            continue;
        const QRect r(c->mapTo(form, QPoint(0, 0)), c->size());
        const QString name = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                       : c->objectName();
        if (!form->rect().contains(r))
            faults << name + QStringLiteral(" outside");
        if (auto* box = qobject_cast<QLineEdit*>(c);
            box && box->fontMetrics().height() > box->contentsRect().height() - 2)
            faults << name + QStringLiteral(" too low for its text");
        QString text;
        auto* label = qobject_cast<QLabel*>(c);
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->icon().isNull())
            text = b->text();
        else if (label && label->textFormat() != Qt::RichText)
            text = label->text();
        text.remove(QLatin1Char('&'));
        if (text.isEmpty())
            continue;
        // A button's text needs a few pixels beside it for the button's frame.
        const int room = label ? c->contentsRect().width() - 2 * label->margin() : c->width() - 6;
        // A button whose caption wraps (property wordWrap) needs room for its lines.
        const bool wrappingButton = !label && c->property("wordWrap").toBool();
        const bool cut = label && label->wordWrap()
                             ? label->heightForWidth(c->width()) > c->height()
                         : wrappingButton
                             ? c->fontMetrics()
                                       .boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap,
                                                     text)
                                       .height()
                                   > c->height() - 4
                             : c->fontMetrics().horizontalAdvance(text) > room;
        if (cut)
            faults << QStringLiteral("%1 cuts \"%2\" (%3 x %4)")
                          .arg(name, text).arg(c->width()).arg(c->height());
    }
    return faults;
}

class WindowFrames : public ProgramE2E {};

TEST_F(WindowFrames, EveryWindowHasItsSizeFrameAndRoomForItsContents)
{
    useVirtualTime();
    Form_Hauptfenster& main = p->mainWindow;
    main.appear();
    main.ArrangeWindows();
    const int dpi = main.logicalDpiX();
    const QStringList names = program->forms().names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const Expected* e = expectedFor(name);
        ASSERT_NE(e, nullptr) << "a window without its expected size and frame";
        QMdiSubWindow* sub = program->forms().subWindow(name);
        ASSERT_NE(sub, nullptr);

        const QSize size(twipsToPx(e->widthTwips, dpi), twipsToPx(e->heightTwips, dpi));
        if (e->measured == Whole) {
            EXPECT_EQ(sub->size(), size);
        }

        const Qt::WindowFlags f = sub->windowFlags();
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowShadeButtonHint);
        EXPECT_EQ(sub->systemMenu(), nullptr);
        EXPECT_EQ(bool(f & Qt::FramelessWindowHint), e->box == Box::NoTitle);
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint) && bool(f & Qt::WindowSystemMenuHint),
                  e->box == Box::CaptionAndClose);
        EXPECT_EQ(sub->minimumSize() == sub->maximumSize(), e->fixed);

        program->forms().setShown(name, true);
        QCoreApplication::processEvents();
        if (e->measured == Inside) {
            EXPECT_EQ(sub->widget()->size(), size) << "the inside of the window";
        }
        if (e->box != Box::NoTitle) {
            const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
            EXPECT_LE(QFontMetrics(titleFont).horizontalAdvance(sub->windowTitle()),
                      captionRoom(sub))
                << "caption cut: " << sub->windowTitle().toStdString();
        }
        const QStringList faults = clipped(sub->widget());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        program->forms().setShown(name, false);
    }
}

// The layout puts every window inside the main window's area, wherever the main window stands.
TEST_F(WindowFrames, LaidOutWindowsStayInsideTheArea)
{
    useVirtualTime();
    Form_Hauptfenster& main = p->mainWindow;
    main.appear();
    QCoreApplication::processEvents();
    for (const QPoint mainAt : {QPoint(0, 0), QPoint(133, 40), QPoint(2000, 1500)}) {
        SCOPED_TRACE(mainAt.x());
        main.move(mainAt);
        main.ArrangeWindows();
        const QSize room = main.mdiArea()->viewport()->size();
        for (const QString& name : program->forms().names()) {
            QMdiSubWindow* sub = program->forms().subWindow(name);
            program->forms().setShown(name, true);
            EXPECT_GE(sub->x(), 0) << name.toStdString();
            EXPECT_GE(sub->y(), 0) << name.toStdString();
            if (sub->width() <= room.width()) {
                EXPECT_LE(sub->x() + sub->width(), room.width()) << name.toStdString();
            }
            if (sub->height() <= room.height()) {
                EXPECT_LE(sub->y() + sub->height(), room.height()) << name.toStdString();
            }
            program->forms().setShown(name, false);
        }
    }
}

// The reset leaves a tool window open and shows the status display again, now and when the
// restarted start procedure shows it once more: behind the open window, never over it.
// RESET while the terminal window has the line ends the terminal session: the window closes
// as its own close does, the status display comes back, and the start procedure identifies the
// converter once and polls again.
TEST_F(WindowFrames, ResetWithTheTerminalOpenEndsTheSessionAndStartsAgain)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    enterServiceMode();
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Terminal));
    QMdiSubWindow* terminal = program->forms().subWindow(FormName::Terminal_Emulation);
    QMdiSubWindow* status = program->forms().subWindow(FormName::Statusanzeige);
    ASSERT_TRUE(runUntil([&] { return terminal->isVisible() && !status->isVisible(); }, 2000));
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 2000));

    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Reset));
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(terminal->isVisible());
    EXPECT_FALSE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    ASSERT_TRUE(runUntil([&] {
        return p->st.sw.Online && p->st.sw.ParamsLoaded && sim.commands().count(QStringLiteral("AZ?")) >= 2;
    }, 10000)) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(sim.commands().count(QStringLiteral("AV?")), 1) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(p->st.sw.Owner, LineOwner::Polling);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

}
