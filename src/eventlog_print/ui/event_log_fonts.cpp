/*
 * Builds a fixed-pitch Courier New font with a typewriter fallback hint.
 */
#include "eventlog_print/ui/event_log_fonts.h"

QFont eventLogListFont(qreal pointSize, bool bold)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}
