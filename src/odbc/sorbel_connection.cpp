// Sorbel's work on a source: connecting, listing the tables and loading one.
#include "sorbel.h"

#include "odbcdrivermanager.h"
#include "odbcresult.h"
#include "odbctablemodel.h"
#include "odbctablesnapshot.h"
#include "sorbelturn.h"
#include "sourcebounds.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// The text handed to the ODBC driver as the database name. A file DSN is read here and
// given as the connection string it holds, since the driver manager does not take one.
QString databaseNameFor(const QString &connectionString)
{
    const QString fromFile = kelvane::odbc::fileDsnConnectionString(connectionString);
    return fromFile.isEmpty() ? connectionString : fromFile;
}

// A user name or password as the connection string carries it. The ODBC driver appends
// them as ";UID=...;PWD=..." unquoted, so one holding a separator would end the value
// early or add attributes of its own: such a value goes in braces, "}" doubled.
QString connectionValue(const QString &value)
{
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    const bool plain = value.trimmed().size() == value.size()
                       && std::none_of(value.cbegin(), value.cend(),
                                       [](QChar c) { return special.contains(c); });
    if (plain)
        return value;
    return QLatin1Char('{') + QString(value).replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

// The connect options as the driver gets them: with a login timeout, so that a source
// whose host never answers fails in that time rather than when the network gives up. One
// the options set stays; none, or 0 (no limit at all), becomes the library's own.
QString connectOptionsFor(const QString &options)
{
    static const QLatin1String loginTimeout("SQL_ATTR_LOGIN_TIMEOUT");
    QStringList kept;
    for (const QString &option : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = option.section(QLatin1Char('='), 0, 0).trimmed();
        if (key.compare(loginTimeout, Qt::CaseInsensitive) != 0) {
            kept << option;
            continue;
        }
        if (option.section(QLatin1Char('='), 1).trimmed().toInt() > 0)
            return options;
    }
    kept << loginTimeout + QLatin1Char('=') + QString::number(Sorbel::LoginTimeoutSeconds);
    return kept.join(QLatin1Char(';'));
}

// The statements that select the whole table, in the order they are tried: the model's
// own (empty here), then the table name in each kind of delimiter that some driver takes
// (taken as it stands, quotes inside it unescaped).
QStringList selectStatements(const QString &table)
{
    const QString select = QStringLiteral("SELECT * FROM ");
    return {
        QString(),
        select + QLatin1Char('\'') + table + QLatin1Char('\''),
        select + QLatin1Char('[') + table + QLatin1Char(']'),
        select + QLatin1Char('`') + table + QLatin1Char('`'),
        select + QLatin1Char('"') + table + QLatin1Char('"'),
    };
}

// Runs the first of the select statements that the source takes on `rows`; false, with
// LastError set as getTableData() sets it, when it takes none, and false when `stop` is
// raised before the next is tried.
bool selectRows(Sorbel &sorbel, const QSqlDatabase &db, kelvane::odbc::ResultReader &rows,
                const std::atomic_bool *stop)
{
    QString tried;
    for (QString statement : selectStatements(sorbel.tableName())) {
        if (stop && *stop)
            return false;
        if (statement.isEmpty()) {
            ODBCTableModel model(nullptr, db);
            model.setTable(sorbel.tableName());
            statement = model.selectStatement();
            if (statement.isEmpty())
                continue; // the model finds no such table
        }
        tried = statement;
        if (rows.execute(statement))
            return true;
    }
    sorbel.setLastError(Sorbel::tr("ODBC Database error: Query:[%1] returned Error:[%2]").arg(tried, rows.error()));
    return false;
}

// LastError for a snapshot that could not be filled.
QString snapshotFailure(const Sorbel &sorbel, const ODBCTableSnapshot &snapshot, const kelvane::SourceBounds &bounds)
{
    switch (snapshot.failure()) {
    case ODBCTableSnapshot::Failure::Bound:
        return Sorbel::tr("Table \"%1\": %2").arg(sorbel.tableName(), kelvane::boundText(snapshot.boundPassed(), bounds));
    case ODBCTableSnapshot::Failure::Unreadable:
        return Sorbel::tr("Table \"%1\": %2").arg(sorbel.tableName(), snapshot.error());
    case ODBCTableSnapshot::Failure::Stopped:
    case ODBCTableSnapshot::Failure::None:
        break;
    }
    return QString();
}

} // namespace

