#pragma once

#include "barcodeitem.h"
#include "pixmapitem.h"
#include "scene.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "textitem.h"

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
            if (auto *barcode = dynamic_cast<BarcodeItem *>(item); barcode && barcode->isRedrawPending())
                return false;
        }
        return true;
    });
}

} // namespace labelsample
