/*
 * Drives Sorbel from its data string up to loading whole tables over real ODBC drivers.
 * initTestCase() makes the sample database and the private source lists, which later slots reach
 * through m_folder and m_database. Connections go by one name shared by the whole process, so a
 * slot that leaves one open would disturb the next; this is why so many of them check at the end
 * that the name is gone. Loads run on this thread, on Qt's pool and on the pool of
 * sorbelJobPool(), and a slot that changes the source lists writes the usual ones back.
 */
#include "odbcfixture.h"
#include "odbctablemodel.h"
#include "odbctablesnapshot.h"
#include "sorbel.h"
#include "sorbelturn.h"
#include "sourcebounds.h"
#include "testsupport.h"

#include <QDate>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QSemaphore>
#include <QMutex>

#include <memory>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// U+FFFF is a Unicode noncharacter, so ordinary text does not hold it. It stands between parts and
// never after the last: eight parts take seven separators.
const QChar Sep(0xFFFF);

QString joined(const QStringList &parts)
{
    return parts.join(Sep);
}

} // namespace

// Qt Test calls initTestCase() first and then the slots in the order they are declared; a slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestSorbel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dataStringValidity_data();
    void dataStringValidity();
    void dataStringRoundTrip();
    void emptyDescriptionString();
    void passwordsLeftOutOfMessages_data();
    void passwordsLeftOutOfMessages();
    void setterSignals();
    void clearKeepsOptionsQuietly();
    void metaObjectOrder();

    void enumeratesPrivateSourcesAndDrivers();
    void emptySourceListIsAskedAgain();
    void testOnBadSourceLeavesNoConnection();
    void fileDsnConnects();
    void getTablesListsTablesOnly();
    void getTableDataLoadsEveryRow();
    void getTableDataOnMissingTable();
    void oddTableNamesFallBack_data();
    void oddTableNamesFallBack();
    void secondOpenReplacesFirst();
    void snapshotOnWorkerOutlivesLaterOpen();
    void snapshotOfMissingTableFails();
    void snapshotHeldToItsBounds_data();
    void snapshotHeldToItsBounds();
    void cancelInsideALongCell();
    void jobsOnSeveralThreadsTakeTurns();
    void jobsRunInOrderOnTheirOwnThread();
    void connectionsHaveALoginTimeout_data();
    void connectionsHaveALoginTimeout();
    void silentHostFailsAfterTheLoginTimeout();

private:
    // Rewrites both source lists, so whatever an earlier call added is dropped unless it is given
    // again.
    void useSources(const QList<odbctest::DataSource> &user);
    // Holds the ini files and every database the slots make. It must stay the same folder for the
    // whole run, because the driver manager keeps the first system folder it reads.
    QString m_folder;
    QString m_database;
};

void TestSorbel::initTestCase()
{
    m_folder = kelvane::test::freshDir(QStringLiteral("odbc"));
    // The path has to be set before useSources(), which copies it into the "Database=" keys. Later
    // slots count on the 300 rows: their last index is 299 and its name "Item 299".
    m_database = m_folder + QStringLiteral("/sample.db");
    odbctest::createSampleDatabase(m_database, 300);
    useSources({});
}

// The user sources: the sample database, one whose file cannot be made, one whose driver
// is missing, and those given.
void TestSorbel::useSources(const QList<odbctest::DataSource> &more)
{
    const QList<odbctest::DataSource> user = {
        {"KelvaneUser", "SQLite3", {"Database=" + m_database}},
        {"KelvaneMissing", "SQLite3", {"Database=/nonexistent/folder/x.db", "NoCreat=1"}},
        {"KelvaneBroken", "NoSuchDriver", {}}};
    // The fixed sources come before those given, so KelvaneUser stays first in the user list and
    // an added one comes last. KelvaneSystem2 has no database; it is there to be listed.
    odbctest::configure(m_folder, user + more,
                        {{"KelvaneSystem", "SQLite3", {"Database=" + m_database}},
                         {"KelvaneSystem2", "SQLite3", {}}});
}

void TestSorbel::dataStringValidity_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<int>("port");

    // A valid string has exactly eight parts, one of them the header in any letter case. The parts
    // stand in the order header, connection, host, user, port, options, table, password.
    const QString h = QStringLiteral("ox_sorbel_data_string");
    QTest::newRow("plain") << joined({h, "DSN1", "host", "me", "5432", "opt", "T", "pw"}) << true << "DSN1" << 5432;
    QTest::newRow("upper-case header") << joined({h.toUpper(), "DSN1", "", "", "0", "", "", ""}) << true << "DSN1" << 0;
    // Parts are read by position wherever the header stands.
    QTest::newRow("header in another field") << joined({"x", "DSN1", "", "", "7", h, "", ""}) << true << "DSN1" << 7;
    // A port that is no number reads as 0 and does not spoil the string, while a negative one is
    // kept with its sign.
    QTest::newRow("port not a number") << joined({h, "D", "", "", "abc", "", "", ""}) << true << "D" << 0;
    QTest::newRow("negative port") << joined({h, "D", "", "", "-5", "", "", ""}) << true << "D" << -5;
    // Either condition alone is not enough: this row has the count without the header, the next
    // two have the header with seven and nine parts. A refused string is expected to leave the
    // connection empty and the port 0.
    QTest::newRow("eight parts, no header") << joined({"x", "D", "", "", "0", "", "", ""}) << false << "" << 0;
    QTest::newRow("seven parts") << joined({h, "D", "", "", "0", "", ""}) << false << "" << 0;
    QTest::newRow("nine parts") << joined({h, "D", "", "", "0", "", "", "", ""}) << false << "" << 0;
    QTest::newRow("no separator") << h << false << "" << 0;
    QTest::newRow("empty") << QString() << false << "" << 0;
}

