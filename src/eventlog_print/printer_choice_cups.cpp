#include "eventlog_print/printer_choice_cups.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QFile>
#include <QLibrary>
#include <type_traits>

#include "common/reporting.h"

namespace {
// libcups and what it brings with it (Kerberos, TLS, Avahi) are loaded at the first use of the
// print system, not at every start of the program.
struct CupsApi {
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsGetDest) cupsGetDest = nullptr;
    decltype(&::cupsSetDests2) cupsSetDests2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsPrintFile2) cupsPrintFile2 = nullptr;
    QString loadError;
};

const CupsApi& cupsApi()
{
    static const CupsApi api = [] {
        CupsApi a;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load()) {
            a.loadError = lib.errorString();
            return a;
        }
        auto resolve = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            if (!fn && a.loadError.isEmpty())
                a.loadError = lib.errorString();
        };
        resolve(a.cupsLastErrorString, "cupsLastErrorString");
        resolve(a.cupsLastError, "cupsLastError");
        resolve(a.cupsGetDests2, "cupsGetDests2");
        resolve(a.cupsFreeDests, "cupsFreeDests");
        resolve(a.cupsGetDest, "cupsGetDest");
        resolve(a.cupsSetDests2, "cupsSetDests2");
        resolve(a.cupsGetNamedDest, "cupsGetNamedDest");
        resolve(a.cupsPrintFile2, "cupsPrintFile2");
        return a;
    }();
    return api;
}

const ErrorWords NoAnswer{QStringLiteral("CUPS antwortet nicht"),
                          QStringLiteral("CUPS does not answer")};

bool cupsAvailable() { return cupsApi().loadError.isEmpty(); }

// The print system as the calls below use it; throws when libcups cannot be loaded.
const CupsApi& cups()
{
    const CupsApi& api = cupsApi();
    if (!api.loadError.isEmpty())
        throw AppError(PrintErrorNumber::NoPrinter, NoAnswer, api.loadError);
    return api;
}

// The print system's last error: its number, what the program was doing, and the print
// system's own words in brackets. A server that could not be reached has none: libcups words
// that failure with the C library's text of whatever errno its clean-up left ("Bad file
// descriptor"), not the reason the connection failed, so the brackets are left out.
AppError cupsFailure(const ErrorWords& context)
{
    const ipp_status_t status = cups().cupsLastError();
    const char* what = cups().cupsLastErrorString();
    const bool ownWords = status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE && what && *what;
    return AppError(int(status), context, ownWords ? QString::fromLocal8Bit(what) : QString());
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
    DestList() { count = cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~DestList() { cups().cupsFreeDests(count, dests); }
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    // An empty list with an error means the print system did not answer.
    bool failed() const { return count == 0 && cups().cupsLastError() > IPP_STATUS_OK_CONFLICTING; }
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
        throw cupsFailure(NoAnswer);
    QStringList names;
    for (int i = 0; i < list.count; ++i)
        names.append(destName(list.dests[i]));
    return names;
}

void CupsPrinters::setUserDefault(const QString& printer)
{
    DestList list;
    if (list.failed())
        throw cupsFailure(NoAnswer);
    const QByteArray name = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* chosen = cups().cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(),
                                      list.count, list.dests);
    if (!chosen)
        throw AppError(int(IPP_STATUS_ERROR_NOT_FOUND),
                       QStringLiteral("Der Drucker \"%1\" ist nicht mehr vorhanden").arg(printer));
    for (int i = 0; i < list.count; ++i)
        list.dests[i].is_default = &list.dests[i] == chosen;
    if (cups().cupsSetDests2(CUPS_HTTP_DEFAULT, list.count, list.dests) != 0)
        throw cupsFailure({QStringLiteral("Die Druckereinstellungen können nicht gespeichert werden"),
                           QStringLiteral("The printer settings cannot be saved")});
}

PrinterDirectory::EffectiveDefault CupsPrinters::effectiveDefault()
{
    EffectiveDefault d;
    d.printer = environmentDefault(&d.environmentVariable);
    if (!d.environmentVariable.isEmpty() || !cupsAvailable())
        return d;
    DestList list;
    for (int i = 0; i < list.count; ++i)
        if (list.dests[i].is_default)
            d.printer = destName(list.dests[i]);
    return d;
}

QString CupsPrinters::defaultDestination()
{
    if (!cupsAvailable())
        return {};
    cups_dest_t* dest = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    const QString name = destName(*dest);
    cups().cupsFreeDests(1, dest);
    return name;
}

void CupsPrinters::submit(const QString& destination, const QString& pdfPath, const QString& title)
{
    const QByteArray name = destination.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = destination.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        throw AppError(PrintErrorNumber::NoPrinter,
                       QStringLiteral("Der Drucker \"%1\" ist nicht vorhanden").arg(destination));
    // The destination's saved options (copies, duplex, ...) go with the job, as lp sends them.
    const int job = cups().cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), QFile::encodeName(pdfPath).constData(),
                                   title.toUtf8().constData(), dest->num_options, dest->options);
    cups().cupsFreeDests(1, dest);
    if (job == 0)
        throw cupsFailure({QStringLiteral("Der Druckauftrag wurde nicht angenommen"),
                           QStringLiteral("The print job was not accepted")});
}
