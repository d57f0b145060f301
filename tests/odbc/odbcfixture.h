#pragma once

#include <QString>
#include <QStringList>

// A private set-up of the ODBC driver manager for a test process: its own driver list
// (odbcinst.ini naming the SQLite3 and PostgreSQL drivers by full path), its own system
// data sources and its own user data sources, each an odbc.ini section per source.
namespace odbctest {

// The full path of an ODBC driver library installed on the machine; empty when absent.
QString driverPath(const QString &fileName);

struct DataSource
{
    QString name;
    QString driver;   // a driver section of the private odbcinst.ini
    QStringList keys; // "Key=value" lines
};

// Writes the driver list and the two source lists into `folder` and points the driver
// manager at them (ODBCSYSINI, ODBCINI). Call again to change the lists, always with the
// same folder: the driver manager keeps the first system folder it reads for the life
// of the process. The drivers are then loaded for good, so that a leak checker can
// still name them after the driver manager lets them go.
void configure(const QString &folder, const QList<DataSource> &user,
               const QList<DataSource> &system);

// A SQLite database at `file` with the table "Orders" (id, name, price, day, note) of
// `rows` rows, note NULL on every third row, a view "OrderNames" and, when `wide`, the
// table "Wide" of six columns and `rows` rows.
void createSampleDatabase(const QString &file, int rows, bool wide = false);

// The expected cells of row r of "Orders" (as their text).
QStringList orderRow(int r);

} // namespace odbctest