void TestSorbel::dataStringValidity()
{
    QFETCH(QString, data);
    QFETCH(bool, valid);
    QFETCH(QString, connection);
    QFETCH(int, port);

    QCOMPARE(Sorbel::isValidKelvaneString(data), valid);
    Sorbel sorbel(data);
    QCOMPARE(sorbel.connectionString(), connection);
    QCOMPARE(sorbel.port(), port);
    // A string that is refused leaves no error behind; the caller learns of it from
    // isValidKelvaneString().
    QVERIFY(sorbel.lastError().isEmpty());
    // After a refused string the object equals a fresh one and writes the blank form, with "0" as
    // the port. A negative port has to survive the way back, as "-5" between two separators.
    if (!valid)
        QCOMPARE(sorbel.createKelvaneString(), joined({"ox_sorbel_data_string", "", "", "", "0", "", "", ""}));
    else if (port < 0)
        QVERIFY(sorbel.createKelvaneString().contains(Sep + QStringLiteral("-5") + Sep));
}

void TestSorbel::dataStringRoundTrip()
{
    Sorbel source;
    source.setConnectionString(QStringLiteral("DRIVER={SQLite3};DATABASE=/tmp/a b.db;"));
    source.setHostName(QStringLiteral("db.example"));
    source.setUserName(QStringLiteral("kel"));
    source.setPort(65535);
    source.setConnectionOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=1;"));
    source.setTablename(QStringLiteral("Orders"));
    // Semicolon and equals sign mean something in an ODBC connection string but nothing in the
    // data string, so they must come through unchanged.
    source.setPassword(QStringLiteral("s3cret;="));
    source.setDriverName(QStringLiteral("QODBC"));
    source.setDatabaseName(QStringLiteral("db"));
    source.setConnectionName(QStringLiteral("c"));
    source.setTables({QStringLiteral("A")});
    source.setLastError(QStringLiteral("e"));

    const QString data = source.createKelvaneString();
    QVERIFY(Sorbel::isValidKelvaneString(data));
    // The password is the last part, so with a password set the string cannot end in a separator.
    QVERIFY(!data.endsWith(Sep));
    QVERIFY(data.startsWith(QStringLiteral("ox_sorbel_data_string") + Sep));

    const Sorbel copy(data);
    // These seven values travel in the data string. The names in the next loop, and the table
    // list, do not: they were set on the source and must come out empty in the copy.
    for (const char *name : {"ConnectionString", "HostName", "UserName", "Password", "ConnectionOptions", "Port", "TableName"})
        QCOMPARE(copy.property(name), source.property(name));
    for (const char *name : {"DriverName", "DatabaseName", "ConnectionName", "LastError"})
        QVERIFY2(copy.property(name).toString().isEmpty(), name);
    QVERIFY(copy.tables().isEmpty());

    // A field holding the separator makes a string that no longer reads back.
    source.setTablename(QStringLiteral("a") + Sep + QStringLiteral("b"));
    // The separator inside the table name turns eight parts into nine, and nine are refused.
    QVERIFY(!Sorbel::isValidKelvaneString(source.createKelvaneString()));
}

void TestSorbel::emptyDescriptionString()
{
    const QString data = Sorbel().createKelvaneString();
    // 21 characters of header, seven separators and the "0" of the port make 29.
    QCOMPARE(data.size(), 29);
    QCOMPARE(data, QStringLiteral("ox_sorbel_data_string") + QString(4, Sep) + QLatin1Char('0') + QString(3, Sep));
    // Other slots use these two constants by name and would follow a change without noticing; here
    // they are held to their literal values.
    QCOMPARE(Sorbel::blankPassword(), QStringLiteral("ch_yjrrd_svqytgvq"));
    QCOMPARE(Sorbel::C_ODBC_CONNECTION_NAME, QStringLiteral("ODBCConnectionName_OX"));
}

void TestSorbel::passwordsLeftOutOfMessages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString h = QStringLiteral("ox_sorbel_data_string");
    const QString m = Sorbel::blankPassword();
    // The password is the eighth part, and it alone is replaced; the user name and the table stay
    // readable in the message.
    QTest::newRow("data string") << joined({h, "D", "", "u", "0", "", "T", "s3cret"})
                                 << joined({h, "D", "", "u", "0", "", "T", m});
    // An empty password stays empty, so a message still tells that none was set.
    QTest::newRow("no password") << joined({h, "D", "", "u", "0", "", "T", ""})
                                 << joined({h, "D", "", "u", "0", "", "T", ""});
    // A password holding the separator falls apart into further parts, so everything from the
    // eighth part on is replaced, here both "p1" and "p2".
    QTest::newRow("nine parts") << joined({h, "D", "", "u", "0", "", "T", "p1", "p2"})
                                << joined({h, "D", "", "u", "0", "", "T", m, m});
    // With seven parts there is no password field, but the connection string inside may carry one:
    // the value after "PWD=" is replaced up to the next semicolon.
    QTest::newRow("attribute") << joined({h, "DRIVER={x};PWD=abc;UID=u", "", "", "0", "", "T"})
                               << joined({h, "DRIVER={x};PWD=" + m + ";UID=u", "", "", "0", "", "T"});
    // Inside braces a semicolon does not end the value and "}}" stands for one closing brace, so
    // the value runs to the brace before ";UID". Stopping at the first semicolon would leave
    // "y}}z}" in the message. The spaces around the equals sign are kept.
    QTest::newRow("braced attribute") << "DSN=a;Password = {x;y}}z};UID=u"
                                      << "DSN=a;Password = " + m + ";UID=u";
    // "PWDS" merely begins like the keyword and has no value after it, so the text must come back
    // as it was.
    QTest::newRow("plain text") << "no secrets, PWDS none" << "no secrets, PWDS none";
}

