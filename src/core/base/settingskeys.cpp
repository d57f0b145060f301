/*
 * Wraps QSettings so that lookups tolerate keys spelled in another case. The constructor passes
 * the path through measuredFile, which checks kind, size and content and hands Qt's reader no file
 * name when a check fails. Each keyed call then runs its key through storedKey, so reads, writes
 * and removals meet the same entry whatever case the caller uses.
 */
#include "settingskeys.h"

#include "messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The file for Qt's reader: fileName when it is missing, cannot be opened (the reader
// finds nothing either) or is measured sound; else none, said once.
QString measuredFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return fileName;
    bool sound = info.isFile() && info.size() <= IniSettings::MaxSettingsBytes;
    if (sound) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fileName;
        // Asking for one byte past the limit shows a file that has grown since its size was taken;
        // a read of just the limit would cut it to fit.
        const QByteArray bytes = file.read(IniSettings::MaxSettingsBytes + 1);
        sound = bytes.size() <= IniSettings::MaxSettingsBytes && !bytes.contains("@Variant(");
    }
    if (sound)
        return fileName;
    // Once for the file as it stands: every reader of the settings would say it again.
    static QSet<QString> told;
    // Path, size and modification time together: a file changed on disk is told again, an
    // unchanged one is not.
    const QString state = fileName + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
                          + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (!told.contains(state)) {
        // Noted before the warning is shown, so that settings read while it is up do not raise it
        // again.
        told.insert(state);
        showWarning(nullptr, QCoreApplication::translate("IniSettings", "Warning"),
                    QCoreApplication::translate("IniSettings",
                                                "The settings file \"%1\" is damaged or too large to be read: the "
                                                "program works with its own settings and leaves the file as it is.")
                        .arg(fileName));
    }
    return QString();
}

} // namespace

IniSettings::IniSettings(const QString &fileName)
    : m_fileName(fileName), m_settings(measuredFile(fileName), QSettings::IniFormat)
{
}

QString IniSettings::fileName() const
{
    // The name asked for, even when m_settings was given none.
    return m_fileName;
}

QString IniSettings::storedKey(const QString &key) const
{
    if (m_settings.contains(key))
        return key;
    // Reached when the exact spelling is missing; of several keys that differ only in case, the
    // first listed wins.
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
