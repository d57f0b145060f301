// Adding items to the label and applying the pages' records to the selected items, each
// apply one undo step; pictures from files.
#include "mainwindow.h"

#include "barcodeitem.h"
#include "config.h"
#include "filedialogs.h"
#include "folders.h"
#include "history.h"
#include "itemtypes.h"
#include "messages.h"
#include "pixmapitem.h"
#include "scene.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "textitem.h"
#include "textmenu.h"

#include <QFile>

#include <cmath>

namespace {

// The selected items of a type.
template<class Item>
QList<Item *> selectedOfType(const QList<QGraphicsItem *> &selected, int type)
{
    QList<Item *> items;
    for (QGraphicsItem *graphics : selected) {
        if (graphics->type() == type) {
            if (auto *item = dynamic_cast<Item *>(graphics))
                items.append(item);
        }
    }
    return items;
}

// The selected items of a type, each with the merge key a remerge gives it values for:
// its own, or the record's when the record sets it.
template<class Item>
QList<QPair<MergeItem *, QString>> keysToMerge(const QList<QGraphicsItem *> &selected, int type,
                                               const QString *newKey)
{
    QList<QPair<MergeItem *, QString>> keys;
    for (Item *item : selectedOfType<Item>(selected, type))
        keys.append({item, newKey ? *newKey : item->mergeKey()});
    return keys;
}

// The selected items of one kind and, for each, its record from before an apply.
template<class Item, class State>
struct Applied
{
    QList<Item *> items;
    QList<State> before;
};

// Runs apply(item) on every selected item of the type, in the scene's order, after
// reading its record with read(item, &state).
template<class Item, class State, class Read, class Apply>
Applied<Item, State> applyToSelected(const QList<QGraphicsItem *> &selected, int type, Read read,
                                     Apply apply)
{
    Applied<Item, State> applied;
    for (Item *item : selectedOfType<Item>(selected, type)) {
        State state;
        read(item, &state);
        applied.items.append(item);
        applied.before.append(state);
        apply(item);
    }
    return applied;
}

// Whether every selected item of the type can be drawn once change has changed it: tried
// on copies, refused whole (in one box) when one cannot.
template<class Item, class Change>
bool drawsAfter(Scene *scene, const QList<QGraphicsItem *> &selected, int type, Change change)
{
    QList<const CanvasItem *> items;
    for (Item *item : selectedOfType<Item>(selected, type))
        items.append(item);
    return scene->drawsAfter(items, [&](const CanvasItem &, CanvasItem &copy) {
        if (auto *item = dynamic_cast<Item *>(&copy))
            change(*item);
    });
}

// A text item's width in inches against the printer's horizontal resolution.
double widthInches(const TextItem *item)
{
    return item->boundingRect().width() / Config::instance()->printerDpiX();
}

// One undo step for an apply over the items of a kind, after the status icons (and, for
// a new size, the size display) follow the first; nothing when none was selected.
template<class OpKind, class Item, class State>
void recordApply(MainWindow *window, const Applied<Item, State> &applied, bool sizeChanged = false)
{
    if (applied.items.isEmpty())
        return;
    window->updateItemState(applied.items.first());
    if (sizeChanged)
        window->dimChangedSlot();
    History::instance()->add(new OpKind(applied.items, applied.before));
}

} // namespace