void TestSorbel::passwordsLeftOutOfMessages()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Sorbel::withoutPasswords(text), shown);
}

// Every property through its own setter slot: a new value emits once with that value,
// the same value again emits nothing, and null to empty counts as unchanged.
void TestSorbel::setterSignals()
{
    Sorbel sorbel;
    const QMetaObject *meta = sorbel.metaObject();
    // Starting at propertyOffset() leaves out objectName, which belongs to QObject. A property
    // added to Sorbel is covered without a change here.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY(property.hasNotifySignal());
        QSignalSpy spy(&sorbel, property.notifySignal());
        // Writing back what was just read must count as no change. For strings an empty but
        // non-null value follows, which a setter comparing with == treats as equal to null.
        const QVariant empty = property.read(&sorbel);
        QVERIFY2(property.write(&sorbel, empty), property.name());
        if (property.metaType().id() == QMetaType::QString)
            QVERIFY(property.write(&sorbel, QString(QLatin1String(""))));
        QCOMPARE(spy.count(), 0);

        QVariant value;
        // The value must differ from the one a fresh object has, or no signal would come. A
        // property of a type other than these lands in the default case and is given a string.
        switch (property.metaType().id()) {
        case QMetaType::Int: value = 42; break;
        case QMetaType::QStringList: value = QStringList{QStringLiteral("x")}; break;
        default: value = QStringLiteral("value"); break;
        }
        QVERIFY(property.write(&sorbel, value));
        QVERIFY(property.write(&sorbel, value));
        // Two writes of the same value give one signal: the second finds nothing to change.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0), value);
        QCOMPARE(property.read(&sorbel), value);
    }
    // The table's setter keeps its own spelling and is still the property's setter.
    QCOMPARE(meta->indexOfSlot("setTablename(QString)") >= 0, true);
    QVERIFY(meta->indexOfSlot("setTableName(QString)") < 0);
}

void TestSorbel::clearKeepsOptionsQuietly()
{
    Sorbel sorbel(joined({"ox_sorbel_data_string", "D", "h", "u", "9", "X", "T", "p"}));
    sorbel.setTables({QStringLiteral("T")});
    sorbel.setLastError(QStringLiteral("e"));
    const QMetaObject *meta = sorbel.metaObject();
    // The spies are made after the values are set, so they count what clear() emits and nothing
    // earlier. They live on the heap because a QSignalSpy cannot be copied into a list.
    QList<QSignalSpy *> spies;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        spies.append(new QSignalSpy(&sorbel, meta->property(i).notifySignal()));
    sorbel.clear();
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    // The options are the one value of the data string that clear() leaves: "X" is still in its
    // place among empty parts, and the port is back from 9 to 0.
    QCOMPARE(sorbel.connectionOptions(), QStringLiteral("X"));
    QCOMPARE(sorbel.createKelvaneString(), joined({"ox_sorbel_data_string", "", "", "", "0", "X", "", ""}));
    QVERIFY(sorbel.tables().isEmpty());
    QVERIFY(sorbel.lastError().isEmpty());
}

void TestSorbel::metaObjectOrder()
{
    // The index of a method follows from its place among the declarations, with moc putting
    // signals before slots. Adding or moving a declaration shifts the indexes after it, so a
    // deliberate change has to be made in this list too.
    const QStringList expected = {
        "connectionStringChanged(QString)", "driverNameChanged(QString)", "databaseNameChanged(QString)",
        "hostNameChanged(QString)", "userNameChanged(QString)", "passwordChanged(QString)",
        "connectionOptionsChanged(QString)", "portChanged(int)", "connectionNameChanged(QString)",
        "tableNameChanged(QString)", "tablesChanged(QStringList)", "lastErrorChanged(QString)",
        "setConnectionString(QString)", "setDriverName(QString)", "setDatabaseName(QString)",
        "setHostName(QString)", "setUserName(QString)", "setPassword(QString)",
        "setConnectionOptions(QString)", "setPort(int)", "setConnectionName(QString)",
        "setTablename(QString)", "setTables(QStringList)", "setLastError(QString)", "clear()",
        "drivers()", "userDataSources()", "systemDataSources()", "test()", "getTables()",
        "createKelvaneString()", "getTableData()"};
    const QMetaObject &meta = Sorbel::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(methods, expected);
    // A signature does not carry the return type, so it is checked apart. Twelve signals, thirteen
    // slots and seven further methods make 32, and offset 31 is the last of them, getTableData().
    QCOMPARE(meta.method(meta.methodOffset() + 31).typeName(), "ODBCTableModel*");
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    QCOMPARE(properties, QStringList({"ConnectionString", "DriverName", "DatabaseName", "HostName",
                                      "UserName", "Password", "ConnectionOptions", "Port",
                                      "ConnectionName", "TableName", "Tables", "LastError"}));
}

void TestSorbel::enumeratesPrivateSourcesAndDrivers()
{
    Sorbel sorbel;
    const QStringList user = {"KelvaneUser", "KelvaneMissing", "KelvaneBroken"};
    QCOMPARE(sorbel.userDataSources(), user);
    QCOMPARE(sorbel.systemDataSources(), QStringList({"KelvaneSystem", "KelvaneSystem2"}));
    QCOMPARE(sorbel.dataSources(32), sorbel.systemDataSources());
    QVERIFY2(sorbel.drivers().contains("SQLite3"), qPrintable(sorbel.drivers().join(',')));

    // A list once found stays for the object's life; a new object sees the change.
    useSources({{"Later", "SQLite3", {}}});
    QCOMPARE(sorbel.userDataSources(), user);
    QCOMPARE(Sorbel().userDataSources(), user + QStringList{"Later"});
    sorbel.clear();
    // clear() empties the description but not the source list already found, so "Later" still does
    // not show.
    QCOMPARE(sorbel.userDataSources(), user);
    // Writes the usual lists again, without "Later", for the slots that follow.
    useSources({});
}

