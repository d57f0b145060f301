// The settings file Tessel.ini: what the user set up outside any label, kept from one
// run to the next. Every read passes the receiver's current value as its default, so a
// missing key changes nothing; keys match whatever their case.
#include "mainwindow.h"

#include "config.h"
#include "folders.h"
#include "generalmenu.h"
#include "history.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "shapemenu.h"
#include "settingskeys.h"
#include "sorbel.h"
#include "textmenu.h"
#include "twodmenu.h"

namespace {

// Each entry is both the kind passed to lastDirectory and the tail of a key, so "xls" is kept
// under "dir/xls" and "xlsx" apart from it under "dir/xlsx". Saving and loading walk this same
// list, so a kind added here is handled in both directions.
const QString fileKinds[] = {QStringLiteral("cnv"), QStringLiteral("csv"), QStringLiteral("mdb"),
                             QStringLiteral("png"), QStringLiteral("xls"), QStringLiteral("xlsx")};

// Saving and both reading passes take the path from here, so they stay on one file.
QString settingsFile()
{
    return settingsDirectory() + QStringLiteral("/Tessel.ini");
}

// This and the three readers below hand the current value to the lookup, ahead of the conversion.
// It therefore stands in for a missing key only: a key that is present but holds text that does
// not convert gives the conversion's own result, not the current value.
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

// Turns the data of a merge source into the form that may be stored. A valid Kelvane string is
// taken apart, its password replaced by the blank one, and the string built again; saveSettings
// writes the result under "merge/data".
QString MainWindow::storedMergeData(const QString &data)
{
    // Data in another form has no parts to take out and goes back exactly as it came.
    if (!Sorbel::isValidKelvaneString(data))
        return data;
    Sorbel source(data, nullptr);
    // Only a password that is there is replaced, so a source without one is not given the blank
    // one.
    if (!source.password().isEmpty())
        source.setPassword(Sorbel::blankPassword());
    return source.createKelvaneString();
}

void MainWindow::saveDirSetting(IniSettings &settings, const QString &kind)
{
    settings.setValue(QStringLiteral("dir/") + kind, lastDirectory(kind));
}

// With no key stored, the lookup returns the current folder, the comparison finds no difference
// and setLastDirectory is not called at all.
void MainWindow::loadDirSetting(IniSettings &settings, const QString &kind)
{
    const QString current = lastDirectory(kind);
    const QString folder = settings.value(QStringLiteral("dir/") + kind, current).toString();
    if (folder != current)
        setLastDirectory(kind, folder);
}

// Writes the present values of Config and the menus. Each key is a contract with loadSettings or
// applyItemDefaults, which look it up by the same text: a key renamed on one side only silently
// falls back to the default, and files already on disk hold the old names.
void MainWindow::saveSettings()
{
    IniSettings s(settingsFile());
    // Checked before the first value is set: with a file that cannot be written, nothing is stored
    // and the user is not told.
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
    // Both increments are stored as the fraction's own text, which loadSettings passes to
    // Fraction's constructor, so they never go through a floating-point number.
    s.setValue(QStringLiteral("config/scale"), c->scaleIncrement().toString());
    s.setValue(QStringLiteral("config/zoom"), c->zoomIncrement().toString());
    s.setValue(QStringLiteral("config/dynamicLength"), c->dynamicLength());
    s.setValue(QStringLiteral("config/units"), c->units());
    s.setValue(QStringLiteral("config/snapToGrid"), c->snapToGrid());
    // Each unit system has its own grid size, and both are stored whichever is in use, so changing
    // units later finds the other one as it was left.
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
    // The key's name differs from the property's: "barcodeEscape" holds translateEscapes, here and
    // in loadSettings.
    s.setValue(QStringLiteral("config/barcodeEscape"), c->translateEscapes());
    s.setValue(QStringLiteral("config/codabarStartStop"), c->codabarStartStop());

    s.setValue(QStringLiteral("gen/direction"), m_generalMenu->scaleAxis());

    const TextState *text = m_textMenu->state();
    s.setValue(QStringLiteral("text/family"), text->fontFamily);
    s.setValue(QStringLiteral("text/pointSize"), text->fontSize);
    s.setValue(QStringLiteral("text/bold"), text->bold);
    s.setValue(QStringLiteral("text/italic"), text->italic);
    s.setValue(QStringLiteral("text/underline"), text->underline);
    s.setValue(QStringLiteral("text/alignment"), text->alignment);
    s.setValue(QStringLiteral("text/inverse"), text->inverse);
    s.setValue(QStringLiteral("text/opaque"), text->opaque);
    // The "pen" keys hold the line fields, for text and shapes alike.
    s.setValue(QStringLiteral("text/penWidth"), text->lineWidth);
    s.setValue(QStringLiteral("text/penStyle"), text->lineStyle);

    const ShapeState *shape = m_shapeMenu->state();
    s.setValue(QStringLiteral("shape/fill"), shape->fill);
    s.setValue(QStringLiteral("shape/penWidth"), shape->lineWidth);
    s.setValue(QStringLiteral("shape/penStyle"), shape->lineStyle);

    const LinearState *linear = m_linearMenu->state();
    s.setValue(QStringLiteral("linear/type"), linear->type);
    // Several keys here are named differently from their fields: "readable" is showText and
    // "above" is textOnTop. applyItemDefaults uses the same pairs, so change both places together.
    s.setValue(QStringLiteral("linear/readable"), linear->showText);
    s.setValue(QStringLiteral("linear/bold"), linear->bold);
    s.setValue(QStringLiteral("linear/above"), linear->textOnTop);
    s.setValue(QStringLiteral("linear/align"), linear->alignment);
    s.setValue(QStringLiteral("linear/family"), linear->fontFamily);
    s.setValue(QStringLiteral("linear/pointSize"), linear->fontSize);
    s.setValue(QStringLiteral("linear/checkDigit"), linear->checkDigit);
    s.setValue(QStringLiteral("linear/ratio"), linear->ratio);

    const TwoDState *twoD = m_twoDMenu->state();
    s.setValue(QStringLiteral("twoD/type"), twoD->type);
    s.setValue(QStringLiteral("twoD/EC"), twoD->ecLevel);
    s.setValue(QStringLiteral("twoD/rows"), twoD->rows);
    s.setValue(QStringLiteral("twoD/cols"), twoD->columns);

    s.setValue(QStringLiteral("merge/name"), m_mergeMenu->tableName());
    s.setValue(QStringLiteral("merge/type"), m_mergeMenu->tableType());
    // No password of a data source ever reaches the file.
    s.setValue(QStringLiteral("merge/data"), storedMergeData(m_mergeMenu->tableData()));
}

// Restores the folders, the undo depth and Config, and sizes the window. The menus' states are
// left to applyItemDefaults, which also connects this window's slots to Config's signals, so the
// setters here do not reach those slots before that has run.
void MainWindow::loadSettings()
{
    IniSettings s(settingsFile());
    for (const QString &kind : fileKinds)
        loadDirSetting(s, kind);

    History *history = History::instance();
    // saveSettings does not write this key, so it is found only if something else put it in the
    // file; otherwise the history keeps its size.
    history->setStackSize(readInt(s, QStringLiteral("undo/stackSize"), history->stackSize()));

    Config *c = Config::instance();
    // Set ahead of the label size, because a size in dots means a physical size only together with
    // the printer's resolution.
    c->setPrinterType(readInt(s, QStringLiteral("config/printerType"), c->printerType()));

    // The older form of the user label size, in printer dots.
    const int dotsWidth = readInt(s, QStringLiteral("config/userWidth"), 0);
    // The default is 0 here, not the current size, so that a missing key can be told from a stored
    // one. Both must be positive: a width of 600 without a height reads as 600 and 0, and the old
    // form is ignored.
    const int dotsHeight = readInt(s, QStringLiteral("config/userHeight"), 0);
    if (dotsWidth > 0 && dotsHeight > 0)
        c->setUserCanvasSize(QSize(dotsWidth, dotsHeight));
    // Read after the older form on purpose. The defaults are fetched from Config only now, so
    // whatever the older size left there stands when these keys are missing, and these keys win
    // when the file holds both forms.
    c->setUserLabelWidth(readDouble(s, QStringLiteral("config/userLabelWidth"), c->userLabelWidth()));
    c->setUserLabelLength(readDouble(s, QStringLiteral("config/userLabelLength"), c->userLabelLength()));

    c->setUserLabelType(readInt(s, QStringLiteral("config/userLabelType"), c->userLabelType()));
    c->setRibbonType(readInt(s, QStringLiteral("config/ribbonType"), c->ribbonType()));
    c->setScaleIncrement(Fraction(readString(s, QStringLiteral("config/scale"), c->scaleIncrement().toString())));
    c->setZoomIncrement(Fraction(readString(s, QStringLiteral("config/zoom"), c->zoomIncrement().toString())));
    c->setDynamicLength(readBool(s, QStringLiteral("config/dynamicLength"), c->dynamicLength()));
    c->setUnits(readInt(s, QStringLiteral("config/units"), c->units()));
    c->setSnapToGrid(readBool(s, QStringLiteral("config/snapToGrid"), c->snapToGrid()));
    // Width and height are looked up separately, so if one key is missing that side keeps its
    // current value while the other is still restored.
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

    // Only when both sides are 0 does the built-in size apply; a stored 1280 by 720 is used as it
    // is. The built-in size goes to the window alone, not into Config. The position read above is
    // likewise only put into Config and does not move the window here.
    if (c->windowWidth() != 0 || c->windowHeight() != 0)
        window()->resize(c->windowWidth(), c->windowHeight());
    else
        window()->resize(1024, 606);

    c->setOffsetH(readInt(s, QStringLiteral("config/offsetH"), c->offsetH()));
    c->setOffsetV(readInt(s, QStringLiteral("config/offsetV"), c->offsetV()));
    c->setTranslateEscapes(readBool(s, QStringLiteral("config/barcodeEscape"), c->translateEscapes()));
    c->setCodabarStartStop(readString(s, QStringLiteral("config/codabarStartStop"), c->codabarStartStop()));

    // The keys are "config/command0" to "config/command2". They are read here but not written by
    // saveSettings.
    for (int i = 0; i < 3; ++i)
        c->setHelpCommand(i, readString(s, QStringLiteral("config/command%1").arg(i), c->helpCommand(i)));
}

// Gives each item menu its stored defaults, then ties the window to Config. For each menu it
// copies the present state, overwrites the fields that have keys and hands the whole back in one
// setState, so fields without a key keep their value. The menus and the scene must exist by now.
// Call it once per window: the connections are plain ones, and a second call would make each slot
// run twice for a change.
void MainWindow::applyItemDefaults()
{
    const IniSettings s(settingsFile());

    // Of the text keys only the font comes back; the rest start as a new page's.
    TextState text = *m_textMenu->state();
    text.fontFamily = readString(s, QStringLiteral("text/family"), text.fontFamily);
    text.fontSize = readInt(s, QStringLiteral("text/pointSize"), text.fontSize);
    m_textMenu->setState(&text);

    ShapeState shape = *m_shapeMenu->state();
    shape.fill = readInt(s, QStringLiteral("shape/fill"), shape.fill);
    shape.lineWidth = readInt(s, QStringLiteral("shape/penWidth"), shape.lineWidth);
    shape.lineStyle = readInt(s, QStringLiteral("shape/penStyle"), shape.lineStyle);
    m_shapeMenu->setState(&shape);

    LinearState linear = *m_linearMenu->state();
    linear.type = readInt(s, QStringLiteral("linear/type"), linear.type);
    linear.showText = readBool(s, QStringLiteral("linear/readable"), linear.showText);
    linear.bold = readBool(s, QStringLiteral("linear/bold"), linear.bold);
    linear.textOnTop = readBool(s, QStringLiteral("linear/above"), linear.textOnTop);
    linear.alignment = readInt(s, QStringLiteral("linear/align"), linear.alignment);
    linear.fontFamily = readString(s, QStringLiteral("linear/family"), linear.fontFamily);
    linear.fontSize = readInt(s, QStringLiteral("linear/pointSize"), linear.fontSize);
    // Written as true or false: read as a flag, never as a number.
    linear.checkDigit = readBool(s, QStringLiteral("linear/checkDigit"), linear.checkDigit);
    linear.ratio = readString(s, QStringLiteral("linear/ratio"), linear.ratio);
    m_linearMenu->setState(&linear);

    TwoDState twoD = *m_twoDMenu->state();
    twoD.type = readInt(s, QStringLiteral("twoD/type"), twoD.type);
    twoD.ecLevel = readInt(s, QStringLiteral("twoD/EC"), twoD.ecLevel);
    twoD.rows = readInt(s, QStringLiteral("twoD/rows"), twoD.rows);
    twoD.columns = readInt(s, QStringLiteral("twoD/cols"), twoD.columns);
    m_twoDMenu->setState(&twoD);

    QString name = readString(s, QStringLiteral("merge/name"), m_mergeMenu->tableName());
    const int type = readInt(s, QStringLiteral("merge/type"), m_mergeMenu->tableType());
    // A Kelvane string comes back as storedMergeData left it, with the blank password in place of
    // any real one.
    const QString data = readString(s, QStringLiteral("merge/data"), m_mergeMenu->tableData());
    // For type 2 the source is restored from its data, not its name: name "A" with data "B" calls
    // restoreSource("B", 2). With empty data, or another type, the name "A" is passed on and the
    // data goes unused.
    if (!data.isEmpty() && type == 2)
        name = data;
    m_mergeMenu->restoreSource(name, type);

    // The window follows the settings from now on, starting with what they hold now.
    Config *config = Config::instance();
    // Connected before the direct calls below, because dynamicLengthChangedSlot may set another
    // canvas size in Config, and this connection is how such a change gets back to the scene.
    connect(config, &Config::canvasSizeChangedSignal, this, &MainWindow::canvasSizeChangedSlot);
    connect(config, &Config::dynamicLengthChangedSignal, this, &MainWindow::dynamicLengthChangedSlot);
    connect(config, &Config::colorsChangedSignal, this, &MainWindow::colorsChangedSlot);
    connect(config, &Config::unitsChangedSignal, this, &MainWindow::unitsChangedSlot);
    // Called by hand because signals sent before the connections were made did not reach the
    // window. The canvas size comes first, so that the scene has its rectangle before the length
    // is fitted to the content.
    canvasSizeChangedSlot(config->canvasSize());
    colorsChangedSlot();
    dynamicLengthChangedSlot(config->dynamicLength());
    unitsChangedSlot(config->units());
    // Must stay last: the length fitted above may itself have changed Config, and values set at
    // start-up are not to count as the user's changes.
    config->clearModified();
}
