#pragma once
// The fixed fonts of the event-log window and its print: the record texts are laid out in
// columns.
#include <QFont>

// "Courier New" (a metric-compatible free font where it is missing) at `pointSize`.
QFont eventLogListFont(qreal pointSize, bool bold = false);