void TestSorbel::emptySourceListIsAskedAgain()
{
    // configure() is called directly because useSources() would add its three fixed sources.
    odbctest::configure(m_folder, {}, {});
    Sorbel sorbel;
    QVERIFY(sorbel.userDataSources().isEmpty());
    QVERIFY(sorbel.systemDataSources().isEmpty());
    // The same object is asked again on purpose. An empty answer is not kept, unlike a list with
    // entries, so the sources written here show without a new object.
    useSources({});
    QCOMPARE(sorbel.userDataSources().value(0), QStringLiteral("KelvaneUser"));
    QCOMPARE(sorbel.systemDataSources().value(0), QStringLiteral("KelvaneSystem"));
}

void TestSorbel::testOnBadSourceLeavesNoConnection()
{
    // Three ways to fail: a name in no list, a driver that loads but cannot open its file, and a
    // source whose driver has no section in the driver list.
    for (const QString &source : {QStringLiteral("NoSuchDsn"), QStringLiteral("KelvaneMissing"),
                                  QStringLiteral("KelvaneBroken")}) {
        Sorbel sorbel;
        sorbel.setConnectionString(source);
        // The spy shows more than the empty name does: a name set for a moment and taken back
        // would be counted.
        QSignalSpy names(&sorbel, &Sorbel::connectionNameChanged);
        QVERIFY(!sorbel.test());
        QVERIFY2(!sorbel.lastError().isEmpty(), qPrintable(source));
        QVERIFY(sorbel.connectionName().isEmpty());
        QCOMPARE(names.count(), 0);
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
    }
    // A good source right after the failures shows that they left nothing in its way. test()
    // closes its connection on success as well, so no name remains here either.
    Sorbel good;
    good.setConnectionString("KelvaneUser");
    QVERIFY2(good.test(), qPrintable(good.lastError()));
    QVERIFY(good.lastError().isEmpty());
    QVERIFY(good.connectionName().isEmpty());
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

void TestSorbel::fileDsnConnects()
{
    const QString path = m_folder + QStringLiteral("/orders.dsn");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file source has the single section [ODBC] and names its driver itself, so it needs no
    // entry in either list. The file must be closed before the connect, or part of it might still
    // be buffered.
    file.write("[ODBC]\nDRIVER=SQLite3\nDatabase=" + m_database.toUtf8() + "\n");
    file.close();
    Sorbel sorbel;
    // Qt's ODBC driver takes a name containing ".dsn" for a file source, so the bare path is
    // enough as the connection string.
    sorbel.setConnectionString(path);
    QVERIFY2(sorbel.getTables(), qPrintable(sorbel.lastError()));
    QCOMPARE(sorbel.tables(), QStringList{"Orders"});
}

void TestSorbel::getTablesListsTablesOnly()
{
    Sorbel sorbel;
    sorbel.setConnectionString("KelvaneSystem");
    // A list from before must be replaced by a successful call, not added to.
    sorbel.setTables({"old"});
    QVERIFY(sorbel.getTables());
    QCOMPARE(sorbel.tables(), QStringList{"Orders"}); // the view is left out
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

    sorbel.setConnectionString("NoSuchDsn");
    QVERIFY(!sorbel.getTables());
    // A failed call leaves the list of the last good one.
    QCOMPARE(sorbel.tables(), QStringList{"Orders"});
}

void TestSorbel::getTableDataLoadsEveryRow()
{
    Sorbel sorbel(joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", "", "Orders", ""}));
    ODBCTableModel *model = sorbel.getTableData();
    QVERIFY2(model, qPrintable(sorbel.lastError()));
    QCOMPARE(model->rowCount(), 300);
    // Qt's SQL models fetch in blocks of about 256 rows when the driver does not report the size
    // of a result. The 300 rows of the sample are more than one block, so a model that stopped
    // after the first would fail here.
    QVERIFY(!model->canFetchMore());
    QCOMPARE(model->columnCount(), 5);
    QCOMPARE(model->data(model->index(299, 1)).toString(), QStringLiteral("Item 299"));
    // The model's own statement worked: no other was set.
    QCOMPARE(model->selectStatement(), model->query().lastQuery());
    // The fallback statements begin with "SELECT * FROM"; any other beginning shows that the model
    // built the statement itself.
    QVERIFY2(!model->selectStatement().startsWith("SELECT * FROM"), qPrintable(model->selectStatement()));
    QCOMPARE(sorbel.tables(), QStringList{"Orders"});
    // Unlike test() and getTables(), getTableData() leaves the connection open, since the model
    // still reads through it. Closing is up to the caller.
    QCOMPARE(sorbel.connectionName(), Sorbel::C_ODBC_CONNECTION_NAME);
    QVERIFY(QSqlDatabase::database(Sorbel::C_ODBC_CONNECTION_NAME, false).isOpen());

    model->setSelectStatement("SELECT name FROM Orders");
    QCOMPARE(model->selectStatement(), QStringLiteral("SELECT name FROM Orders"));
    // The model goes before the connection: its query would otherwise still be using the
    // connection when the name is removed.
    delete model;
    sorbel.close();
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

void TestSorbel::getTableDataOnMissingTable()
{
    Sorbel sorbel(joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", "", "Nope", ""}));
    QVERIFY(!sorbel.getTableData());
    const QString error = sorbel.lastError();
    // The text carries the statement that was tried, with the table name in double quotes, and
    // then the driver's own message.
    QVERIFY2(error.startsWith(QStringLiteral("ODBC Database error: Query:[SELECT * FROM \"Nope\"] returned Error:[")), qPrintable(error));
    QVERIFY2(error.contains("no such table", Qt::CaseInsensitive), qPrintable(error));
    // The connection stays open after a failed select, as after a good one.
    QCOMPARE(sorbel.connectionName(), Sorbel::C_ODBC_CONNECTION_NAME);
    sorbel.close();

    sorbel.setConnectionString("NoSuchDsn");
    QVERIFY(!sorbel.getTableData());
    // That prefix marks a failed select. A connect that fails is reported without it, which keeps
    // the two cases apart.
    QVERIFY(!sorbel.lastError().startsWith("ODBC Database error"));
    sorbel.close();
}

void TestSorbel::oddTableNamesFallBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");
    // The model's own statement splits a dotted name into schema and table; the name in
    // single quotes then works, unless it holds one itself.
    QTest::newRow("dotted") << "Sales.2024" << "SELECT * FROM 'Sales.2024'";
    // In single quotes this name would end after "it", so square brackets are tried instead.
    QTest::newRow("dotted with a quote") << "it's.x" << "SELECT * FROM [it's.x]";
}

void TestSorbel::oddTableNamesFallBack()
{
    QFETCH(QString, table);
    QFETCH(QString, statement);
    const QString file = m_folder + QStringLiteral("/odd.db");
    QFile::remove(file);
    {
        // The table is made through Qt's SQLite driver, so the odd name reaches the file exactly
        // as given, without passing through the code under test.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "odd");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QString quoted = table;
        quoted.replace('"', "\"\"");
        QVERIFY(q.exec("CREATE TABLE \"" + quoted + "\" (a INTEGER, b TEXT)"));
        QVERIFY(q.exec("INSERT INTO \"" + quoted + "\" VALUES (1, 'one'), (2, 'two')"));
    }
    QSqlDatabase::removeDatabase("odd");

    Sorbel sorbel;
    // A connection string that names the driver section and the file needs no data source, so the
    // lists stay as they are.
    sorbel.setConnectionString("DRIVER={SQLite3};DATABASE=" + file + ";");
    sorbel.setTablename(table);
    std::unique_ptr<ODBCTableModel> model(sorbel.getTableData());
    QVERIFY2(model, qPrintable(sorbel.lastError()));
    QCOMPARE(model->selectStatement(), statement);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("two"));
    model.reset();
    sorbel.close();

    // The connection has been closed, yet the description is still in place, so the snapshot can
    // open one of its own. It has to find its way past the odd name just as the model did.
    std::unique_ptr<ODBCTableSnapshot> snapshot(sorbel.getTableSnapshot());
    QVERIFY2(snapshot, qPrintable(sorbel.lastError()));
    QCOMPARE(snapshot->rowCount(), 2);
    QCOMPARE(snapshot->columnNames(), QStringList({"a", "b"}));
    QCOMPARE(snapshot->data(snapshot->index(1, 0)), QVariant(2));
}

void TestSorbel::secondOpenReplacesFirst()
{
    Sorbel first, second;
    first.setConnectionString("KelvaneUser");
    second.setConnectionString("DRIVER={SQLite3};DATABASE=" + m_database + ";");
    QVERIFY(first.open());
    // Qt warns when a connection is added under a name in use. Announcing the message also makes
    // it required: the test fails if it does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("duplicate connection name"));
    QVERIFY(second.open());
    // The first object still holds the name, but the connection behind it is now the second's, as
    // its database name shows.
    QCOMPARE(first.connectionName(), Sorbel::C_ODBC_CONNECTION_NAME);
    QCOMPARE(QSqlDatabase::connectionNames().count(Sorbel::C_ODBC_CONNECTION_NAME), 1);
    QCOMPARE(QSqlDatabase::database(Sorbel::C_ODBC_CONNECTION_NAME).databaseName(), second.connectionString());
    second.close();
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

// A table loaded on a worker arrives on this thread with every cell, typed as the SQL
// model types it, and needs no connection: a later open() does not touch it.
void TestSorbel::snapshotOnWorkerOutlivesLaterOpen()
{
    // What the SQL model shows, read before any other connection replaces its own.
    Sorbel reference(joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", "", "Orders", ""}));
    ODBCTableModel *model = reference.getTableData();
    QVERIFY(model);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    // Cells are stored row after row: with five columns, row 2, column 3 is at 2 * 5 + 3 = 13.
    QList<QVariant> expected;
    QList<QVariant> headers;
    for (int c = 0; c < columns; ++c)
        headers << model->headerData(c, Qt::Horizontal);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            expected << model->data(model->index(r, c));
    }
    delete model;
    reference.close();

    // Closing the reference did not clear its description, so the loader starts from the same data
    // string.
    auto *loader = new Sorbel(reference.createKelvaneString());
    // A QObject can be moved to another thread only from the one it lives in, so the worker itself
    // has to hand the snapshot over; the second argument tells it where to. result() waits for the
    // load, so the loader may be read and deleted afterwards.
    ODBCTableSnapshot *snapshot = QtConcurrent::run(&Sorbel::getTableSnapshot, loader, QThread::currentThread(), nullptr).result();
    QVERIFY2(snapshot, qPrintable(loader->lastError()));
    delete loader;
    QCOMPARE(snapshot->thread(), QThread::currentThread());
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

    QCOMPARE(snapshot->rowCount(), rows);
    QCOMPARE(snapshot->columnCount(), columns);
    for (int c = 0; c < columns; ++c)
        QCOMPARE(snapshot->headerData(c, Qt::Horizontal), headers.at(c));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant &want = expected.at(r * columns + c);
            const QVariant got = snapshot->data(snapshot->index(r, c));
            // Comparing two variants may convert between number types and takes a null string for
            // an empty one, so type and null state are checked before the values.
            QVERIFY2(got.metaType() == want.metaType(), qPrintable(QStringLiteral("%1,%2: %3 vs %4").arg(r).arg(c).arg(got.metaType().name(), want.metaType().name())));
            QCOMPARE(got.isNull(), want.isNull());
            QCOMPARE(got, want);
        }
    }
    // The day column starts at 1 January 2024, so row 1 holds the second. Row 0 has no note, since
    // 0 is a multiple of three.
    QCOMPARE(snapshot->data(snapshot->index(1, 3)).toDate(), QDate(2024, 1, 2));
    QVERIFY(snapshot->isNull(0, 4));
    QCOMPARE(snapshot->text(0, 4), QString());
    QCOMPARE(snapshot->text(7, 1), QStringLiteral("Item 7"));
    // The last row is 299; asking for row 300 gives an empty text.
    QCOMPARE(snapshot->text(300, 0), QString());
    QCOMPARE(snapshot->columnNames(), QStringList({"id", "name", "price", "day", "note"}));

    Sorbel later;
    later.setConnectionString("KelvaneUser");
    // test() and open() both use the shared connection name, and the snapshot's cells must read
    // the same after them.
    QVERIFY(later.test());
    QVERIFY(later.open());
    QCOMPARE(snapshot->text(299, 1), QStringLiteral("Item 299"));
    QCOMPARE(snapshot->data(snapshot->index(299, 0)), QVariant(300));
    later.close();
    delete snapshot;
}

void TestSorbel::snapshotOfMissingTableFails()
{
    // The first source connects and lacks the table, the second does not connect at all.
    for (const QString &source : {QStringLiteral("KelvaneUser"), QStringLiteral("NoSuchDsn")}) {
        Sorbel sorbel(joined({"ox_sorbel_data_string", source, "", "", "0", "", "Nope", ""}));
        QVERIFY(!QtConcurrent::run(&Sorbel::getTableSnapshot, &sorbel, nullptr, nullptr).result());
        QVERIFY(!sorbel.lastError().isEmpty());
        // Here a snapshot differs from getTableData(), which keeps its connection after a failed
        // select.
        QVERIFY(sorbel.connectionName().isEmpty());
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
    }
}

namespace {

// A SQLite database of tables made for the bounds, held low in the tests (2 columns,
// 3 rows, 1 MB a cell, 2 MB of cells): Fits (a cell of exactly 1 MB, two bytes a
// character), Long (a cell of 1 MB and a byte), Four (4 rows), Three (3 columns), Pair
// (2 cells of 1 MB), Broken (a view whose third row SQLite cannot give) and Slow (a cell
// of 8 MB).
QString boundsDatabase(const QString &folder)
{
    const QString file = folder + QStringLiteral("/bounds.db");
    // Built at the first call and reused by later slots. An empty return means that the file could
    // not be made, which the callers check.
    if (QFile::exists(file))
        return file;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bounds"));
        db.setDatabaseName(file);
        if (!db.open())
            return QString();
        QSqlQuery q(db);
        // Returns whether the insert worked, so that it can stand in the chain of conditions
        // below.
        const auto text = [&q](const QString &table, int id, const QString &body) {
            q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table));
            q.addBindValue(id);
            q.addBindValue(body);
            return q.exec();
        };
        // 1 << 19 is 524288 characters, and U+00E9 takes two bytes in UTF-8: 1048576 bytes,
        // exactly 1 MB. One more ASCII character makes the cell of Long.
        const QString mb(1 << 19, QChar(0xE9));
        // The chain stops at the first statement that fails. Four has to be filled for Broken to
        // have rows: for id 3 the view takes abs() of the smallest 64-bit integer, whose positive
        // counterpart does not fit, and SQLite reports an overflow there, after rows 1 and 2 came
        // out well.
        const bool made = q.exec(QStringLiteral("CREATE TABLE Fits (id INTEGER, body TEXT)")) && text("Fits", 1, mb)
                          && q.exec(QStringLiteral("CREATE TABLE Long (id INTEGER, body TEXT)"))
                          && text("Long", 1, mb + QLatin1Char('x'))
                          && q.exec(QStringLiteral("CREATE TABLE Pair (id INTEGER, body TEXT)")) && text("Pair", 1, mb)
                          && text("Pair", 2, mb) && q.exec(QStringLiteral("CREATE TABLE Four (id INTEGER)"))
                          && q.exec(QStringLiteral("INSERT INTO Four VALUES (1), (2), (3), (4)"))
                          && q.exec(QStringLiteral("CREATE TABLE Three (a INTEGER, b INTEGER, c INTEGER)"))
                          && q.exec(QStringLiteral("CREATE VIEW Broken AS SELECT id, CASE WHEN id = 3 THEN "
                                                   "abs(-9223372036854775808) ELSE id END AS v FROM Four"))
                          && q.exec(QStringLiteral("CREATE TABLE Slow (id INTEGER, body TEXT)"))
                          && text("Slow", 1, QString(8 << 20, QLatin1Char('s')));
        if (!made)
            return QString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bounds"));
    return file;
}

} // namespace