bool Sorbel::open()
{
    QMutexLocker lock(&m_mutex);
    m_lastError = QString();

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), C_ODBC_CONNECTION_NAME);
    db.setDatabaseName(databaseNameFor(m_connectionString));
    db.setHostName(m_hostName);
    db.setPassword(connectionValue(m_password));
    db.setPort(m_port);
    db.setUserName(connectionValue(m_userName));
    db.setConnectOptions(connectOptionsFor(m_connectionOptions));
    if (db.open()) {
        setConnectionName(db.connectionName());
        return true;
    }
    setLastError(db.lastError().text());
    return false;
}

void Sorbel::close()
{
    {
        // Taken as it is: a connection that failed to open is not tried a second time (a
        // source that never answers would hold the caller for another login timeout).
        QSqlDatabase db = QSqlDatabase::database(C_ODBC_CONNECTION_NAME, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(C_ODBC_CONNECTION_NAME);
    setConnectionName(QString());
}

bool Sorbel::test()
{
    const SorbelTurn turn;
    const bool result = open();
    close();
    return result;
}

bool Sorbel::getTables()
{
    const SorbelTurn turn;
    const bool result = open();
    if (result)
        setTables(QSqlDatabase::database(m_connectionName, true).tables(QSql::Tables));
    close();
    return result;
}

ODBCTableModel *Sorbel::selectTable(const QSqlDatabase &db, bool fetchAll)
{
    auto *model = new ODBCTableModel(nullptr, db);
    model->setTable(m_tableName);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    for (const QString &statement : selectStatements(m_tableName)) {
        model->setSelectStatement(statement);
        if (!model->select())
            continue;
        while (fetchAll && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        return model;
    }

    const QSqlQuery failed = model->query();
    setLastError(tr("ODBC Database error: Query:[%1] returned Error:[%2]")
                     .arg(failed.lastQuery(), failed.lastError().text()));
    delete model;
    return nullptr;
}

ODBCTableModel *Sorbel::getTableData()
{
    const SorbelTurn turn;
    if (!open())
        return nullptr;
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, true);
    setTables(db.tables(QSql::Tables));
    return selectTable(db, true);
}

ODBCTableSnapshot *Sorbel::getTableSnapshot(QThread *owner, const std::atomic_bool *stop)
{
    return getTableSnapshotWithin(owner, stop, kelvane::SourceBounds());
}

ODBCTableSnapshot *Sorbel::getTableSnapshotWithin(QThread *owner, const std::atomic_bool *stop,
                                                  const kelvane::SourceBounds &bounds,
                                                  const std::function<void(qint64)> &progress)
{
    if (stop && *stop)
        return nullptr;
    const SorbelTurn turn;
    // Qt ties a connection to the thread that made it, so it ends here, with the job.
    if (!open()) {
        close();
        return nullptr;
    }
    std::unique_ptr<ODBCTableSnapshot> snapshot;
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connectionName, true);
        setTables(db.tables(QSql::Tables));
        // The rows are read straight from the driver, forward only, so that neither the
        // driver nor Qt keeps a copy of the table beside the snapshot, and a cell the
        // driver cannot give fails the load instead of reading as empty.
        const QVariant handle = db.driver()->handle();
        if (handle.metaType() != QMetaType::fromType<void *>()) {
            setLastError(QStringLiteral("the ODBC driver gives no connection handle"));
        } else {
            kelvane::odbc::ResultReader rows(*static_cast<void *const *>(handle.constData()));
            if (selectRows(*this, db, rows, stop)) {
                snapshot = std::make_unique<ODBCTableSnapshot>();
                if (!snapshot->fill(rows, bounds, stop, progress)) {
                    setLastError(snapshotFailure(*this, *snapshot, bounds));
                    snapshot.reset();
                }
            }
        }
    }
    close();

    if (snapshot) {
        if (!owner && QCoreApplication::instance())
            owner = QCoreApplication::instance()->thread();
        if (owner && owner != snapshot->thread())
            snapshot->moveToThread(owner);
    }
    return snapshot.release();
}