void MainWindow::textApplySlot(const TextState *state, uint mask)
{
    // A box no label could hold is a typing slip, not a request.
    if (state->height > 99.0 || state->width > 999.0)
        return;
    const bool remerge = mask != TextState::LockBit && !state->mergeKey.isEmpty();
    // Back to automatic size: the item measures its box anew from its font size.
    const bool automaticSize = (mask == TextState::WidthBit || mask == TextState::HeightBit)
                               && state->width < 0 && state->height < 0;
    const double maxLength = Config::instance()->maxLabelLength();
    const MergeItem::Run run = remerge ? mergeRun() : MergeItem::Run();
    // What one item takes; the last font size applied follows the items in turn.
    const auto change = [&](TextItem &item, double &lastFontSize) {
        // A text as long as the longest label grows no further, and keeps its fields
        // while its text has changed since it was last fitted.
        const bool tooLong = widthInches(&item) >= maxLength;
        if (!tooLong || (state->fontSize <= lastFontSize && item.text().size() == item.fitTextLength())) {
            item.applyState(state, mask);
            lastFontSize = state->fontSize;
        }
        if (remerge)
            item.applyRun(run);
        if (automaticSize) {
            TextState resize = *state;
            resize.fontSize = state->fontSize - 1;
            item.applyState(&resize, TextState::FontSizeBit);
            resize.fontSize = state->fontSize;
            item.applyState(&resize, TextState::FontSizeBit);
        }
    };

    // Tried on copies first: an apply that would take the glyphs past their bound, or a
    // value too long, changes no item.
    const QList<QGraphicsItem *> selected = selectedItems();
    const QString *newKey = (mask & TextState::MergeKeyBit) ? &state->mergeKey : nullptr;
    const QList<TextItem *> texts = selectedOfType<TextItem>(selected, ItemType::Text);
    double lastFontSize = m_textMenu ? m_textMenu->lastFontSize : state->fontSize;
    double trialFontSize = lastFontSize;
    if ((remerge && !mergeFits(keysToMerge<TextItem>(selected, ItemType::Text, newKey)))
        || !m_scene->hasRoomToChange(texts, [&](TextItem &copy) { change(copy, trialFontSize); })) {
        showItemsAfterRefusal();
        return;
    }
    const kelvane::TellOnce once; // items that cannot be drawn say so once

    const auto applied = applyToSelected<TextItem, TextState>(
        selected, ItemType::Text,
        [](const TextItem *item, TextState *before) { item->textState(before); },
        [&](TextItem *item) {
            change(*item, lastFontSize);
            if (remerge)
                updateDynamicLength();
        });
    if (m_textMenu)
        m_textMenu->lastFontSize = lastFontSize;
    recordApply<OpText>(this, applied);
}

template<class Op, class State>
void MainWindow::barcodeApply(const State *state, uint mask, int type, uint lockBit,
                              void (BarcodeItem::*set)(const State *, unsigned),
                              void (BarcodeItem::*get)(State *) const)
{
    const bool remerge = mask != lockBit && !state->mergeKey.isEmpty();
    const QList<QGraphicsItem *> selected = selectedItems();
    const QString *newKey = (mask & State::MergeKeyBit) ? &state->mergeKey : nullptr;
    const MergeItem::Run run = remerge ? mergeRun() : MergeItem::Run();
    // The record and the values it brings, taken whole by every item or by none.
    const auto change = [&](BarcodeItem &item) {
        (item.*set)(state, mask);
        if (remerge)
            item.applyRun(run);
    };
    if ((remerge && !mergeFits(keysToMerge<BarcodeItem>(selected, type, newKey)))
        || !drawsAfter<BarcodeItem>(m_scene, selected, type, change)) {
        showItemsAfterRefusal();
        return;
    }
    const kelvane::TellOnce once;
    const auto applied = applyToSelected<BarcodeItem, State>(
        selected, type, [&](const BarcodeItem *item, State *before) { (item->*get)(before); },
        [&](BarcodeItem *item) {
            change(*item);
            if (remerge)
                updateDynamicLength();
        });
    recordApply<Op>(this, applied);
}

void MainWindow::linearApplySlot(const LinearState *state, uint mask)
{
    barcodeApply<OpLinear>(state, mask, ItemType::Linear, LinearState::LockBit, &BarcodeItem::setLinearState,
                           &BarcodeItem::getLinearState);
}

void MainWindow::twoDApplySlot(const TwoDState *state, uint mask)
{
    barcodeApply<OpTwoD>(state, mask, ItemType::TwoD, TwoDState::LockBit, &BarcodeItem::setTwoDState,
                         &BarcodeItem::getTwoDState);
}

