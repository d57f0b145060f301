/*
 * Lists what the ODBC driver manager knows and turns a file DSN into a connection string. Both
 * listings run through enumerate(), which owns the environment handle and the buffers, while each
 * caller passes a lambda that makes its own driver manager call. The file DSN path only parses
 * text and needs no handle. Nothing is kept between calls.
 */
#include "odbcdrivermanager.h"

#include <QFile>
#include <QTextStream>

#include <sql.h>
#include <sqlext.h>


// fromBuffer() reinterprets the buffers as char16_t, so a wider SQLWCHAR would be misread.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager speaks UTF-16");

namespace kelvane::odbc {
namespace {

// One environment handle, set to ODBC 3, for the length of one enumeration.
class Environment
{
public:
    Environment()
    {
        // The version has to be set before the handle is used for anything else. A failed
        // allocation leaves the null handle, for which enumerate() returns an empty list.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)))
            m_env = SQL_NULL_HENV;
        else
            SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~Environment()
    {
        if (m_env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

    SQLHENV handle() const { return m_env; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
};

// Counted in characters, as the W functions expect, not in bytes.
constexpr SQLSMALLINT BufferLength = 256;

QString fromBuffer(const SQLWCHAR *buffer)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer));
}

// Calls `fetch(env, direction, name, other)` from the first direction on, then with
// SQL_FETCH_NEXT, while it succeeds, collecting the name buffer.
template <typename Fetch>
QStringList enumerate(SQLUSMALLINT first, Fetch fetch)
{
    QStringList names;
    Environment env;
    if (env.handle() == SQL_NULL_HENV)
        return names;
    SQLWCHAR name[BufferLength + 1];
    SQLWCHAR other[BufferLength + 1];
    // The position in the listing lives in the environment handle, so one handle must serve the
    // whole loop.
    for (SQLUSMALLINT direction = first;; direction = SQL_FETCH_NEXT) {
        name[0] = 0;
        const SQLRETURN rc = fetch(env.handle(), direction, name, other);
        // SQL_NO_DATA, the normal end, leaves here just as an error does. A name too long for the
        // buffer comes with SQL_SUCCESS_WITH_INFO and is listed cut.
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        // The extra element lies beyond the length given to the driver manager, so fromBuffer()
        // finds a zero within the array.
        name[BufferLength] = 0;
        names.append(fromBuffer(name));
    }
    return names;
}

} // namespace

QStringList dataSources(unsigned short direction)
{
    return enumerate(direction, [](SQLHENV env, SQLUSMALLINT dir, SQLWCHAR *name, SQLWCHAR *description) {
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        return SQLDataSourcesW(env, dir, name, BufferLength, &nameLength, description,
                               BufferLength, &descriptionLength);
    });
}

QStringList drivers()
{
    return enumerate(SQL_FETCH_FIRST, [](SQLHENV env, SQLUSMALLINT dir, SQLWCHAR *description, SQLWCHAR *attributes) {
        SQLSMALLINT descriptionLength = 0, attributesLength = 0;
        return SQLDriversW(env, dir, description, BufferLength, &descriptionLength, attributes,
                           BufferLength, &attributesLength);
    });
}

QString fileDsnConnectionString(const QString &path)
{
    if (!path.endsWith(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();

    QString result;
    bool hasDriver = false;
    bool inOdbc = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Another section's header switches this off again, and keys before the first header
            // are skipped.
            inOdbc = line.compare(QLatin1String("[ODBC]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // The first equals sign splits the line, so a value may hold more of them.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inOdbc || equals <= 0 || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        if (key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0) {
            hasDriver = true;
            // "Driver=SQL Server" becomes "Driver={SQL Server};", while a value already in braces
            // stays as it is.
            if (!value.startsWith(QLatin1Char('{')))
                value = QLatin1Char('{') + value + QLatin1Char('}');
        }
        result += key + QLatin1Char('=') + value + QLatin1Char(';');
    }
    return hasDriver ? result : QString();
}

} // namespace kelvane::odbc
