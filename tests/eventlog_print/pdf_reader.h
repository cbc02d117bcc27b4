#pragma once
// Reads a PDF with the poppler tools: its page count and sizes, the text of a page, its fonts.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdf {

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pages(const QString& file)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height in points of every page.
inline QList<QSizeF> pageSizes(const QString& file)
{
    const int n = pages(file);
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                        QStringLiteral("-l"), QString::number(n), file});
    QList<QSizeF> sizes;
    const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The text of one page, runs of blanks made one.
inline QString pageText(const QString& file, int page)
{
    QString t = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                 QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    return t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

inline QString fonts(const QString& file) { return run(QStringLiteral("pdffonts"), {file}); }

}  // namespace pdf
