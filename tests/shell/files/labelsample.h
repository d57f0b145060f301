#pragma once

#include "barcodeitem.h"
#include "pixmapitem.h"
#include "scene.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "testsupport.h"
#include "textitem.h"

#include <QDir>
#include <QDirIterator>
#include <QPixmap>
#include <QTest>

// Items of every kind for label-file tests, placed apart on a scene.
namespace labelsample {

inline QList<QGraphicsItem *> itemsOfEachKind(const QString &shellFolder)
{
    auto *text = new TextItem;
    TextState textState;
    textState.fontSize = 14;
    textState.bold = true;
    text->applyState(&textState, AllFields);
    text->setText(QStringLiteral("Kelvane 100%"));

    auto *bound = new TextItem;
    textState.bold = false;
    textState.mergeKey = QStringLiteral("_SEQUENCE");
    bound->applyState(&textState, AllFields);
    bound->setMergeKey(textState.mergeKey);

    auto *linear = new BarcodeItem;
    LinearState linearState;
    linearState.data = QStringLiteral("12345678");
    linear->setLinearState(&linearState, AllFields);

    auto *twoD = new BarcodeItem;
    TwoDState twoDState;
    twoDState.data = QStringLiteral("Kelvane");
    twoD->setTwoDState(&twoDState, AllFields);

    auto *shape = new ShapeItem;
    ShapeState shapeState;
    shapeState.shape = QStringLiteral("Octagon");
    shape->setState(&shapeState, AllFields);

    auto *symbol = new SymbolItem;
    symbol->setSymbolFile(shellFolder + QStringLiteral("/symbols/Arrows/Arrow Down.svg"));

    auto *picture = new PixmapItem;
    QPixmap pixmap(8, 6);
    pixmap.fill(Qt::black);
    picture->setSourceImage(pixmap);

    const QList<QGraphicsItem *> items = {text, bound, linear, twoD, shape, symbol, picture};
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setPos(20 + 90 * (i % 4), 20 + 150 * (i / 4));
    return items;
}

// Waits until no barcode on the scene has a drawing pending, so two writes of one label
// carry the same preview.
inline bool settle(const Scene &scene)
{
    return QTest::qWaitFor([&scene] {
        const QList<QGraphicsItem *> items = scene.canvasItems();
        for (QGraphicsItem *item : items) {
            if (auto *barcode = dynamic_cast<BarcodeItem *>(item); barcode && barcode->isDrawPending())
                return false;
        }
        return true;
    });
}

// A copy of the shell folder's symbols in a folder of the printer's layout (".../Orlix/
// Shell/Qt"), which label files name in the printer's own form ("C:/Orlix/Shell/Qt/...")
// wherever it lies: files written with it have the same bytes on every machine.
inline QString printerLayoutShell(const QString &shellFolder)
{
    const QString copy = kelvane::test::freshDir(QStringLiteral("Orlix/Shell/Qt"));
    const QDir from(shellFolder);
    QDirIterator files(from.filePath(QStringLiteral("symbols")), {QStringLiteral("*.svg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        kelvane::test::writeFile(copy + QLatin1Char('/') + from.relativeFilePath(file),
                                 kelvane::test::readFile(file));
    }
    return copy;
}

} // namespace labelsample
