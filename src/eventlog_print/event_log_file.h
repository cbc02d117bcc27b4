#pragma once
// Event-log text files: the proposed name, the bytes written (Windows-1252, CR LF) and read
// (UTF-8 when valid, otherwise Windows-1252), and the path as the status line shows it.
#include <QByteArray>
#include <QDateTime>
#include <QString>

// The save dialog's filter.
inline const QString EventLogFileFilter = QStringLiteral("(*.txt) |*.txt|");

// "Errorlog-" + serial number (only 0-9, A-Z, a-z, "_", "-") + "-" + yyyy-MM-dd-hh-mm-ss; no
// extension.
QString eventLogFileProposal(const QString& serialNumberRead, const QDateTime& now);

// The text with every line ended by CR LF, in Windows-1252.
QByteArray eventLogFileBytes(const QString& text);
// A file's bytes as text: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
QString eventLogFileText(const QByteArray& bytes);

// A path longer than 42 characters: its first 11, "..." and its last 42; otherwise whole.
QString eventLogPathForLabel(const QString& path);
