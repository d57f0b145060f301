// The settings file Tessel.ini: what the user set up outside any label, kept from one
// run to the next. Every read passes the receiver's current value as its default, so a
// missing key changes nothing; keys match whatever their case.
#include "mainwindow.h"

#include "config.h"
#include "folders.h"
#include "generalmenu.h"
#include "history.h"
#include "settingskeys.h"
#include "sorbel.h"

namespace {

const QString fileKinds[] = {QStringLiteral("cnv"), QStringLiteral("csv"), QStringLiteral("mdb"),
                             QStringLiteral("png"), QStringLiteral("xls"), QStringLiteral("xlsx")};

QString settingsFile()
{
    return settingsDirectory() + QStringLiteral("/Tessel.ini");
}

int readInt(const IniSettings &s, const QString &key, int current)
{
    return s.value(key, current).toInt();
}

bool readBool(const IniSettings &s, const QString &key, bool current)
{
    return s.value(key, current).toBool();
}

double readDouble(const IniSettings &s, const QString &key, double current)
{
    return s.value(key, current).toDouble();
}

QString readString(const IniSettings &s, const QString &key, const QString &current)
{
    return s.value(key, current).toString();
}

} // namespace

QString MainWindow::storedMergeData(const QString &data)
{
    if (!Sorbel::isValidKelvaneString(data))
        return data;
    Sorbel source(data, nullptr);
    if (!source.password().isEmpty())
        source.setPassword(Sorbel::blankPassword());
    return source.createKelvaneString();
}

void MainWindow::saveDirSetting(IniSettings &settings, const QString &kind)
{
    settings.setValue(QStringLiteral("dir/") + kind, lastDirectory(kind));
}

void MainWindow::loadDirSetting(IniSettings &settings, const QString &kind)
{
    const QString current = lastDirectory(kind);
    const QString folder = settings.value(QStringLiteral("dir/") + kind, current).toString();
    if (folder != current)
        setLastDirectory(kind, folder);
}

void MainWindow::saveSettings()
{
    IniSettings s(settingsFile());
    if (!s.settings().isWritable())
        return;
    for (const QString &kind : fileKinds)
        saveDirSetting(s, kind);

    const Config *c = Config::instance();
    // As a signed number: "no printer" (-1) must read back as itself.
    s.setValue(QStringLiteral("config/printerType"), c->printerType());
    s.setValue(QStringLiteral("config/userLabelWidth"), c->userLabelWidth());
    s.setValue(QStringLiteral("config/userLabelLength"), c->userLabelLength());
    s.setValue(QStringLiteral("config/userLabelType"), c->userLabelType());
    s.setValue(QStringLiteral("config/ribbonType"), c->ribbonType());
    s.setValue(QStringLiteral("config/scale"), c->scaleIncrement().toString());
    s.setValue(QStringLiteral("config/zoom"), c->zoomIncrement().toString());
    s.setValue(QStringLiteral("config/dynamicLength"), c->dynamicLength());
    s.setValue(QStringLiteral("config/units"), c->units());
    s.setValue(QStringLiteral("config/snapToGrid"), c->snapToGrid());
    s.setValue(QStringLiteral("config/usGridSizeWidth"), c->usGridSize().width());
    s.setValue(QStringLiteral("config/usGridSizeHeight"), c->usGridSize().height());
    s.setValue(QStringLiteral("config/metricGridSizeWidth"), c->metricGridSize().width());
    s.setValue(QStringLiteral("config/metricGridSizeHeight"), c->metricGridSize().height());
    s.setValue(QStringLiteral("config/backDots"), c->backDots());
    s.setValue(QStringLiteral("config/tileOverlap"), c->tileOverlap());
    s.setValue(QStringLiteral("config/isDesktop"), c->isDesktop());
    s.setValue(QStringLiteral("config/windowHeight"), c->windowHeight());
    s.setValue(QStringLiteral("config/windowWidth"), c->windowWidth());
    s.setValue(QStringLiteral("config/windowXPos"), c->windowXPos());
    s.setValue(QStringLiteral("config/windowYPos"), c->windowYPos());
    s.setValue(QStringLiteral("config/offsetH"), c->offsetH());
    s.setValue(QStringLiteral("config/offsetV"), c->offsetV());
    s.setValue(QStringLiteral("config/barcodeEscape"), c->translateEscapes());
    s.setValue(QStringLiteral("config/codabarStartStop"), c->codabarStartStop());

    s.setValue(QStringLiteral("gen/direction"), m_generalMenu->scaleAxis());
}

