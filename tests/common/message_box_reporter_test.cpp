// The program's boxes on screen: one raised from a timer stands beside the windows without
// holding anything, and comes back only once it has been clicked away.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "common/ui/message_box_reporter.h"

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

}
