/*
 * Supplies each dialog's design settings and turns description|pattern filter strings into Qt
 * filters. When a file is saved, filterExtension reads the first pattern of the filter in force.
 * withSaveExtension then appends that extension, or else the dialog's default extension, to a name
 * typed without one.
 */
#include "common/file_dialogs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

DialogSettings designDialogSettings(DialogId id)
{
    // Dialogs without a case, CommonDialog1 and CommonDialog2, keep the defaults: kind Other,
    // empty strings, flags 0.
    DialogSettings s;
    switch (id) {
    case DialogId::CommonDialog_Drucker:
        s.fontName = QStringLiteral("Courier");
        break;
    case DialogId::CommonDialog_Grafik_speichern:
        s.kind = FileKind::TripRecord;
        s.defaultExt = QStringLiteral(".fax");
        s.title = QStringLiteral("Speichern unter ...");
        s.filter = QStringLiteral("*.fa4");
        break;
    case DialogId::CommonDialog_Grafik_lesen:
        s.kind = FileKind::TripRecord;
        break;
    case DialogId::CommonDialog_Datei_speichern:
        s.kind = FileKind::ParameterSet;
        s.defaultExt = QStringLiteral(".apx");
        s.title = QStringLiteral("Speichern unter");
        s.filter = QStringLiteral("*.apx");
        break;
    case DialogId::CommonDialog_Datei_öffnen:
        s.kind = FileKind::ParameterSet;
        s.defaultExt = QStringLiteral(".apx");
        s.title = QStringLiteral("Datei öffnen");
        s.filter = QStringLiteral("*.apx");
        break;
    default:
        break;
    }
    return s;
}

QString qtFilterFromDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A text without '|' splits into one part and is used, trimmed, as a Qt filter as it stands.
    if (parts.size() < 2)
        return filter.trimmed();
    QStringList out;
    // Steps over pairs; a trailing odd part is ignored, so "Text |*.txt|" splits into "Text ",
    // "*.txt", "" and yields one pair.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A pair with an empty pattern adds no filter.
        if (pattern.isEmpty())
            continue;
        const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
        // "(*.ap4) |*.ap4|" already shows "(*.ap4)" in its description and stays as it is; "Text
        // |*.txt|" becomes "Text (*.txt)".
        out << (description.contains(bracketed) ? description
                                                : description + QLatin1Char(' ') + bracketed);
    }
    return out.join(QStringLiteral(";;"));
}

QString filterExtension(const QString& qtFilter)
{
    // The patterns stand in the last brackets: "Description (*.ap4 *.bak)".
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = patterns.match(qtFilter);
    // Without brackets the whole text is split; patterns are separated by whitespace or
    // semicolons, and value(0) is empty when there is none.
    const QString first = (m.hasMatch() ? m.captured(1) : qtFilter)
                              .split(QRegularExpression(QStringLiteral("[\\s;]+")),
                                     Qt::SkipEmptyParts)
                              .value(0);
    // Only "*.ext" made of letters, digits and underscore counts as an extension, so "*" and "*.*"
    // give an empty result.
    static const QRegularExpression plainExtension(QStringLiteral("^\\*(\\.[A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch e = plainExtension.match(first);
    return e.hasMatch() ? e.captured(1) : QString();
}

QString withSaveExtension(const QString& path, const QString& qtFilterInForce,
                          const QString& defaultExt)
{
    // An empty name and a name that already has a suffix are returned unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString ext = filterExtension(qtFilterInForce);
    if (ext.isEmpty() && !defaultExt.isEmpty())
        ext = defaultExt.startsWith(QLatin1Char('.')) ? defaultExt : QLatin1Char('.') + defaultExt;
    if (ext.isEmpty())
        return path;
    // "name." typed with a dot alone takes the extension without doubling the dot.
    return path.endsWith(QLatin1Char('.')) ? path.chopped(1) + ext : path + ext;
}
