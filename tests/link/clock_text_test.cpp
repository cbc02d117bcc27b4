#include "link/clock_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// What the locale itself makes of the clock: short date, four blanks, long time without zone.
QString localeClock(const QLocale& loc, const QDateTime& now)
{
    QString format = loc.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return loc.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("    ")
           + loc.toString(now.time(), format.trimmed());
}

// Through a day in steps of 37 s (every hour, minute and second value comes up), against the
// locale's own text.
void expectWholeDay(const QLocale& loc, const char* name)
{
    ClockText clock(loc);
    const QDate day(2026, 3, 2);
    int wrong = 0;
    for (int s = 0; s < 24 * 3600 && wrong < 5; s += 37) {
        const QDateTime now(day, QTime(0, 0).addSecs(s));
        const QString expected = localeClock(loc, now);
        const QString got = clock.text(now);
        if (got != expected) {
            ++wrong;
            ADD_FAILURE() << name << " " << clock.timeFormat().toStdString() << ": "
                          << got.toStdString() << " != " << expected.toStdString();
        }
    }
}

TEST(ClockText, ThroughTheDayAsTheLocaleWritesIt)
{
    // 24-hour, 12-hour with AM/PM before and after, dots, and digits other than 0-9.
    for (const char* name : {"C", "de_DE", "en_US", "en_GB", "ko_KR", "zh_CN", "ar_EG", "fa_IR",
                             "hi_IN", "fr_CA", "bg_BG"})
        expectWholeDay(QLocale(QString::fromLatin1(name)), name);
}

TEST(ClockText, TheDateMovesOnAtMidnight)
{
    const QLocale loc(QStringLiteral("de_DE"));
    ClockText clock(loc);
    const QDateTime before(QDate(2026, 12, 31), QTime(23, 59, 59));
    const QDateTime after(QDate(2027, 1, 1), QTime(0, 0, 0));
    EXPECT_EQ(clock.text(before), localeClock(loc, before));
    EXPECT_EQ(clock.text(after), localeClock(loc, after));
    EXPECT_TRUE(clock.text(after).startsWith(loc.toString(QDate(2027, 1, 1), QLocale::ShortFormat)
                                             + QStringLiteral("    ")));
}

TEST(ClockText, TheTimeZoneFieldIsLeftOut)
{
    for (const char* name : {"de_DE", "en_US", "C"}) {
        const ClockText clock{QLocale(QString::fromLatin1(name))};
        EXPECT_FALSE(clock.timeFormat().contains(QLatin1Char('t'))) << name;
        EXPECT_EQ(clock.timeFormat(), clock.timeFormat().trimmed()) << name;
    }
}

}  // namespace