void MainWindow::barcodeRefusedSlot(const QString &reason, int itemType, bool adding)
{
    if (adding) {
        m_scene->refuse({tr("Warning"), tr("The new barcode cannot be drawn, and is not added: %1").arg(reason)});
        return;
    }
    // Without a barcode of the page's kind selected, nothing was asked of the label.
    const QList<BarcodeItem *> barcodes = selectedOfType<BarcodeItem>(selectedItems(), itemType);
    if (barcodes.isEmpty())
        return;
    m_scene->refuseUndrawable(barcodes.first(), reason);
    showItemsAfterRefusal();
}

void MainWindow::shapeApplySlot(const ShapeState *state, uint mask)
{
    // A new outline may have many more points, each kept by every item.
    const QList<QGraphicsItem *> selected = selectedItems();
    if (mask & ShapeState::ShapeBit) {
        QList<QPair<CanvasItem *, ItemState>> states;
        for (ShapeItem *item : selectedOfType<ShapeItem>(selected, ItemType::Shape))
            states.append({item, *state});
        if (!m_scene->hasRoomToApply(states, mask)) {
            showItemsAfterRefusal();
            return;
        }
    }
    const auto applied = applyToSelected<ShapeItem, ShapeState>(
        selected, ItemType::Shape,
        [](const ShapeItem *item, ShapeState *before) { item->getState(before); },
        [&](ShapeItem *item) { item->setState(state, mask); });
    // A new outline has a new size.
    recordApply<OpShape>(this, applied, mask & ShapeState::ShapeBit);
}

void MainWindow::symbolApplySlot(const SymbolState *state)
{
    const auto applied = applyToSelected<SymbolItem, SymbolState>(
        selectedItems(), ItemType::Symbol,
        [](const SymbolItem *item, SymbolState *before) { item->getState(before); },
        [&](SymbolItem *item) { item->setState(state); });
    recordApply<OpSymbol>(this, applied);
}

void MainWindow::dimApplySlot(const DimState *state, uint mask)
{
    const QList<QGraphicsItem *> selected = selectedItems();
    // New sizes are asked for first: all the items take them, or none.
    QList<QPair<CanvasItem *, QSizeF>> sizes;
    for (QGraphicsItem *item : selected) {
        CanvasItem *canvas = toCanvasItem(item);
        QSizeF size;
        if (canvas && canvas->dimStateSize(state, mask, &size))
            sizes.append({canvas, size});
    }
    if (!m_scene->hasRoomToResize(sizes)) {
        showItemsAfterRefusal();
        return;
    }
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    m_selectionTracking = false;
    QGraphicsItem *changed = nullptr;
    for (QGraphicsItem *item : selected) {
        CanvasItem *canvas = toCanvasItem(item);
        if (canvas && canvas->applyDimState(state, mask) && !changed)
            changed = item;
    }
    if (changed) {
        if (mask & DimState::LockedBit)
            updateItemState(changed);
        dimChangedSlot();
    }
    m_selectionTracking = true;
}

// A new item takes its merge values when they fit: false, the item deleted, when not.
bool MainWindow::mergeNewItem(MergeItem *item)
{
    if (item->mergeKey().isEmpty())
        return true;
    if (!mergeFits({{item, item->mergeKey()}})) {
        delete item->graphicsItem();
        return false;
    }
    // A value it cannot draw is said once, as the add refuses it.
    const kelvane::ModalDialogRefusal quiet;
    mergeItem(item);
    return true;
}

void MainWindow::placeAndAdd(QGraphicsItem *item)
{
    const QSize canvas = canvasSize();
    // A locked record is placed all the same, then stays where it is.
    toCanvasItem(item)->center(canvas.width(), canvas.height(), true);
    addItem(item);
}