// A table past a bound, or with a row the driver cannot give, loads nothing: LastError
// names the table and the bound or the driver's reason, and no connection stays.
void TestSorbel::snapshotHeldToItsBounds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");
    // A cell of exactly the limit still passes; one byte more does not.
    QTest::newRow("a cell of 1 MB") << "Fits" << QString();
    QTest::newRow("a cell past 1 MB") << "Long" << "Table \"Long\": a cell of it holds more than 1 MB";
    QTest::newRow("four rows") << "Four" << "Table \"Four\": it has more than 3 rows";
    QTest::newRow("three columns") << "Three" << "Table \"Three\": it has more than 2 columns";
    // Neither cell passes 1 MB and two rows are within the limit of three. The two texts alone
    // already fill the 2 MB and the ids come on top, so it is the bound on the whole table that
    // stops this load.
    QTest::newRow("2 MB of cells") << "Pair" << "Table \"Pair\": it would take more than 2 MB of memory";
    // The expected text ends where the driver's own reason begins, which is why the errors are
    // compared by their beginning.
    QTest::newRow("a row SQLite cannot give") << "Broken" << "Table \"Broken\": row 3 cannot be read: ";
}

void TestSorbel::snapshotHeldToItsBounds()
{
    QFETCH(QString, table);
    QFETCH(QString, error);
    const QString database = boundsDatabase(m_folder);
    QVERIFY(!database.isEmpty());
    kelvane::SourceBounds bounds;
    bounds.columns = 2;
    bounds.rows = 3;
    // Widened to 64 bits before the shift: 1048576 bytes for a cell, 2097152 for the table.
    bounds.cellBytes = qint64(1) << 20;
    bounds.tableBytes = qint64(2) << 20;
    // Row by row (StepAPI), so that a row SQLite cannot give fails when it is fetched,
    // after the rows before it.
    Sorbel sorbel;
    sorbel.setConnectionString("DRIVER={SQLite3};DATABASE=" + database + ";StepAPI=1;");
    sorbel.setTablename(table);
    // The empty function at the end means that no progress is reported. The worker uses this
    // thread's objects, which stay alive because result() waits for it.
    std::unique_ptr<ODBCTableSnapshot> snapshot(
        QtConcurrent::run(&Sorbel::getTableSnapshotWithin, &sorbel, nullptr, nullptr, bounds,
                          std::function<void(qint64)>())
            .result());
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
    if (error.isEmpty()) {
        QVERIFY2(snapshot, qPrintable(sorbel.lastError()));
        // The whole cell has to come back, not a text cut off at the limit.
        QCOMPARE(snapshot->text(0, 1), QString(1 << 19, QChar(0xE9)));
        return;
    }
    QVERIFY(!snapshot);
    QVERIFY2(sorbel.lastError().startsWith(error), qPrintable(sorbel.lastError()));
    if (table == QStringLiteral("Broken"))
        QVERIFY2(sorbel.lastError().contains(QStringLiteral("integer overflow")), qPrintable(sorbel.lastError()));
}

