#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// Reads and writes an INI settings file with keys that match without regard to case,
// as they do on the systems the settings files come from. A read tries the exact key
// and then any key that differs only in case; a write goes under the spelling already
// in the file, or the given one for a new key. The file is opened anew by every
// object and written when it goes out of scope.
//
// The file is measured before Qt's reader gets it: one larger than a settings file is
// (MaxSettingsBytes), not a plain file, or holding serialised values this program never
// writes (which the reader would decode, pictures among them) is not read; the program
// then works with its own settings, says so once, and leaves the file as it is (nothing
// is written to it).
class IniSettings
{
public:
    explicit IniSettings(const QString &fileName);
    static constexpr qint64 MaxSettingsBytes = qint64(1) << 20;

    QString fileName() const;
    bool contains(const QString &key) const;
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void sync();
    QSettings &settings() { return m_settings; }

    // The key as the file spells it, or the given key when the file has none like it.
    QString storedKey(const QString &key) const;

private:
    QString m_fileName;
    mutable QSettings m_settings;
};

// A setting read with the current value as default, so a missing key keeps it.
template<typename T>
void readSetting(const IniSettings &s, const QString &key, T &value)
{
    value = s.value(key, QVariant::fromValue(value)).template value<T>();
}
