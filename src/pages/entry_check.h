#pragma once
// The text check of a value pair: whether a typed text is a good entry and which scroll value it
// gives. The message that answers a bad entry is chosen per page.
#include <QLocale>
#include <QString>
#include <optional>

#include "pages/scale_kind.h"

// The scroll value V for a typed text, or nothing for a bad entry. Good when the text is a
// number in the regional format, the number at its start (read with ".") lies within Min..Max
// in shown units, and the typed number converted to scroll units (a half to the even
// neighbour) lies within Min..Max too.
std::optional<int> checkEntry(const QString& text, ScaleKind kind, int min, int max,
                              const QLocale& locale = QLocale());

// The same test for a number in plain units: the whole number a text gives within min..max.
std::optional<std::int64_t> checkWholeNumberEntry(const QString& text, std::int64_t min,
                                                  std::int64_t max,
                                                  const QLocale& locale = QLocale());

// The bad-entry message: most pages write a blank before the "!", a few do not; the
// commissioning wizard's encoder page names the field first.
enum class RangeMessage : std::uint8_t { Standard, NoBlank, EncoderPulses };
QString rangeMessageText(RangeMessage variant);
QString rangeMessageTitle();
