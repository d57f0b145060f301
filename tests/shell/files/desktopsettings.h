#pragma once

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// The test's settings file says desktop PC, as the run command's seed does.
inline bool writeDesktopSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Kelvane");
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/Tessel.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[config]\nisDesktop=true\n");
    return true;
}
