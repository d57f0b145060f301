/*
 * Sets up the ODBC surroundings of a test process: ini files in a private folder, the environment
 * variables that name them, and a SQLite file with predictable rows. configure() finds the driver
 * libraries with driverPath(), writes the lists, then sets the variables and loads the libraries.
 * createSampleDatabase() stands apart from this and fills its tables through Qt's own SQLite
 * driver, taking text cells from orderRow(). Functions that check with QVERIFY return void,
 * because the macro leaves by a bare return.
 */
#include "odbcfixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

#include <dlfcn.h>

namespace odbctest {

QString driverPath(const QString &fileName)
{
    // Folders such as x86_64-linux-gnu come sorted by name, and the first one holding the file
    // wins; the plain folder is the last resort.
    const QStringList folders = QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu")}, QDir::Dirs);
    for (const QString &arch : folders) {
        const QString path = QStringLiteral("/usr/lib/%1/odbc/%2").arg(arch, fileName);
        if (QFile::exists(path))
            return path;
    }
    const QString plain = QStringLiteral("/usr/lib/odbc/") + fileName;
    return QFile::exists(plain) ? plain : QString();
}

namespace {

void keepDriversLoaded()
{
    // RTLD_NODELETE keeps a library mapped even after its last dlclose, so the handle need not be
    // stored. A driver that is not installed is passed over.
    for (const char *name : {"libsqlite3odbc.so", "psqlodbcw.so"}) {
        const QString path = driverPath(QString::fromLatin1(name));
        if (!path.isEmpty())
            dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NODELETE);
    }
}

void writeIni(const QString &path, const QList<DataSource> &sources)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QTextStream out(&file);
    for (const DataSource &source : sources) {
        out << '[' << source.name << "]\nDriver=" << source.driver << '\n';
        for (const QString &key : source.keys)
            out << key << '\n';
        out << '\n';
    }
}

} // namespace

void configure(const QString &folder, const QList<DataSource> &user, const QList<DataSource> &system)
{
    QDir().mkpath(folder);
    QFile drivers(folder + QStringLiteral("/odbcinst.ini"));
    QVERIFY(drivers.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&drivers);
    const QString sqlite = driverPath(QStringLiteral("libsqlite3odbc.so"));
    // SQLite is required, so its absence ends the set-up here, before the variables are set;
    // PostgreSQL is optional and merely gets no section.
    QVERIFY2(!sqlite.isEmpty(), "the SQLite ODBC driver (package libsqliteodbc) is not installed");
    out << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << sqlite << "\n\n";
    const QString postgres = driverPath(QStringLiteral("psqlodbcw.so"));
    if (!postgres.isEmpty())
        out << "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver\nDriver=" << postgres << "\n\n";
    // Closing flushes what the stream still buffers, so the driver list is complete on disk before
    // the driver manager is pointed at it.
    drivers.close();

    writeIni(folder + QStringLiteral("/odbc.ini"), system);
    writeIni(folder + QStringLiteral("/user-odbc.ini"), user);
    // ODBCSYSINI takes a folder, ODBCINI a file, hence the separate name of the user list beside
    // odbc.ini.
    qputenv("ODBCSYSINI", QFile::encodeName(folder));
    qputenv("ODBCINI", QFile::encodeName(folder + QStringLiteral("/user-odbc.ini")));
    keepDriversLoaded();
}

QStringList orderRow(int r)
{
    // Row 3 gives "4", "Item 3", "0.75", "2024-01-04" and a null note, as 3 % 3 is 0.
    return {QString::number(r + 1), QStringLiteral("Item %1").arg(r),
            QString::number(r * 0.25), QDate(2024, 1, 1).addDays(r).toString(Qt::ISODate),
            r % 3 == 0 ? QString() : QStringLiteral("note %1").arg(r)};
}

void createSampleDatabase(const QString &file, int rows, bool wide)
{
    QFile::remove(file);
    const QString name = QStringLiteral("fixture-") + file;
    {
        // The inner block destroys the query and the handle before removeDatabase(), which must
        // not find the connection in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Orders (id INTEGER, name TEXT, price REAL, day DATE, note TEXT)")));
        QVERIFY(q.exec(QStringLiteral("CREATE VIEW OrderNames AS SELECT name FROM Orders")));
        // One transaction around the inserts spares SQLite a commit per row.
        db.transaction();
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO Orders VALUES (?, ?, ?, ?, ?)")));
        for (int r = 0; r < rows; ++r) {
            const QStringList cells = orderRow(r);
            q.addBindValue(r + 1);
            q.addBindValue(cells.at(1));
            q.addBindValue(r * 0.25);
            q.addBindValue(cells.at(3));
            q.addBindValue(cells.at(4).isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cells.at(4)));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        if (wide) {
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE Wide (a INTEGER, b TEXT, c REAL, d TEXT, e INTEGER, f TEXT)")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO Wide VALUES (?, ?, ?, ?, ?, ?)")));
            for (int r = 0; r < rows; ++r) {
                q.addBindValue(r);
                q.addBindValue(QStringLiteral("customer %1").arg(r));
                q.addBindValue(r * 1.5);
                q.addBindValue(QStringLiteral("street %1").arg(r % 977));
                q.addBindValue(r % 100);
                q.addBindValue(QStringLiteral("city %1").arg(r % 53));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace odbctest
