// Sorbel's work on a source: connecting, listing the tables and loading one.
#include "sorbel.h"

#include "odbcdrivermanager.h"
#include "odbctablemodel.h"
#include "odbctablesnapshot.h"
#include "sorbelturn.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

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

    // The model's own statement first, then the table name in each kind of delimiter
    // that some driver takes (taken as it stands, quotes inside it unescaped).
    const QString select = QStringLiteral("SELECT * FROM ");
    const QString statements[] = {
        QString(),
        select + QLatin1Char('\'') + m_tableName + QLatin1Char('\''),
        select + QLatin1Char('[') + m_tableName + QLatin1Char(']'),
        select + QLatin1Char('`') + m_tableName + QLatin1Char('`'),
        select + QLatin1Char('"') + m_tableName + QLatin1Char('"'),
    };
    for (const QString &statement : statements) {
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
    if (stop && *stop)
        return nullptr;
    const SorbelTurn turn;
    // Qt ties a connection to the thread that made it, so it ends here, with the job.
    if (!open()) {
        close();
        return nullptr;
    }
    ODBCTableModel *model = nullptr;
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connectionName, true);
        setTables(db.tables(QSql::Tables));
        model = selectTable(db, false);
    }
    ODBCTableSnapshot *snapshot = nullptr;
    if (model) {
        // The rows are read once, walking the model's own result from its first row,
        // rather than fetched into the model and read from it again.
        QSqlQuery query = model->query();
        query.seek(QSql::BeforeFirstRow);
        snapshot = new ODBCTableSnapshot;
        if (!snapshot->fill(query, stop)) {
            delete snapshot;
            snapshot = nullptr;
        }
        query = QSqlQuery();
        delete model;
    }
    close();

    if (snapshot) {
        if (!owner && QCoreApplication::instance())
            owner = QCoreApplication::instance()->thread();
        if (owner && owner != snapshot->thread())
            snapshot->moveToThread(owner);
    }
    return snapshot;
}
