/*
 * Tests Sorbel against a real PostgreSQL server that is started for this run and reached through
 * the ODBC driver. initTestCase starts the server, registers the source KelvanePg, fills a table
 * and stores a description of it as text in m_data. Each test builds its own Sorbel from that
 * text, so none sees another's changes. The server is stopped in cleanupTestCase, or by its
 * destructor if that did not happen.
 */
#include "privatehome.h"
#include "odbcfixture.h"
#include "odbctablemodel.h"
#include "odbctablesnapshot.h"
#include "sorbel.h"
#include "testsupport.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString User = QStringLiteral("kel");
// Contains a space, a semicolon and an equals sign, which separate the parts of an ODBC connection
// string. A password passed on without quoting would be cut at the semicolon.
const QString Password = QStringLiteral("Kel vane; pw=1");

// A PostgreSQL server of this test alone: a new cluster in a temporary folder, listening
// only on a Unix socket in that folder, with a password login for User. The server runs
// as "postgres" when the test runs as root, since PostgreSQL refuses root.
class PrivatePostgres
{
public:
    // The body runs before the members are destroyed, so the server is down before its folder is
    // removed.
    ~PrivatePostgres() { stop(); }

    QString folder() const { return m_dir.path(); }

    // Empty on success, else what went wrong.
    QString start()
    {
        // Sorted by name in reverse, so with 15 and 16 installed 16 is tried first.
        const QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        for (const QString &version : bins) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
            // Both tools are needed, so a version folder that has only one of them is passed over.
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl"))) {
                m_bin = bin;
                break;
            }
        }
        if (m_bin.isEmpty())
            return QStringLiteral("PostgreSQL is not installed (packages postgresql, odbc-postgresql)");
        if (odbctest::driverPath(QStringLiteral("psqlodbcw.so")).isEmpty())
            return QStringLiteral("the PostgreSQL ODBC driver is not installed (package odbc-postgresql)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        // Gone with the test process however that ends; a server left running then
        // shuts itself down once its lock file is gone.
        kelvane::test::removeWhenProcessEnds(m_dir.path());

        const QString pwfile = m_dir.path() + QStringLiteral("/pw");
        QFile pw(pwfile);
        if (!pw.open(QIODevice::WriteOnly) || pw.write(Password.toUtf8() + '\n') < 0)
            return QStringLiteral("cannot write the password file");
        // Closing flushes the password to disk, where initdb reads it as a separate process.
        pw.close();
        if (geteuid() == 0) {
            const passwd *postgres = getpwnam("postgres");
            if (!postgres)
                return QStringLiteral("no user \"postgres\" to run the server as");
            // The temporary folder and the password file belong to root at this point, and
            // "postgres" could neither enter the one nor read the other.
            for (const QString &path : {m_dir.path(), pwfile}) {
                if (chown(QFile::encodeName(path).constData(), postgres->pw_uid, postgres->pw_gid) != 0)
                    return QStringLiteral("cannot hand %1 to postgres").arg(path);
            }
            // From here on run() starts the tools through runuser.
            m_runAs = true;
        }
        QString out;
        // Password login applies to the local socket too, without which wrongPasswordFails could
        // not fail. Skipping the sync to disk saves time on a cluster that is thrown away.
        if (!run(QStringLiteral("initdb"), {"-D", dataDir(), "-A", "scram-sha-256", "--pwfile=" + pwfile,
                                            "-U", User, "-E", "UTF8", "--no-sync"}, &out))
            return QStringLiteral("initdb failed: ") + out;
        // The empty listen_addresses turns TCP off and -k puts the socket into the folder. With -w
        // the call returns only once the server accepts connections, so initTestCase can connect
        // at once.
        if (!run(QStringLiteral("pg_ctl"), {"-D", dataDir(), "-o", "-k " + m_dir.path() + " -c listen_addresses=''",
                                            "-l", m_dir.path() + "/pg.log", "-w", "start"}, &out))
            return QStringLiteral("the server did not start: ") + out + log();
        // Set only after a successful start, so stop() has no effect when start() gave up earlier.
        m_running = true;
        return QString();
    }

    void stop()
    {
        if (!m_running)
            return;
        // Cleared first, so the destructor's call after cleanupTestCase does nothing.
        m_running = false;
        QString out;
        // The fast mode ends open sessions instead of waiting for them to leave.
        run(QStringLiteral("pg_ctl"), {"-D", dataDir(), "-m", "fast", "-w", "stop"}, &out);
    }

    // Empty when the server has not written a log yet, so it can be appended to any error text.
    QString log() const
    {
        QFile file(m_dir.path() + QStringLiteral("/pg.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // A folder of its own, because initdb wants an empty one and the password file, log and socket
    // lie beside it.
    QString dataDir() const { return m_dir.path() + QStringLiteral("/data"); }

    // Needs m_bin to be set and out to be non-null, as the output is stored on failure too.
    bool run(const QString &tool, const QStringList &args, QString *out)
    {
        QProcess process;
        // Error output is merged in, so the texts returned by start() include the tool's
        // complaint.
        process.setProcessChannelMode(QProcess::MergedChannels);
        const QString program = m_bin + QLatin1Char('/') + tool;
        if (m_runAs)
            process.start(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--", program} + args);
        else
            process.start(program, args);
        const bool done = process.waitForFinished(60000);
        *out = QString::fromLocal8Bit(process.readAll());
        // The exit code counts only after a normal exit. A tool that does not start, crashes or
        // takes longer than 60 seconds gives false.
        return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // In the system's temporary folder: the server runs as "postgres", who may not enter
    // the folders private to this test process.
    QTemporaryDir m_dir{QStringLiteral("/tmp/kelvane-pg-XXXXXX")};
    // Empty until start() has found an installation.
    QString m_bin;
    bool m_runAs = false;
    bool m_running = false;
};

} // namespace

class TestSorbelPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsTablesWithPassword();
    void wrongPasswordFails();
    void roundTripThroughDataString();

private:
    PrivatePostgres m_server;
    // The description with the real password, written by initTestCase and only read by the tests.
    QString m_data;
};

void TestSorbelPostgres::initTestCase()
{
    const QString error = m_server.start();
    // A missing server or driver fails the run here, with the reason, and Qt Test then skips the
    // tests.
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString folder = kelvane::test::freshDir(QStringLiteral("odbc"));
    // A server name that starts with a slash is taken as the folder of a Unix socket, which is how
    // the source reaches a server without TCP.
    odbctest::configure(folder,
                        {{"KelvanePg", "PostgreSQL Unicode",
                          {"Servername=" + m_server.folder(), "Database=postgres"}}},
                        {});

    // The table, made through a connection of the test's own.
    {
        // The block ends the lifetime of the query and the connection object, since removeDatabase
        // warns about a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "setup");
        db.setDatabaseName("KelvanePg");
        db.setUserName(User);
        // Qt puts the password into a connection string, so the braces keep its semicolon and
        // equals sign from being read as separators.
        db.setPassword("{" + Password + "}");
        QVERIFY2(db.open(), qPrintable(db.lastError().text() + m_server.log()));
        QSqlQuery q(db);
        QVERIFY2(q.exec("CREATE TABLE parts (id integer PRIMARY KEY, name text, price numeric(10,2), "
                        "made date, stamp timestamp, active boolean, weight double precision)"),
                 qPrintable(q.lastError().text()));
        // Exists so that listsTablesWithPassword can show that views are left out: it expects
        // parts alone.
        QVERIFY(q.exec("CREATE VIEW part_names AS SELECT name FROM parts"));
        // Row 2 brings text outside ASCII and a timestamp at midnight, and row 3 is NULL in every
        // column but the key.
        QVERIFY2(q.exec("INSERT INTO parts VALUES "
                        "(1, 'Bolt', 1.25, '2024-03-05', '2024-03-05 14:07:09', true, 0.5), "
                        "(2, 'Schraube ÄÖÜ €', 10.00, '1999-12-31', '2000-01-01 00:00:00', false, 1e6), "
                        "(3, NULL, NULL, NULL, NULL, NULL, NULL)"),
                 qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase("setup");

    Sorbel description;
    description.setConnectionString("KelvanePg");
    description.setUserName(User);
    // Given without braces, unlike above, so the quoting is up to Sorbel.
    description.setPassword(Password);
    description.setTablename("parts");
    m_data = description.createKelvaneString();
}

void TestSorbelPostgres::cleanupTestCase()
{
    m_server.stop();
}

void TestSorbelPostgres::listsTablesWithPassword()
{
    Sorbel sorbel(m_data);
    QVERIFY2(sorbel.getTables(), qPrintable(sorbel.lastError()));
    QCOMPARE(sorbel.tables(), QStringList{"parts"});
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

void TestSorbelPostgres::wrongPasswordFails()
{
    Sorbel sorbel(m_data);
    sorbel.setPassword("wrong");
    QVERIFY(!sorbel.test());
    // The server's own words show that the login was refused, not that the server was out of
    // reach.
    QVERIFY2(sorbel.lastError().contains("password authentication failed"), qPrintable(sorbel.lastError()));
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

// The stored form blanks the password; with the password given again the table loads on
// a worker, every column type intact, and the connection is gone afterwards.
void TestSorbelPostgres::roundTripThroughDataString()
{
    Sorbel toStore(m_data);
    toStore.setPassword(Sorbel::blankPassword());
    const QString stored = toStore.createKelvaneString();
    QVERIFY(!stored.contains(Password));

    auto *loader = new Sorbel(stored);
    QCOMPARE(loader->password(), Sorbel::blankPassword());
    // Shows that the server insists on the password, so the later success is due to the one set
    // next.
    QVERIFY(!loader->test());
    loader->setPassword(Password);
    // result() waits for the worker. The connection is opened and used there, as Qt ties a
    // database connection to the thread that created it.
    std::unique_ptr<ODBCTableSnapshot> snapshot(QtConcurrent::run(&Sorbel::getTableSnapshot, loader, nullptr, nullptr).result());
    // Copied before the loader is deleted. The snapshot is read after that, so it must not depend
    // on the loader.
    const QString error = loader->lastError();
    delete loader;
    QVERIFY2(snapshot, qPrintable(error));
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

    QCOMPARE(snapshot->columnNames(), QStringList({"id", "name", "price", "made", "stamp", "active", "weight"}));
    QCOMPARE(snapshot->rowCount(), 3);
    // Rows and columns count from 0, so cell(1, 1) is the name in the row with id 2.
    auto cell = [&](int r, int c) { return snapshot->data(snapshot->index(r, c)); };
    QCOMPARE(cell(0, 0).toInt(), 1);
    QCOMPARE(cell(1, 1).toString(), QStringLiteral("Schraube ÄÖÜ €"));
    QCOMPARE(cell(0, 2).toString(), QStringLiteral("1.25"));
    QCOMPARE(cell(0, 3), QVariant(QDate(2024, 3, 5)));
    QCOMPARE(cell(0, 4).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    QCOMPARE(cell(1, 5).toBool(), false);
    QCOMPARE(cell(1, 6).toDouble(), 1e6);
    // Column 0 is the primary key and cannot be NULL, so it is exempt.
    for (int c = 0; c < 7; ++c)
        QVERIFY(c == 0 || snapshot->isNull(2, c));

    // The same rows through the SQL model, as the library also offers them. A NULL
    // stays empty in the snapshot, where the SQL model shows a NULL number as 0.
    Sorbel direct(m_data);
    std::unique_ptr<ODBCTableModel> model(direct.getTableData());
    QVERIFY2(model, qPrintable(direct.lastError()));
    QCOMPARE(model->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 7; ++c) {
            // NULL cells are left out because the two models show them differently, as the checks
            // on column 6 make plain.
            if (!snapshot->isNull(r, c))
                QCOMPARE(cell(r, c), model->data(model->index(r, c)));
        }
    }
    QCOMPARE(model->data(model->index(2, 6)).toString(), QStringLiteral("0"));
    QCOMPARE(cell(2, 6).toString(), QString());
    // The model reads through the connection of direct, so it has to go before that connection is
    // closed.
    model.reset();
    direct.close();
}

QTEST_MAIN(TestSorbelPostgres)
#include "tst_sorbelpostgres.moc"
