// The program's boxes on screen: one raised from a timer stands beside the windows without
// holding anything, and comes back only once it has been clicked away. Every box is wide enough
// for its whole title in a window frame, stands centred over the window it belongs to (the start
// window while the main window is hidden), and keeps no room for an icon it does not show.
#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

#include "common/app_context.h"
#include "common/ui/message_box_reporter.h"
#include "support/modal_watch.h"

namespace {

QList<QMessageBox*> noticesShown()
{
    QList<QMessageBox*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
            l << m;
    return l;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(MessageBoxReporterTest, ABoxFromATimerStandsBesideTheWindowsOnceUntilClickedAway)
{
    MessageBoxReporter reporter;
    AppContext ctx(reporter);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    int raised = 0;
    IntervalTimer t(ctx.scheduler, QStringLiteral("t"), 100, [&] {
        ++raised;
        reporter.show(QStringLiteral("TimeOut: Parametersatz anfordern! "), QStringLiteral("COM1"));
    });
    t.setEnabled(true);
    ctx.scheduler.advance(300);   // three times while the box stays
    ASSERT_EQ(raised, 3);

    QList<QMessageBox*> shown = noticesShown();
    ASSERT_EQ(shown.size(), 1);
    QMessageBox* box = shown[0];
    EXPECT_EQ(box->windowTitle(), QStringLiteral("COM1"));
    EXPECT_EQ(box->text(), QStringLiteral("TimeOut: Parametersatz anfordern! "));
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    box->button(QMessageBox::Ok)->click();
    flushDeletes();
    EXPECT_TRUE(noticesShown().isEmpty());
    EXPECT_TRUE(reporter.onScreen().isEmpty());

    ctx.scheduler.advance(100);   // raised again: shown again
    shown = noticesShown();
    ASSERT_EQ(shown.size(), 1);
    t.setEnabled(false);
    shown[0]->button(QMessageBox::Ok)->click();
    flushDeletes();
}

// A box from a timer that the program takes back leaves the screen at once and is deleted; its
// kind raised again before that opens a new box, which the old one's deletion leaves standing.
TEST(MessageBoxReporterTest, ABoxTakenBackClosesAndItsKindOpensAgain)
{
    MessageBoxReporter reporter;
    AppContext ctx(reporter);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const QString text = QStringLiteral("V25-Zustand anfordern\r\n8020\r\nSchnittstelle nicht vorhanden");
    const QString title = QStringLiteral("COM1");
    IntervalTimer t(ctx.scheduler, QStringLiteral("t"), 100, [&] {
        t.setEnabled(false);
        reporter.show(text, title);
    });
    const auto raise = [&] {
        t.setEnabled(true);
        ctx.scheduler.advance(100);
    };
    raise();
    QList<QMessageBox*> shown = noticesShown();
    ASSERT_EQ(shown.size(), 1);
    const QPointer<QMessageBox> first = shown[0];

    EXPECT_TRUE(reporter.withdraw(text, title));
    EXPECT_TRUE(noticesShown().isEmpty());
    EXPECT_TRUE(reporter.onScreen().isEmpty());
    EXPECT_FALSE(reporter.withdraw(text, title));

    raise();
    shown = noticesShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_NE(shown[0], first.data());
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(reporter.onScreen().size(), 1);
    ASSERT_EQ(noticesShown().size(), 1);

    // Clicked away, it is gone for the reporter too: nothing is left to take back.
    noticesShown()[0]->button(QMessageBox::Ok)->click();
    flushDeletes();
    EXPECT_TRUE(reporter.onScreen().isEmpty());
    EXPECT_FALSE(reporter.withdraw(text, title));
}

// What a box showed: its frame and the place of its text.
struct BoxSeen {
    QString title;
    QRect geometry;
    int textLeft = -1;
    int margin = -1;
};

// Raises a box that waits for its answer and looks at it once it is open.
BoxSeen askAndLook(MessageBoxReporter& reporter, const QString& title, MsgIcon icon,
                   const QString& text = QStringLiteral("Parametersatz senden\r\n8012\r\nx"))
{
    BoxSeen seen;
    whenModalOpen<QMessageBox>([&seen](QMessageBox* box) {
        seen.title = box->windowTitle();
        seen.geometry = box->frameGeometry();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.textLeft = label->geometry().left();
        seen.margin = box->layout()->contentsMargins().left();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(reporter.show(text, title, MsgButtons::YesNo, icon), MsgResult::No);
    return seen;
}

// A frame needs the title in the bold title font and about a bar's height for each of its icon
// and three buttons; neither font is smaller than the program's own.
int leastWidthFor(const QString& title)
{
    int least = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font()}) {
        font.setBold(true);
        const QFontMetrics fm(font);
        least = qMax(least, fm.horizontalAdvance(title) + 4 * fm.height());
    }
    return least;
}

TEST(MessageBoxReporterTest, ABoxIsAsWideAsItsTitleNeedsInAFrame)
{
    QWidget main;
    main.setGeometry(40, 40, 800, 600);
    main.show();
    MessageBoxReporter reporter(&main);
    const char* titles[] = {"COM1", "Modul Start", "Modul Parameter aktualisieren",
                            "Data transfer:", "Inbetriebnahme Assistent"};
    for (const char* t : titles) {
        const QString title = QString::fromUtf8(t);
        const BoxSeen seen = askAndLook(reporter, title, MsgIcon::None, QStringLiteral("OK"));
        EXPECT_EQ(seen.title, title);
        EXPECT_GE(seen.geometry.width(), boxWidthForTitle(title)) << t;
        EXPECT_GE(boxWidthForTitle(title), leastWidthFor(title)) << t;
    }
    // A longer title makes a wider box than the short text alone would.
    EXPECT_GT(askAndLook(reporter, QStringLiteral("Modul Parameter aktualisieren"), MsgIcon::None,
                         QStringLiteral("OK")).geometry.width(),
              askAndLook(reporter, QStringLiteral("COM1"), MsgIcon::None, QStringLiteral("OK"))
                  .geometry.width());
}

TEST(MessageBoxReporterTest, ABoxStandsCentredOverTheWindowItBelongsTo)
{
    QWidget main, start;
    main.setGeometry(60, 50, 700, 500);   // on the 800 x 600 test screen
    start.setGeometry(20, 30, 400, 300);
    MessageBoxReporter reporter(&main);
    reporter.setStartWindow(&start);
    struct Case {
        const char* name;
        bool mainShown, startShown;
        QWidget* over;
    };
    const Case cases[] = {
        {"at start, over the start window", false, true, &start},
        {"both shown, over the main window", true, true, &main},
        {"later, over the main window", true, false, &main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.setVisible(c.mainShown);
        start.setVisible(c.startShown);
        EXPECT_EQ(reporter.anchorWindow(), c.over);
        const BoxSeen seen = askAndLook(reporter, QStringLiteral("Modul Start"), MsgIcon::None);
        const QPoint off = seen.geometry.center() - c.over->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    }
    // A window reaching past the screen's edge: the box stays whole on the screen.
    main.setGeometry(500, 400, 700, 500);
    const BoxSeen seen = askAndLook(reporter, QStringLiteral("Modul Parameter aktualisieren"),
                                    MsgIcon::None);
    EXPECT_TRUE(main.screen()->availableGeometry().contains(seen.geometry))
        << seen.geometry.x() << "," << seen.geometry.y();
}

TEST(MessageBoxReporterTest, ABoxWithoutAnIconStartsItsTextAtTheMargin)
{
    QWidget main;
    main.setGeometry(40, 40, 800, 600);
    main.show();
    MessageBoxReporter reporter(&main);
    const BoxSeen plain = askAndLook(reporter, QStringLiteral("COM1"), MsgIcon::None);
    EXPECT_EQ(plain.textLeft, plain.margin);
    const BoxSeen withIcon = askAndLook(reporter, QStringLiteral("COM1"), MsgIcon::Warning);
    EXPECT_GT(withIcon.textLeft, withIcon.margin + 16);
}

// A box raised from a timer does not wait, and is placed and sized as one that waits.
TEST(MessageBoxReporterTest, ABoxFromATimerIsPlacedAndSizedAsTheOthers)
{
    QWidget main;
    main.setGeometry(60, 50, 700, 500);   // on the 800 x 600 test screen
    main.show();
    MessageBoxReporter reporter(&main);
    AppContext ctx(reporter);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const QString title = QStringLiteral("Modul Parameter aktualisieren");
    IntervalTimer t(ctx.scheduler, QStringLiteral("t"), 100, [&] { reporter.show(QStringLiteral("x"), title); });
    t.setEnabled(true);
    ctx.scheduler.advance(100);
    t.setEnabled(false);
    const QList<QMessageBox*> shown = noticesShown();
    ASSERT_EQ(shown.size(), 1);
    QMessageBox* box = shown[0];
    EXPECT_GE(box->width(), boxWidthForTitle(title));
    EXPECT_LE((box->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    box->button(QMessageBox::Ok)->click();
    flushDeletes();
}

}
