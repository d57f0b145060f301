#pragma once

#include "config.h"
#include "folders.h"
#include "settingskeys.h"
#include "testsupport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kelvane::test {

// The settings file of the settings folder chosen for the mode (desktop PC or touch
// screen).
inline QString settingsFile()
{
    return settingsDirectory() + "/Tessel.ini";
}

// A fresh settings object on a desktop PC or the touch screen, over a copy of a shell
// folder (the small one next to these tests unless another is given; an empty folder
// when shellSource names none that exists).
inline Config *freshSetupConfig(bool desktop, const QString &shellSource = QString())
{
    Config::destroy();
    const QString userConfig =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kelvane";
    QDir().mkpath(userConfig);
    QFile::remove(userConfig + "/Tessel.ini");
    QDir(QDir::homePath() + "/Documents/My Templates").removeRecursively();
    IniSettings(userConfig + "/Tessel.ini").setValue("config/isDesktop", desktop);
    resetFolderState();
    if (!desktop)
        IniSettings(settingsFile()).setValue("config/isDesktop", false);

    const QString shell = freshDir("shell");
    const QDir source(shellSource.isNull() ? sourceDir() + "/tests/printing/shell" : shellSource);
    for (const QString &name : source.entryList({"*.csv"}, QDir::Files))
        QFile::copy(source.filePath(name), shell + "/" + name);
    setShellDirectoryOverride(shell);

    // No printer model line: stock matching follows the mode's own rules.
    const QString model = freshDir("model") + "/issue";
    QFile file(model);
    file.open(QIODevice::WriteOnly);
    file.close();
    Config::setModelFileName(model);
    return Config::instance();
}

// The first node of the label-type tree whose name (column 2) is name.
inline QModelIndex findName(const QAbstractItemModel *model, const QString &name,
                            const QModelIndex &parent = QModelIndex())
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        if (model->index(r, 2, parent).data().toString() == name)
            return model->index(r, 0, parent);
        const QModelIndex below = findName(model, name, model->index(r, 0, parent));
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

} // namespace kelvane::test
