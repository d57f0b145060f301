#pragma once

#include <QStringList>

// The ODBC driver manager (unixODBC): which data sources and drivers it knows.
namespace kelvane::odbc {

// First-fetch directions of the data-source enumeration.
constexpr unsigned short FetchFirstUser = 31;   // SQL_FETCH_FIRST_USER
constexpr unsigned short FetchFirstSystem = 32; // SQL_FETCH_FIRST_SYSTEM

// Names of the data sources listed from the given first-fetch direction, in the driver
// manager's order. A failing call ends the list with what was found so far.
QStringList dataSources(unsigned short direction);

// Descriptions of the installed drivers, in the driver manager's order.
QStringList drivers();

} // namespace kelvane::odbc

namespace kelvane::odbc {

// The connection string that the file DSN at `path` (a ".dsn" file, its [ODBC] section)
// stands for: "DRIVER={...};key=value;..." in the file's order. Empty when the path is
// no readable file DSN naming a driver.
QString fileDsnConnectionString(const QString &path);

} // namespace kelvane::odbc
