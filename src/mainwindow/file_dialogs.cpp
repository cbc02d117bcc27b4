/*
 * Gives each known file dialog its default extension, title, filter or font. Any other id gets
 * default DialogSettings. qtFilterFromDialogFilter turns a pipe-separated list of description and
 * pattern pairs into Qt's filter syntax.
 */
#include "mainwindow/file_dialogs.h"

#include <QStringList>

DialogSettings designDialogSettings(DialogId id)
{
    DialogSettings s;
    switch (id) {
    case DialogId::CommonDialog_Drucker:
        s.fontName = QStringLiteral("Courier");
        break;
    case DialogId::CommonDialog_Grafik_speichern:
        s.defaultExt = QStringLiteral(".fax");
        s.title = QStringLiteral("Speichern unter ...");
        s.filter = QStringLiteral("*.fa4");
        break;
    case DialogId::CommonDialog_Datei_speichern:
        s.defaultExt = QStringLiteral(".apx");
        s.title = QStringLiteral("Speichern unter");
        s.filter = QStringLiteral("*.apx");
        break;
    case DialogId::CommonDialog_Datei_öffnen:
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
    // Example: "Parameter|*.apx|All|*.*" becomes "Parameter (*.apx);;All (*.*)". Text without a
    // pipe is returned trimmed. A trailing unpaired part is ignored, and any pair with an empty
    // pattern is skipped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter.trimmed();
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty())
            continue;
        out << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