void MainWindow::loadSettings()
{
    IniSettings s(settingsFile());
    for (const QString &kind : fileKinds)
        loadDirSetting(s, kind);

    History *history = History::instance();
    history->setStackSize(readInt(s, QStringLiteral("undo/stackSize"), history->stackSize()));

    Config *c = Config::instance();
    c->setPrinterType(readInt(s, QStringLiteral("config/printerType"), c->printerType()));

    // The older form of the user label size, in printer dots.
    const int dotsWidth = readInt(s, QStringLiteral("config/userWidth"), 0);
    const int dotsHeight = readInt(s, QStringLiteral("config/userHeight"), 0);
    if (dotsWidth > 0 && dotsHeight > 0)
        c->setUserCanvasSize(QSize(dotsWidth, dotsHeight));
    c->setUserLabelWidth(readDouble(s, QStringLiteral("config/userLabelWidth"), c->userLabelWidth()));
    c->setUserLabelLength(readDouble(s, QStringLiteral("config/userLabelLength"), c->userLabelLength()));

    c->setUserLabelType(readInt(s, QStringLiteral("config/userLabelType"), c->userLabelType()));
    c->setRibbonType(readInt(s, QStringLiteral("config/ribbonType"), c->ribbonType()));
    c->setScaleIncrement(Fraction(readString(s, QStringLiteral("config/scale"), c->scaleIncrement().toString())));
    c->setZoomIncrement(Fraction(readString(s, QStringLiteral("config/zoom"), c->zoomIncrement().toString())));
    c->setDynamicLength(readBool(s, QStringLiteral("config/dynamicLength"), c->dynamicLength()));
    c->setUnits(readInt(s, QStringLiteral("config/units"), c->units()));
    c->setSnapToGrid(readBool(s, QStringLiteral("config/snapToGrid"), c->snapToGrid()));
    c->setUsGridSize(QSizeF(readDouble(s, QStringLiteral("config/usGridSizeWidth"), c->usGridSize().width()),
                            readDouble(s, QStringLiteral("config/usGridSizeHeight"), c->usGridSize().height())));
    c->setMetricGridSize(
        QSizeF(readDouble(s, QStringLiteral("config/metricGridSizeWidth"), c->metricGridSize().width()),
               readDouble(s, QStringLiteral("config/metricGridSizeHeight"), c->metricGridSize().height())));
    c->setBackDots(readInt(s, QStringLiteral("config/backDots"), c->backDots()));
    c->setTileOverlap(readInt(s, QStringLiteral("config/tileOverlap"), c->tileOverlap()));
    c->setDesktop(readBool(s, QStringLiteral("config/isDesktop"), c->isDesktop()));
    c->setWindowXPos(readInt(s, QStringLiteral("config/windowXPos"), c->windowXPos()));
    // Written as "windowYPos"; the key matches whatever its case.
    c->setWindowYPos(readInt(s, QStringLiteral("config/WindowYPos"), c->windowYPos()));
    c->setWindowHeight(readInt(s, QStringLiteral("config/windowHeight"), c->windowHeight()));
    c->setWindowWidth(readInt(s, QStringLiteral("config/windowWidth"), c->windowWidth()));

    if (c->windowWidth() != 0 || c->windowHeight() != 0)
        window()->resize(c->windowWidth(), c->windowHeight());
    else
        window()->resize(1024, 606);

    c->setOffsetH(readInt(s, QStringLiteral("config/offsetH"), c->offsetH()));
    c->setOffsetV(readInt(s, QStringLiteral("config/offsetV"), c->offsetV()));
    c->setTranslateEscapes(readBool(s, QStringLiteral("config/barcodeEscape"), c->translateEscapes()));
    c->setCodabarStartStop(readString(s, QStringLiteral("config/codabarStartStop"), c->codabarStartStop()));

    for (int i = 0; i < 3; ++i)
        c->setHelpCommand(i, readString(s, QStringLiteral("config/command%1").arg(i), c->helpCommand(i)));
}

void MainWindow::applyItemDefaults()
{
}
