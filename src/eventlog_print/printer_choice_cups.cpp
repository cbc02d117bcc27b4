#include "eventlog_print/printer_choice_cups.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QFile>

#include "common/reporting.h"

namespace {
AppError cupsFailure(const QString& context)
{
    const char* what = cupsLastErrorString();
    QString text = context;
    if (what && *what)
        text += QStringLiteral(": ") + QString::fromLocal8Bit(what);
    return AppError(int(cupsLastError()), text);
}

QString destName(const cups_dest_t& d)
{
    QString name = QString::fromLocal8Bit(d.name);
    if (d.instance)
        name += QLatin1Char('/') + QString::fromLocal8Bit(d.instance);
    return name;
}

// The destinations, freed when it goes.
struct DestList {
    DestList() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~DestList() { cupsFreeDests(count, dests); }
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    // An empty list with an error means the print system did not answer.
    bool failed() const { return count == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING; }
    cups_dest_t* dests = nullptr;
    int count = 0;
};

// The environment variable that names the default for this process, as libcups reads them.
QString environmentDefault(QString* variable)
{
    for (const char* var : {"LPDEST", "PRINTER"}) {
        const QByteArray value = qgetenv(var);
        if (value.isEmpty() || (qstrcmp(var, "PRINTER") == 0 && value == "lp"))
            continue;
        *variable = QString::fromLatin1(var);
        return QString::fromLocal8Bit(value);
    }
    return {};
}
}

QStringList CupsPrinters::printers()
{
    DestList list;
    if (list.failed())
        throw cupsFailure(QStringLiteral("CUPS antwortet nicht"));
    QStringList names;
    for (int i = 0; i < list.count; ++i)
        names.append(destName(list.dests[i]));
    return names;
}

void CupsPrinters::setUserDefault(const QString& printer)
{
    DestList list;
    if (list.failed())
        throw cupsFailure(QStringLiteral("CUPS antwortet nicht"));
    const QByteArray name = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* chosen = cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(),
                                      list.count, list.dests);
    if (!chosen)
        throw AppError(int(IPP_STATUS_ERROR_NOT_FOUND),
                       QStringLiteral("Der Drucker \"%1\" ist nicht mehr vorhanden").arg(printer));
    for (int i = 0; i < list.count; ++i)
        list.dests[i].is_default = &list.dests[i] == chosen;
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, list.count, list.dests) != 0)
        throw cupsFailure(QStringLiteral("Die Druckereinstellungen können nicht gespeichert werden"));
}

PrinterDirectory::EffectiveDefault CupsPrinters::effectiveDefault()
{
    EffectiveDefault d;
    d.printer = environmentDefault(&d.environmentVariable);
    if (!d.environmentVariable.isEmpty())
        return d;
    DestList list;
    for (int i = 0; i < list.count; ++i)
        if (list.dests[i].is_default)
            d.printer = destName(list.dests[i]);
    return d;
}

QString CupsPrinters::defaultDestination()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    const QString name = destName(*dest);
    cupsFreeDests(1, dest);
    return name;
}

void CupsPrinters::submit(const QString& destination, const QString& pdfPath, const QString& title)
{
    const QByteArray name = destination.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = destination.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        throw AppError(PrintErrorNumber::NoPrinter,
                       QStringLiteral("Der Drucker \"%1\" ist nicht vorhanden").arg(destination));
    // The destination's saved options (copies, duplex, ...) go with the job, as lp sends them.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), QFile::encodeName(pdfPath).constData(),
                                   title.toUtf8().constData(), dest->num_options, dest->options);
    cupsFreeDests(1, dest);
    if (job == 0)
        throw cupsFailure(QStringLiteral("Der Druckauftrag wurde nicht angenommen"));
}
