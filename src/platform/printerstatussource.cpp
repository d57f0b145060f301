/*
 * Asks a CUPS scheduler about a print queue over IPP and boils the answer down to four strings,
 * among them a short status code. Opening a printer makes a connection and reads the queue once;
 * the resulting handle keeps both, and refresh() repeats the read on that same connection and
 * compares it with the stored values. The other two queries of the source connect anew for each
 * call and close again. A replaceable factory, shared by the creating and the setting function,
 * decides which source the program gets.
 */
#include "printerstatussource.h"

#include <QStringList>

#include <cups/cups.h>

namespace kelvane::platform {

namespace {

// Bounds the wait for a connection only; the requests sent over it later are not covered.
constexpr int ConnectTimeoutMs = 3000;

// Drops the severity suffix CUPS adds to a reason ("media-empty-error" -> "media-empty").
QString bareReason(QString reason)
{
    // At most one suffix goes: "media-empty-error" has 17 characters, loses 6 and leaves
    // "media-empty". A reason without a suffix, such as "none", comes back unchanged.
    for (const char *suffix : {"-error", "-warning", "-report"})
        if (reason.endsWith(QLatin1String(suffix)))
            return reason.chopped(int(qstrlen(suffix)));
    return reason;
}

// Null when no connection could be made; otherwise the caller owns the connection and must close
// it.
http_t *connectScheduler()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                        ConnectTimeoutMs, nullptr);
}

struct QueueValues
{
    QString status;
    QString supply;
    QString name;
    QString driver;

    // The driver is left out, so a new make and model alone does not count as a change.
    bool operator==(const QueueValues &o) const
    {
        return status == o.status && supply == o.supply && name == o.name;
    }
};

enum class Answer
{
    Values,  // the queue's values
    Refused, // an answer without them: no such queue
    None,    // no answer at all: the scheduler stopping, a broken connection
};

// One Get-Printer-Attributes request for the queue.
Answer readQueue(http_t *http, const QString &queue, QueueValues *out)
{
    static const char *const wanted[] = {"printer-name", "printer-state", "printer-state-reasons",
                                         "printer-is-accepting-jobs", "printer-make-and-model",
                                         "supply-identifier-default"};
    char uri[HTTP_MAX_URI];
    // The coding flag percent-encodes the queue name, so a queue "Label 1" gives the path
    // "/printers/Label%201".
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.toUtf8().constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest frees the request whatever happens, so only the response is deleted below.
    // http must not be null here, since CUPS would then use its default connection.
    ipp_t *response = cupsDoRequest(http, request, "/");
    if (!response)
        return Answer::None;
    // The successful IPP codes end at this one. On a higher code *out stays as the caller passed
    // it.
    const bool ok = ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (ok) {
        const auto text = [response](const char *name, ipp_tag_t tag) {
            ipp_attribute_t *a = ippFindAttribute(response, name, tag);
            return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
        };
        ipp_attribute_t *state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        ipp_attribute_t *accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        QStringList reasons;
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
            for (int i = 0; i < ippGetCount(a); ++i)
                reasons << QString::fromUtf8(ippGetString(a, i, nullptr));
        // A missing state counts as idle and a missing acceptance as accepting, so an answer with
        // neither and no reasons gives "0".
        out->status = cupsStatusCode(state ? ippGetInteger(state, 0) : IPP_PSTATE_IDLE, reasons,
                                     !accepting || ippGetBoolean(accepting, 0));
        // IPP_TAG_ZERO matches a value of whatever type.
        out->supply = text("supply-identifier-default", IPP_TAG_ZERO);
        out->name = text("printer-name", IPP_TAG_NAME);
        out->driver = text("printer-make-and-model", IPP_TAG_TEXT);
    }
    // The strings were copied into QStrings above, since this frees the response's own.
    ippDelete(response);
    return ok ? Answer::Values : Answer::Refused;
}

class CupsStatusHandle : public PrinterStatusHandle
{
public:
    // Takes over the connection, which the destructor closes.
    CupsStatusHandle(http_t *http, QString queue, const QueueValues &values)
        : m_http(http), m_queue(std::move(queue)), m_values(values)
    {
    }
    ~CupsStatusHandle() override { httpClose(m_http); }

    bool refresh() override
    {
        // A queue that went away reads empty. Without an answer nothing new is known: a
        // scheduler that stops under the watch is seen as stopped by the status thread's
        // next look at it, never first as a printer that cannot be read.
        QueueValues now;
        if (readQueue(m_http, m_queue, &now) == Answer::None)
            return false;
        // After a refusal `now` is all empty: the first one following status "0" returns true, the
        // next compares empty with empty and returns false.
        const bool changed = !(now == m_values);
        m_values = now;
        return changed;
    }

    QString statusCode() const override { return m_values.status; }
    QString supplyIdentifier() const override { return m_values.supply; }
    QString printerName() const override { return m_values.name; }

private:
    http_t *m_http;
    QString m_queue;
    QueueValues m_values;
};

class CupsStatusSource : public PrinterStatusSource
{
public:
    bool spoolerRunning() override
    {
        http_t *http = connectScheduler();
        // httpClose ignores null, and the line after it looks only at the pointer's value.
        httpClose(http);
        return http != nullptr;
    }

    std::unique_ptr<PrinterStatusHandle> openPrinter(const QString &name) override
    {
        if (name.isEmpty())
            return nullptr;
        http_t *http = connectScheduler();
        QueueValues values;
        if (!http || readQueue(http, name, &values) != Answer::Values) {
            // No handle takes the connection over on this path, so it is closed here.
            httpClose(http);
            return nullptr;
        }
        return std::make_unique<CupsStatusHandle>(http, name, values);
    }

    QString driverName(const QString &name) override
    {
        http_t *http = connectScheduler();
        QueueValues values;
        if (http)
            readQueue(http, name, &values);
        httpClose(http);
        return values.driver;
    }
};

} // namespace

std::unique_ptr<PrinterStatusSource> createCupsStatusSource()
{
    return std::make_unique<CupsStatusSource>();
}

namespace {
StatusSourceFactory &statusSourceFactory()
{
    static StatusSourceFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<PrinterStatusSource> createStatusSource()
{
    if (const StatusSourceFactory &factory = statusSourceFactory())
        return factory();
    return createCupsStatusSource();
}

void setStatusSourceFactory(StatusSourceFactory factory)
{
    statusSourceFactory() = std::move(factory);
}

QString cupsStatusCode(int state, const QStringList &reasons, bool acceptingJobs)
{
    QStringList bare;
    for (const QString &r : reasons)
        bare << bareReason(r);
    const auto has = [&bare](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (bare.contains(QLatin1String(n)))
                return true;
        return false;
    };
    // The first match wins, so the order ranks the conditions: a stopped queue (5) with
    // "media-empty-error" gives "1", not "20", and a processing one (4) with "paused" gives "20",
    // not "50".
    if (!acceptingJobs || has({"offline", "shutdown"}))
        return QStringLiteral("255");
    if (has({"media-empty", "media-needed"}))
        return QStringLiteral("1");
    if (has({"media-jam"}))
        return QStringLiteral("2");
    if (has({"marker-supply-empty", "marker-waste-full"}))
        return QStringLiteral("3");
    if (has({"cover-open", "door-open", "interlock-open"}))
        return QStringLiteral("4");
    if (state == IPP_PSTATE_STOPPED || has({"paused"}))
        return QStringLiteral("20");
    if (state == IPP_PSTATE_PROCESSING)
        return QStringLiteral("50");
    return QStringLiteral("0");
}

} // namespace kelvane::platform
