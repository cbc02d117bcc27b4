/*
 * Builds the status display's clock text for one locale. The constructor takes the long time
 * format and strips the time-zone field. It then calls split once, which turns the format into
 * literal pieces and per-value text tables. text joins the cached date part with timeText, which
 * looks each field up by the hour, minute or second. When split fails, the whole format is handed
 * to QLocale::toString on every call.
 */
#include "link/clock_text.h"

#include <QRegularExpression>
#include <QTime>

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
}

ClockText::ClockText(const QLocale& locale) : locale_(locale)
{
    // Removes any run of t with the blanks around it; for example "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    timeFormat_ = locale_.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    split_ = split();
}

// Takes the format apart as the locale reads it: quoted text is literal ('' a quote), a run of
// one field letter is one field (at most two letters long), other characters stand for
// themselves. False for a format with a letter other than the hour, minute, second and AM/PM.
bool ClockText::split()
{
    const QString& f = timeFormat_;
    bool amPm = false;
    // A first pass only finds whether an AM/PM field stands outside quotes. The hour texts depend
    // on that, and the hour can come before the AM/PM field.
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == QLatin1Char('\'')) {
            // skip the quoted text
            for (++i; i < f.size(); ++i) {
                if (f[i] == QLatin1Char('\'')) {
                    if (i + 1 < f.size() && f[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            }
        } else if (f[i] == QLatin1Char('a') || f[i] == QLatin1Char('A')) {
            amPm = true;
        }
    }

    // Neighbouring literal text is merged into one piece, so timeText appends fewer strings.
    auto literal = [this](const QString& s) {
        if (!pieces_.empty() && pieces_.back().kind == Piece::Literal)
            pieces_.back().literal += s;
        else
            pieces_.push_back({Piece::Literal, s, {}});
    };
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == QLatin1Char('\'') && i + 1 < f.size() && f[i + 1] == QLatin1Char('\'')) {
            literal(QStringLiteral("'"));   // two quotes outside quoted text are one quote
            i += 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            QString text;
            for (++i; i < f.size(); ++i) {
                if (f[i] == QLatin1Char('\'')) {
                    if (i + 1 < f.size() && f[i + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    text += f[i];
                }
            }
            literal(text);
            continue;
        }
        if (!isAsciiLetter(c)) {
            literal(QString(c));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        Piece piece;
        // A run longer than two takes two letters, and the rest of the run starts the next field;
        // for example, "hhh" gives an hh field and then an h field.
        qsizetype used = std::min<qsizetype>(run, 2);
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            piece.kind = Piece::Hour;
            const QString field = f.mid(i, used);
            for (int h = 0; h < 24; ++h) {
                if (c == QLatin1Char('h') && amPm) {
                    // The hour as the locale gives it beside an AM/PM field.
                    const QString both = locale_.toString(QTime(h, 0), field + QStringLiteral("'|'ap"));
                    piece.texts << both.left(both.lastIndexOf(QLatin1Char('|')));
                } else {
                    piece.texts << locale_.toString(QTime(h, 0), field);
                }
            }
        } else if (c == QLatin1Char('m') || c == QLatin1Char('s')) {
            piece.kind = c == QLatin1Char('m') ? Piece::Minute : Piece::Second;
            const QString field = f.mid(i, used);
            for (int v = 0; v < 60; ++v)
                piece.texts << locale_.toString(c == QLatin1Char('m') ? QTime(0, v) : QTime(0, 0, v),
                                                field);
        } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            piece.kind = Piece::AmPm;
            // The AM/PM field takes a following p of either case, as in ap or AP. Its texts are
            // indexed by hour, so entries 0..11 hold the AM text and 12..23 the PM text.
            used = i + 1 < f.size() && f[i + 1].toLower() == QLatin1Char('p') ? 2 : 1;
            const QString field = f.mid(i, used);
            for (int h = 0; h < 24; ++h)
                piece.texts << locale_.toString(QTime(h, 0), field);
        } else {
            // Any other letter, for example z for milliseconds, makes the split fail, and the
            // format is then left whole to the locale.
            pieces_.clear();
            return false;
        }
        pieces_.push_back(piece);
        i += used;
    }
    return true;
}

QString ClockText::timeText(const QTime& t) const
{
    if (!split_)
        return locale_.toString(t, timeFormat_);
    QString s;
    s.reserve(16);
    for (const Piece& p : pieces_) {
        switch (p.kind) {
        case Piece::Literal: s += p.literal; break;
        case Piece::Hour:
        // The hour and AM/PM tables have 24 entries each, indexed by the hour; the minute and
        // second tables have 60.
        case Piece::AmPm: s += p.texts[t.hour()]; break;
        case Piece::Minute: s += p.texts[t.minute()]; break;
        case Piece::Second: s += p.texts[t.second()]; break;
        }
    }
    return s;
}

QString ClockText::text(const QDateTime& now)
{
    const QDate today = now.date();
    // The date part is rebuilt only on the first call, while it is still empty, or when the day
    // changes.
    if (today != date_ || datePart_.isEmpty()) {
        date_ = today;
        datePart_ = locale_.toString(today, QLocale::ShortFormat) + QStringLiteral("    ");
    }
    return datePart_ + timeText(now.time());
}
