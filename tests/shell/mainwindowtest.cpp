/*
 * Prepares the desktop settings once, then builds a main window before each test function and
 * destroys it afterwards. The two add helpers work through that window, so they can run only
 * between init and cleanup. addShape goes through the window's own slot and takes the result from
 * the scene's selection, while addItemOfKind builds the item first and then hands it to the
 * window.
 */
#include "mainwindowtest.h"

#include "barcodeitem.h"
#include "canvasitem.h"
#include "folders.h"
#include "itemkinds.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "scene.h"
#include "screen.h"
#include "shapeitem.h"
#include "shapemenu.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "textitem.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

void MainWindowTest::initTestCase()
{
    // The repository's desktop settings, as the run command starts the program.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Kelvane");
    QVERIFY(QDir().mkpath(folder));
    QFile ini(folder + QStringLiteral("/Tessel.ini"));
    // WriteOnly truncates, so nothing from an earlier settings file survives.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[config]\nisDesktop=true\n");
    ini.close();
    kelvane::setShellDirectoryOverride(kelvane::test::sourceDir() + QStringLiteral("/data/shell"));
}

void MainWindowTest::init()
{
    // Set before the window is constructed, so that its constructor and init already run under it.
    kelvane::setLargeScreenOverride(0);
    m_window = std::make_unique<MainWindow>();
    setMainWindowInstance(m_window.get());
    m_window->init();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void MainWindowTest::cleanup()
{
    // Cleared before the window is destroyed, so the global pointer never refers to a dead window.
    setMainWindowInstance(nullptr);
    m_window.reset();
    kelvane::setLargeScreenOverride(-1);
}

QGraphicsItem *MainWindowTest::addShape(const QPointF &pos)
{
    ShapeState state;
    state.shape = QStringLiteral("Octagon");
    m_window->shapeAddSlot(&state);
    // The slot leaves the new shape selected, which is how it is found here.
    QGraphicsItem *item = m_window->scene()->selectedCanvasItems().value(0);
    item->setPos(pos);
    item->setSelected(false);
    QTest::qWait(2); // selection times are milliseconds
    return item;
}

QGraphicsItem *MainWindowTest::addItemOfKind(int type)
{
    QGraphicsItem *item = nullptr;
    switch (type) {
    case ItemType::Text: {
        auto *text = new TextItem;
        TextState state;
        state.fontSize = 20;
        state.bold = true;
        text->applyState(&state, AllFields);
        item = text;
        break;
    }
    case ItemType::Shape: {
        auto *shape = new ShapeItem;
        ShapeState state;
        state.shape = QStringLiteral("Octagon");
        state.lineWidth = 6;
        shape->setState(&state, AllFields);
        item = shape;
        break;
    }
    case ItemType::Symbol: {
        auto *symbol = new SymbolItem;
        symbol->setSymbolFile(kelvane::test::sourceDir() + QStringLiteral("/data/shell/symbols/Arrows/Arrow Down.svg"));
        SymbolState state;
        state.lock = true;
        symbol->setState(&state);
        item = symbol;
        break;
    }
    case ItemType::Linear: {
        auto *barcode = new BarcodeItem;
        LinearState state;
        state.data = QStringLiteral("4711");
        barcode->setLinearState(&state, AllFields);
        item = barcode;
        break;
    }
    case ItemType::TwoD: {
        // The same class as the linear kind; the setter called decides which barcode it holds.
        auto *barcode = new BarcodeItem;
        TwoDState state;
        state.type = 58;
        state.data = QStringLiteral("label");
        barcode->setTwoDState(&state, AllFields);
        item = barcode;
        break;
    }
    default:
        // A kind without a case above keeps the state createCanvasItem gives it.
        item = createCanvasItem(type);
        break;
    }
    m_window->addItem(item);
    // Keeps items added in quick succession from sharing a selection time.
    QTest::qWait(2);
    return item;
}

QPushButton *MainWindowTest::button(const char *name) const
{
    // Searches nested children too, and gives null when no button has that object name.
    return m_window->findChild<QPushButton *>(QLatin1String(name));
}