// Raised inside a long cell, the stop flag ends the load before the next piece of it.
void TestSorbel::cancelInsideALongCell()
{
    const QString database = boundsDatabase(m_folder);
    QVERIFY(!database.isEmpty());
    Sorbel sorbel;
    sorbel.setConnectionString("DRIVER={SQLite3};DATABASE=" + database + ";");
    sorbel.setTablename(QStringLiteral("Slow"));
    // The flag and the list are used by the worker through references; both outlive it, since
    // result() returns after the load has ended.
    std::atomic_bool stop{false};
    QList<qint64> heard;
    const auto progress = [&](qint64 bytes) {
        heard << bytes;
        // The report after the id is far below 1000 bytes, so the flag goes up with the first
        // piece of the long cell.
        if (bytes > 1000)
            stop = true;
    };
    // The default bounds are used here, not the low ones of the slot before, so that the stop flag
    // is what ends the load.
    std::unique_ptr<ODBCTableSnapshot> snapshot(
        QtConcurrent::run(&Sorbel::getTableSnapshotWithin, &sorbel, nullptr, &stop, kelvane::SourceBounds(),
                          std::function<void(qint64)>(progress))
            .result());
    QVERIFY(!snapshot);
    QVERIFY(stop);
    // The id, then the first piece of the cell: nothing more of it was read.
    QCOMPARE(heard.size(), 2);
    // The cell has 8 MB; a last report below 1 MB shows that most of it was never fetched.
    QVERIFY(heard.last() < (qint64(1) << 20));
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

// Jobs started on several threads at once take turns with the one connection: each
// finds it its own, none tears down another's. A load given up before its turn ends
// without a table and without a connection.
void TestSorbel::jobsOnSeveralThreadsTakeTurns()
{
    const QString data = joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", "", "Orders", ""});
    QList<QFuture<bool>> jobs;
    // Twelve jobs, four of each kind: 0, 3, 6 and 9 load a snapshot, 1, 4, 7 and 10 test the
    // source, 2, 5, 8 and 11 list the tables. Each has its own Sorbel, so the connection name is
    // what they compete for.
    for (int i = 0; i < 12; ++i) {
        jobs << QtConcurrent::run([data, i] {
            Sorbel sorbel(data);
            if (i % 3 == 1)
                return sorbel.test();
            if (i % 3 == 2)
                return sorbel.getTables() && sorbel.tables().contains(QStringLiteral("Orders"));
            const std::unique_ptr<ODBCTableSnapshot> snapshot(sorbel.getTableSnapshot());
            return snapshot && snapshot->rowCount() == 300 && snapshot->text(299, 1) == QStringLiteral("Item 299");
        });
    }
    for (int i = 0; i < jobs.size(); ++i)
        QVERIFY2(jobs[i].result(), qPrintable(QString::number(i)));
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

    // This thread holds the turn until the slot ends, so the load below cannot get it and has to
    // notice the raised flag while it waits.
    const SorbelTurn otherJob;
    const std::atomic_bool stop{true};
    Sorbel sorbel(data);
    QVERIFY(!QtConcurrent::run(&Sorbel::getTableSnapshot, &sorbel, nullptr, &stop).result());
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

// The program's connection jobs run on a thread of their own, one after the other in
// the order they were started. While one of them holds that thread, the other jobs of the
// process still find Qt's pool free, even a pool of one thread.
void TestSorbel::jobsRunInOrderOnTheirOwnThread()
{
    QThreadPool *global = QThreadPool::globalInstance();
    // The pool belongs to the whole process, so its limit is noted here and put back further down.
    const int threads = global->maxThreadCount();
    global->setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore release;
    // The first job reports that it has begun and then blocks, which keeps the thread of the job
    // pool busy until the slot releases it.
    const QFuture<QThread *> first = QtConcurrent::run(sorbelJobPool(), [&] {
        started.release();
        release.acquire();
        return QThread::currentThread();
    });
    // Without this wait the jobs below could be queued before the first one really holds the
    // thread.
    started.acquire();

    const QString data = joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", "", "Orders", ""});
    QMutex mutex;
    QList<int> order;
    QList<QFuture<QThread *>> jobs;
    for (int i = 0; i < 6; ++i) {
        jobs << QtConcurrent::run(sorbelJobPool(), [&, i] {
            {
                // The lock covers the list alone and is dropped before the connection is tested.
                const QMutexLocker lock(&mutex);
                order << i;
            }
            Sorbel sorbel(data);
            // A failed test gives a null pointer, which the comparison of threads at the end
            // catches as well.
            return sorbel.test() ? QThread::currentThread() : nullptr;
        });
    }
    QVERIFY(QtConcurrent::run([] { return true; }).result());
    QVERIFY(sorbelJobsRunning());
    // None of the six has begun, because the first job still holds their thread.
    QVERIFY(order.isEmpty());

    // Waited for through the pool: a future's own wait would run a job still queued on
    // the waiting thread.
    release.release();
    sorbelJobPool()->waitForDone();
    global->setMaxThreadCount(threads);
    QVERIFY(!sorbelJobsRunning());
    QCOMPARE(order, QList<int>({0, 1, 2, 3, 4, 5}));
    for (const QFuture<QThread *> &job : std::as_const(jobs))
        QCOMPARE(job.result(), first.result());
}

// Every connection goes to the driver with a login timeout: the one the options set, or,
// when they set none (or 0, no limit), the library's own.
void TestSorbel::connectionsHaveALoginTimeout_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("given");
    // The library's entry is built from its constant, so the rows follow a change of the number of
    // seconds.
    const QString own = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(Sorbel::LoginTimeoutSeconds);
    QTest::newRow("none") << QString() << own;
    // The entry is added after the given options, with a semicolon put between them where they do
    // not end in one.
    QTest::newRow("others") << "SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"
                            << "SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;" + own;
    // A limit already set is respected, and the text goes through unchanged down to its last
    // semicolon.
    QTest::newRow("own") << "SQL_ATTR_LOGIN_TIMEOUT=3;SQL_ATTR_CONNECTION_TIMEOUT=1;"
                         << "SQL_ATTR_LOGIN_TIMEOUT=3;SQL_ATTR_CONNECTION_TIMEOUT=1;";
    // The zero entry is taken out, not left beside the new one, and the semicolon already there is
    // not doubled.
    QTest::newRow("no limit") << "SQL_ATTR_LOGIN_TIMEOUT=0;SQL_ATTR_CONNECTION_TIMEOUT=1;"
                              << "SQL_ATTR_CONNECTION_TIMEOUT=1;" + own;
}

void TestSorbel::connectionsHaveALoginTimeout()
{
    QFETCH(QString, options);
    QFETCH(QString, given);
    Sorbel sorbel(joined({"ox_sorbel_data_string", "KelvaneUser", "", "", "0", options, "Orders", ""}));
    // getTableData() is used because it leaves the connection open, so that its options can be
    // read back from Qt.
    std::unique_ptr<ODBCTableModel> model(sorbel.getTableData());
    QVERIFY2(model, qPrintable(sorbel.lastError()));
    model.reset();
    // The false keeps database() from opening the connection just to look at it.
    QCOMPARE(QSqlDatabase::database(Sorbel::C_ODBC_CONNECTION_NAME, false).connectOptions(), given);
    // The added timeout goes to the driver only; the property still shows what was set.
    QCOMPARE(sorbel.connectionOptions(), options);
    sorbel.close();
}

// A host that takes the connection and never answers (a listening socket that says
// nothing): the connect fails once the login timeout is up, rather than never.
void TestSorbel::silentHostFailsAfterTheLoginTimeout()
{
    // PostgreSQL's driver is optional on a test machine, so its absence skips the slot and does
    // not fail it. The connection string names the library by its path.
    const QString driver = odbctest::driverPath(QStringLiteral("psqlodbcw.so"));
    if (driver.isEmpty())
        QSKIP("the PostgreSQL ODBC driver is not installed");
    QTcpServer silent;
    // No port is given, so the system picks a free one. It completes the TCP handshake by itself,
    // without an event loop here, so the client is connected and then waits for an answer that
    // does not come.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    Sorbel sorbel;
    sorbel.setConnectionString(QStringLiteral("DRIVER={%1};SERVER=127.0.0.1;PORT=%2;DATABASE=labels;")
                                   .arg(driver)
                                   .arg(silent.serverPort()));
    sorbel.setUserName(QStringLiteral("kel"));
    // One second keeps the test short.
    sorbel.setConnectionOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=1"));
    QVERIFY(!sorbel.test());
    // A connection already waiting shows that the driver did reach the server, so the failure was
    // not a refused connect.
    QVERIFY(silent.waitForNewConnection(0));
    QVERIFY2(sorbel.lastError().contains(QLatin1String("timeout"), Qt::CaseInsensitive), qPrintable(sorbel.lastError()));
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

QTEST_MAIN(TestSorbel)
#include "tst_sorbel.moc"
