#pragma once
// The status display's clock: today's date in the locale's short date format, four blanks, and
// the time of day in its long time format without the time-zone field. The clock is written once
// a second, so its text is built cheaply: the date part is kept for the day, and the time format
// is taken apart once into its fields, whose texts for every hour, minute and second come from
// the locale itself. A format with a field not taken apart here is left to the locale as a whole.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

class ClockText {
public:
    explicit ClockText(const QLocale& locale = QLocale::system());

    QString text(const QDateTime& now);

    // The long time format less its time-zone field.
    const QString& timeFormat() const { return timeFormat_; }

private:
    // One piece of the time text: a literal, or a field whose text is looked up by its value.
    struct Piece {
        enum Kind { Literal, Hour, Minute, Second, AmPm } kind = Literal;
        QString literal;
        QStringList texts;   // by hour (0..23), minute or second (0..59)
    };
    bool split();
    QString timeText(const QTime& t) const;

    QLocale locale_;
    QString timeFormat_;
    bool split_ = false;   // the format is taken apart into pieces_
    std::vector<Piece> pieces_;
    QDate date_;
    QString datePart_;   // the date, then the four blanks
};
