#pragma once

#include "sorbelexport.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class ODBCTableModel;
class ODBCTableSnapshot;
namespace kelvane {
struct SourceBounds;
}
class QSqlDatabase;
class QThread;

// The description of one ODBC data source: the text that names it (a DSN, a file DSN
// path or a full connection string), host, user, password, port, connect options and the
// wanted table, plus the state of a connection (its name while open, the tables found,
// the last error).
//
// A description travels as one text, the Kelvane data string: eight fields joined by
// U+FFFF (header "ox_sorbel_data_string", connection string, host, user, port in decimal,
// connect options, table, password), written as they stand.
//
// Every connection of the library is registered under the one name
// C_ODBC_CONNECTION_NAME, so at most one exists in the process; the connection jobs
// (test, getTables, getTableData, getTableSnapshot) take turns in the process, each
// holding a SorbelTurn while it runs, and the program runs them on the library's own
// job thread (sorbelturn.h).
class SORBEL_EXPORT Sorbel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString NOTIFY connectionStringChanged)
    Q_PROPERTY(QString DriverName READ driverName WRITE setDriverName NOTIFY driverNameChanged)
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName NOTIFY databaseNameChanged)
    Q_PROPERTY(QString HostName READ hostName WRITE setHostName NOTIFY hostNameChanged)
    Q_PROPERTY(QString UserName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString Password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString ConnectionOptions READ connectionOptions WRITE setConnectionOptions NOTIFY connectionOptionsChanged)
    Q_PROPERTY(int Port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString ConnectionName READ connectionName WRITE setConnectionName NOTIFY connectionNameChanged)
    Q_PROPERTY(QString TableName READ tableName WRITE setTablename NOTIFY tableNameChanged)
    Q_PROPERTY(QStringList Tables READ tables WRITE setTables NOTIFY tablesChanged)
    Q_PROPERTY(QString LastError READ lastError WRITE setLastError NOTIFY lastErrorChanged)

public:
    // "ODBCConnectionName_OX": the Qt SQL connection name of every library connection.
    static const QString C_ODBC_CONNECTION_NAME;
    // How long a connection may take to log in, unless the connect options say
    // (SQL_ATTR_LOGIN_TIMEOUT): every connection is given one.
    static constexpr int LoginTimeoutSeconds = 15;

    explicit Sorbel(QObject *parent = nullptr);
    // Filled from a Kelvane data string when it is valid, else empty; emits nothing.
    explicit Sorbel(QString data, QObject *parent = nullptr);
    // Releases the members only; a connection the object opened stays as it is.
    ~Sorbel() override;

    QString connectionString() const;
    QString driverName() const;
    QString databaseName() const;
    QString hostName() const;
    QString userName() const;
    QString password() const;
    QString connectionOptions() const;
    int port() const;
    QString connectionName() const;
    QString tableName() const;
    QStringList tables() const;
    QString lastError() const;

    // The marker "ch_yjrrd_svqytgvq" that stands in a stored string for a password that
    // is not stored.
    static QString blankPassword();
    // Holds "ox_sorbel_data_string" (any case, anywhere) and splits at U+FFFF into
    // exactly eight parts.
    static bool isValidKelvaneString(QString data);
    // The text with the passwords it may hold replaced by the marker, for a message that
    // shows a data string, valid or not: the password field of a data string (and any
    // field past it) and a "PWD=" or "PASSWORD=" attribute of a connection string.
    static QString withoutPasswords(QString text);

    // Names of the data sources the driver manager lists from the given first-fetch
    // direction (31 user, 32 system), uncached.
    QStringList dataSources(unsigned short direction);
    // Registers the connection under C_ODBC_CONNECTION_NAME (replacing any there) and
    // opens it. False: LastError holds the driver's text.
    bool open();
    // Closes and unregisters the library's connection; ConnectionName becomes empty.
    void close();

    // Loads the whole table (selected as getTableData() selects it) into a model of its
    // own that needs no connection, closes the connection on the calling thread and hands
    // the model to the thread `owner` (the application's thread when null). Meant for a
    // worker: the snapshot is used on the owner's thread, and a later open() anywhere
    // leaves it untouched. Null on failure, with LastError set; the caller owns it.
    //
    // The table is held to the product's source bounds (sourcebounds.h): one past a
    // bound, or with a row or a cell that the driver cannot give whole, loads nothing,
    // and LastError names the table and the bound or the driver's reason. Raising `stop`
    // gives the load up, before it starts, between rows or inside a long cell: null, and
    // the connection is closed.
    ODBCTableSnapshot *getTableSnapshot(QThread *owner = nullptr, const std::atomic_bool *stop = nullptr);
    // The same within other bounds; `progress` hears the bytes of text read so far.
    ODBCTableSnapshot *getTableSnapshotWithin(QThread *owner, const std::atomic_bool *stop,
                                              const kelvane::SourceBounds &bounds,
                                              const std::function<void(qint64)> &progress = {});

Q_SIGNALS:
    void connectionStringChanged(QString value);
    void driverNameChanged(QString value);
    void databaseNameChanged(QString value);
    void hostNameChanged(QString value);
    void userNameChanged(QString value);
    void passwordChanged(QString value);
    void connectionOptionsChanged(QString value);
    void portChanged(int value);
    void connectionNameChanged(QString value);
    void tableNameChanged(QString value);
    void tablesChanged(QStringList value);
    void lastErrorChanged(QString value);

public Q_SLOTS:
    // An unchanged value does nothing; a new one is stored and its signal emitted.
    void setConnectionString(QString value);
    void setDriverName(QString value);
    void setDatabaseName(QString value);
    void setHostName(QString value);
    void setUserName(QString value);
    void setPassword(QString value);
    void setConnectionOptions(QString value);
    void setPort(int value);
    void setConnectionName(QString value);
    void setTablename(QString value);
    void setTables(QStringList value);
    void setLastError(QString value);

    // Empties the description (ConnectionOptions and the caches stay), without signals.
    void clear();

    // The drivers' descriptions and the user and system data-source names, each asked
    // of the driver manager until a call finds some, then kept for the object's life.
    QStringList drivers();
    QStringList userDataSources();
    QStringList systemDataSources();

    // open() then close(); the result of open().
    bool test();
    // open(), Tables from the source's user tables, close().
    bool getTables();
    QString createKelvaneString();
    // The whole table in a model the caller owns, or null with LastError set. The
    // connection stays open for the model until the next job replaces it (see
    // getTableSnapshot for a worker).
    ODBCTableModel *getTableData();

private:
    ODBCTableModel *selectTable(const QSqlDatabase &db, bool fetchAll);

    QString m_connectionString;
    QString m_driverName;
    QString m_databaseName;
    QString m_hostName;
    QString m_userName;
    QString m_password;
    QString m_connectionOptions;
    qint32 m_port = 0;
    QString m_connectionName;
    QString m_tableName;
    QStringList m_tables;
    QStringList m_driverCache;
    QStringList m_userDsnCache;
    QStringList m_systemDsnCache;
    QString m_lastError;
    QMutex m_mutex;
};
