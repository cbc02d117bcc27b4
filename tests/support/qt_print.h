/*
 * GoogleTest PrintTo overloads: quoted QString text, and QByteArray size with at most its first 64
 * bytes.
 */
#pragma once
// Readable GoogleTest output for Qt strings.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << "bytes(" << b.size() << ") \"" << b.left(64).toStdString() << '"';
}
