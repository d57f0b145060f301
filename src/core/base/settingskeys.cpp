#include "settingskeys.h"

IniSettings::IniSettings(const QString &fileName) : m_settings(fileName, QSettings::IniFormat) {}

QString IniSettings::fileName() const
{
    return m_settings.fileName();
}

QString IniSettings::storedKey(const QString &key) const
{
    if (m_settings.contains(key))
        return key;
    const QStringList keys = m_settings.allKeys();
    for (const QString &k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return key;
}

bool IniSettings::contains(const QString &key) const
{
    return m_settings.contains(storedKey(key));
}

QVariant IniSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings.value(storedKey(key), defaultValue);
}

void IniSettings::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(storedKey(key), value);
}

void IniSettings::remove(const QString &key)
{
    m_settings.remove(storedKey(key));
}

void IniSettings::sync()
{
    m_settings.sync();
}
