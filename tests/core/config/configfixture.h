/*
 * Gives each settings test a Config built from known files and a record of the signals it sends.
 * freshConfig prepares the mode, the shell folder and the model file, and only then asks for the
 * instance; SignalLog is attached afterwards, so it holds only what the test itself causes.
 */
#pragma once

#include "config.h"
#include "folders.h"
#include "settingskeys.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>

namespace kelvane::test {

// A fresh settings object in the given setting: desktop PC or touch screen, with the
// given model line, over a copy of the small shell folder next to the tests.
inline Config *freshConfig(bool desktop, const QByteArray &modelLine = QByteArray())
{
    // The old instance goes first, so a pointer from an earlier call must not be used any more.
    Config::destroy();
    const QString userConfig =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kelvane";
    QDir().mkpath(userConfig);
    QFile::remove(userConfig + "/Tessel.ini");
    IniSettings(userConfig + "/Tessel.ini").setValue("config/isDesktop", desktop);
    // Makes the folder rules forget the mode of the previous test and read the file just written.
    resetFolderState();

    const QString shell = freshDir("shell");
    const QDir fixtures(sourceDir() + "/tests/core/config/shell");
    // Copies, so a test can change the shell files without touching the sources.
    for (const QString &name : fixtures.entryList(QDir::Files))
        QFile::copy(fixtures.filePath(name), shell + "/" + name);
    setShellDirectoryOverride(shell);

    const QString model = freshDir("model") + "/issue";
    QFile file(model);
    file.open(QIODevice::WriteOnly);
    file.write(modelLine + "\n");
    file.close();
    Config::setModelFileName(model);
    return Config::instance();
}

// Every change signal of the settings object in the order they come, with arguments.
class SignalLog : public QObject
{
public:
    // The log is the context object of each connection, so Qt drops them when it is destroyed.
    explicit SignalLog(Config *c)
    {
        connect(c, &Config::canvasSizeChangedSignal, this, [this](QSize s) {
            log << QString("canvas %1x%2").arg(s.width()).arg(s.height());
        });
        connect(c, &Config::dynamicLengthChangedSignal, this,
                [this](bool d) { log << QString("dynamic %1").arg(d); });
        connect(c, &Config::colorsChangedSignal, this, [this] { log << "colors"; });
        connect(c, &Config::unitsChangedSignal, this, [this](int u) { log << QString("units %1").arg(u); });
        connect(c, &Config::rfidChangedSignal, this, [this] { log << "rfid"; });
        connect(c, &Config::scaleIncrementChangedSignal, this,
                [this](Fraction f) { log << "scale " + f.toString(); });
        connect(c, &Config::zoomIncrementChangedSignal, this,
                [this](Fraction f) { log << "zoom " + f.toString(); });
        connect(c, &Config::printerTypeChangedSignal, this, [this] { log << "printerType"; });
        connect(c, &Config::printerDpiChangedSignal, this, [this](QSizeF o, QSizeF n) {
            log << QString("dpi %1x%2 -> %3x%4").arg(o.width()).arg(o.height()).arg(n.width()).arg(n.height());
        });
    }
    // Hands over the entries and empties the log, so each check sees only what came since the last
    // one.
    QStringList take()
    {
        QStringList l = log;
        log.clear();
        return l;
    }
    QStringList log;
};

} // namespace kelvane::test