void MainWindow::textAddSlot(const TextState *state)
{
    auto *item = new TextItem;
    item->applyState(state, AllFields);
    if (!mergeNewItem(item)) {
        restoreFocusSlot();
        return;
    }

    const bool locked = item->isLocked();
    item->setLocked(false);
    const QSize canvas = canvasSize();
    item->center(canvas.width(), canvas.height(), true);
    // Pulled towards the edge it starts from: at most a quarter inch in.
    const QPointF pos = item->posInches();
    QPointF wanted = pos;
    if (!state->vertical) {
        wanted.setX(qBound(0.0, pos.x(), 0.25));
        wanted.setY(std::max(0.0, pos.y()));
    } else {
        wanted.setY(qBound(0.0, pos.y(), 0.25));
        wanted.setX(std::max(0.0, pos.x()));
    }
    if (std::abs(wanted.x() - pos.x()) > 1e-12 || std::abs(wanted.y() - pos.y()) > 1e-12)
        item->setPosInches(wanted);
    item->setLocked(locked);

    if (addItem(item))
        item->activate();
    restoreFocusSlot();
}

// A new barcode is drawn as it takes its record; one that cannot be is not added, and the
// add says why once.
void MainWindow::linearAddSlot(const LinearState *state)
{
    auto *item = new BarcodeItem;
    {
        const kelvane::ModalDialogRefusal quiet;
        item->setLinearState(state, AllFields);
    }
    if (mergeNewItem(item))
        placeAndAdd(item);
}

void MainWindow::twoDAddSlot(const TwoDState *state)
{
    auto *item = new BarcodeItem;
    {
        const kelvane::ModalDialogRefusal quiet;
        item->setTwoDState(state, AllFields);
    }
    if (mergeNewItem(item))
        placeAndAdd(item);
}

void MainWindow::shapeAddSlot(const ShapeState *state)
{
    auto *item = new ShapeItem;
    item->setState(state, AllFields);
    placeAndAdd(item);
}

void MainWindow::symbolAddSlot(const QString &file)
{
    auto *item = new SymbolItem;
    if (m_symbolMenu)
        item->setState(m_symbolMenu->state());
    // The symbol's document takes its room among the label's pictures before it is parsed.
    item->setSymbolFile(file, [this, item](qint64 key, qint64 bytes) {
        return m_scene->hasPictureRoom({item}, [&](const CanvasItem *canvas) {
            return canvas == item ? CanvasItem::PictureMemory{bytes, key} : canvas->pictureMemory();
        });
    });
    if (item->isRefused()) {
        delete item;
    } else if (!item->drawProblem().isEmpty()) {
        // Its box has said why; nothing is added that would draw nothing.
        delete item;
        m_scene->countFailure();
    } else {
        placeAndAdd(item);
    }
    restoreFocusSlot();
}

QString MainWindow::graphicsFileFilter()
{
    QString patterns;
    const QStringList formats = PixmapItem::imageFileFilter();
    for (const QString &format : formats) {
        if (format != QLatin1String("mng"))
            patterns += QStringLiteral("*.") + format + QLatin1Char(' ');
    }
    patterns.chop(1);
    return tr("Graphics files") + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

void MainWindow::graphicSlot()
{
    const QString caption = tr("Open Graphics File");
    const QString name = askOpenFileName(caption, lastDirectory(QStringLiteral("png")), graphicsFileFilter());
    if (name.isEmpty()) {
        restoreFocusSlot();
        return;
    }
    m_scene->clearSelection();
    const QString folder = name.left(name.lastIndexOf(QLatin1Char('/')));
    if (folder != lastDirectory(QStringLiteral("png")))
        setLastDirectory(QStringLiteral("png"), folder);

    QFile file(name);
    if (!file.exists()) {
        showCritical(this, caption, tr("File '%1' not found.").arg(name));
    } else {
        auto *item = new PixmapItem;
        if (item->loadImage(name)) {
            placeAndAdd(item);
        } else {
            // A picture refused for its size says so; another file could not be read.
            // Both at once, so that a "%2" in the name stays as it is.
            showWarning(this, caption,
                        item->wasTooLarge() ? item->errorString()
                                            : tr("Could not read file \"%1\" (%3).")
                                                  .arg(name, QString::number(int(file.error()))));
            delete item;
        }
    }
    restoreFocusSlot();
}
