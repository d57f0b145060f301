/*
 * Holds the description of a data source and turns it into one text and back. The constructor
 * reads the fields by position once isValidKelvaneString() has accepted the text, so it and
 * createKelvaneString() must keep the same field order. The setters share assign(), which signals
 * real changes, while the constructor and clear() write the members directly. The driver and
 * data-source lists are kept per object, apart from the description.
 */
#include "sorbel.h"

#include "odbcdrivermanager.h"

#include <QRegularExpression>

const QString Sorbel::C_ODBC_CONNECTION_NAME = QStringLiteral("ODBCConnectionName_OX");

namespace {

const QLatin1String Header("ox_sorbel_data_string");
// A Unicode noncharacter, which ordinary text is not expected to hold. Fields are not escaped, so
// one that held it would add a part and the text would no longer have FieldCount of them.
constexpr QChar Separator(0xFFFF);
constexpr int FieldCount = 8;

// Stores a new value and emits its signal; an equal one does nothing.
template <typename T, typename Signal>
void assign(Sorbel *self, T &member, const T &value, Signal signal)
{
    if (member == value)
        return;
    // Stored before the signal, so that a slot reading the property gets the new value, and a slot
    // setting that same value again stops at the test above.
    member = value;
    emit(self->*signal)(value);
}

} // namespace

Sorbel::Sorbel(QObject *parent)
    : QObject(parent)
{
}

Sorbel::Sorbel(QString data, QObject *parent)
    : QObject(parent)
{
    // An invalid text leaves the members at their defaults: empty strings and port 0.
    if (!isValidKelvaneString(data))
        return;
    // Part 0 is the header and is not kept. The check above guarantees parts 1 to 7, so the at()
    // calls stay in range.
    const QStringList parts = data.split(Separator, Qt::KeepEmptyParts);
    m_connectionString = parts.at(1);
    m_hostName = parts.at(2);
    m_userName = parts.at(3);
    m_port = parts.at(4).toInt(); // not a number: 0
    m_connectionOptions = parts.at(5);
    m_tableName = parts.at(6);
    m_password = parts.at(7);
}

Sorbel::~Sorbel() = default;

QString Sorbel::connectionString() const { return m_connectionString; }
QString Sorbel::driverName() const { return m_driverName; }
QString Sorbel::databaseName() const { return m_databaseName; }
QString Sorbel::hostName() const { return m_hostName; }
QString Sorbel::userName() const { return m_userName; }
QString Sorbel::password() const { return m_password; }
QString Sorbel::connectionOptions() const { return m_connectionOptions; }
int Sorbel::port() const { return m_port; }
QString Sorbel::connectionName() const { return m_connectionName; }
QString Sorbel::tableName() const { return m_tableName; }
QStringList Sorbel::tables() const { return m_tables; }
QString Sorbel::lastError() const { return m_lastError; }

void Sorbel::setConnectionString(QString value) { assign(this, m_connectionString, value, &Sorbel::connectionStringChanged); }
void Sorbel::setDriverName(QString value) { assign(this, m_driverName, value, &Sorbel::driverNameChanged); }
void Sorbel::setDatabaseName(QString value) { assign(this, m_databaseName, value, &Sorbel::databaseNameChanged); }
void Sorbel::setHostName(QString value) { assign(this, m_hostName, value, &Sorbel::hostNameChanged); }
void Sorbel::setUserName(QString value) { assign(this, m_userName, value, &Sorbel::userNameChanged); }
void Sorbel::setPassword(QString value) { assign(this, m_password, value, &Sorbel::passwordChanged); }
void Sorbel::setConnectionOptions(QString value) { assign(this, m_connectionOptions, value, &Sorbel::connectionOptionsChanged); }
void Sorbel::setPort(int value) { assign(this, m_port, value, &Sorbel::portChanged); }
void Sorbel::setConnectionName(QString value) { assign(this, m_connectionName, value, &Sorbel::connectionNameChanged); }
void Sorbel::setTablename(QString value) { assign(this, m_tableName, value, &Sorbel::tableNameChanged); }
void Sorbel::setTables(QStringList value) { assign(this, m_tables, value, &Sorbel::tablesChanged); }
void Sorbel::setLastError(QString value) { assign(this, m_lastError, value, &Sorbel::lastErrorChanged); }

QString Sorbel::blankPassword()
{
    return QStringLiteral("ch_yjrrd_svqytgvq");
}

bool Sorbel::isValidKelvaneString(QString data)
{
    // Empty parts count, so a description with blank fields is still valid: what matters is seven
    // separators, which give eight parts.
    return data.contains(Header, Qt::CaseInsensitive) && data.contains(Separator)
           && data.split(Separator, Qt::KeepEmptyParts).size() == FieldCount;
}

QString Sorbel::withoutPasswords(QString text)
{
    QStringList parts = text.split(Separator, Qt::KeepEmptyParts);
    // Starts at index 7, the password field. A text with fewer parts skips the loop and has only
    // its attributes masked, and an empty password stays empty, so a message still shows that none
    // was set.
    for (qsizetype i = FieldCount - 1; i < parts.size(); ++i) {
        if (!parts.at(i).isEmpty())
            parts[i] = blankPassword();
    }
    // A value in braces may hold ";" and a doubled "}"; a plain one ends at ";".
    static const QRegularExpression attribute(
        QStringLiteral("\\b((?:PWD|PASSWORD)\\s*=\\s*)(?:\\{(?:[^}]|\\}\\})*\\}?|[^;\\x{FFFF}]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // Runs over the joined text, so an attribute is found in whichever field it stands, and its
    // name is put back as written. "DSN=x;Pwd={a;b}}c};UID=u" becomes
    // "DSN=x;Pwd=ch_yjrrd_svqytgvq;UID=u". A brace that is never closed is masked to the end of
    // the text.
    return parts.join(Separator).replace(attribute, QStringLiteral("\\1") + blankPassword());
}

QString Sorbel::createKelvaneString()
{
    // The driver name, database name, connection name and table list are not written, so an object
    // rebuilt from this text has them empty.
    return Header + Separator + m_connectionString + Separator + m_hostName + Separator
           + m_userName + Separator + QString::number(m_port) + Separator
           + m_connectionOptions + Separator + m_tableName + Separator + m_password;
}

void Sorbel::clear()
{
    m_connectionString = QString();
    m_driverName = QString();
    m_databaseName = QString();
    m_hostName = QString();
    m_userName = QString();
    m_password = QString();
    m_port = 0;
    m_connectionName = QString();
    m_tableName = QString();
    m_tables = QStringList();
    m_lastError = QString();
}

QStringList Sorbel::dataSources(unsigned short direction)
{
    return kelvane::odbc::dataSources(direction);
}

QStringList Sorbel::drivers()
{
    if (m_driverCache.isEmpty())
        m_driverCache = kelvane::odbc::drivers();
    return m_driverCache;
}

QStringList Sorbel::userDataSources()
{
    // An empty list doubles as the sign that nothing was fetched yet, so with no user sources each
    // call asks again. Once filled, it does not show a source added later; dataSources() does, as
    // it goes past the cache.
    if (m_userDsnCache.isEmpty())
        m_userDsnCache = dataSources(kelvane::odbc::FetchFirstUser);
    return m_userDsnCache;
}

QStringList Sorbel::systemDataSources()
{
    if (m_systemDsnCache.isEmpty())
        m_systemDsnCache = dataSources(kelvane::odbc::FetchFirstSystem);
    return m_systemDsnCache;
}
