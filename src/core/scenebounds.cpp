// The bounds of a label: how many items it holds, the memory the pictures of its items
// take (barcodes, pictures, the glyphs of texts) and the length of a text. Every edit
// that could pass one asks here first, with what its items would be afterwards; an edit
// refused is said in one box, counted, and leaves the label as it was.
#include "scene.h"

#include "canvasitem.h"
#include "config.h"
#include "messages.h"
#include "textitem.h"

#include <QHash>
#include <QSet>

#include <memory>

qint64 Scene::pictureBytes(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf)
{
    PictureTally pictures;
    for (const QGraphicsItem *item : items) {
        if (const CanvasItem *canvas = toCanvasItem(item))
            pictures.add(memoryOf ? memoryOf(canvas) : canvas->pictureMemory());
    }
    return pictures.bytes();
}

void Scene::PictureTally::add(const CanvasItem::PictureMemory &memory)
{
    m_bytes += memory.ownBytes;
    if (memory.sharedKey != 0) {
        if (m_shared.contains(memory.sharedKey))
            return;
        m_shared.insert(memory.sharedKey);
    }
    m_bytes += memory.bytes;
}

void Scene::refuse(const QString &reason)
{
    refuse({tr("Warning"), reason});
}

void Scene::refuse(const CanvasItem::Refusal &refusal)
{
    ++m_refusals;
    showWarning(nullptr, refusal.title, refusal.text);
}

bool Scene::hasPictureRoom(const QList<QGraphicsItem *> &added, const MemoryOf &memoryOf)
{
    const QList<QGraphicsItem *> items = countedItems();
    const qint64 before = pictureBytes(items);
    const qint64 after = pictureBytes(items + added, memoryOf);
    // An edit that does not grow them passes, also on a label above the bound.
    if (after <= MaxPictureBytes || after <= before)
        return true;
    constexpr double MiB = 1 << 20;
    refuse(tr("The pictures of a label take at most %1 MB: this edit would take them from %2 MB to %3 MB.")
               .arg(MaxPictureBytes / MiB, 0, 'f', 0)
               .arg(before / MiB, 0, 'f', 1)
               .arg(after / MiB, 0, 'f', 1));
    return false;
}

bool Scene::hasRoomFor(const QList<QGraphicsItem *> &items)
{
    const qsizetype count = canvasItems().size();
    if (count + items.size() > MaxItems) {
        refuse(tr("A label holds at most %1 items: it has %2, and %3 more do not fit.")
                   .arg(MaxItems)
                   .arg(count)
                   .arg(items.size()));
        return false;
    }
    return hasPictureRoom(items);
}

bool Scene::hasRoomToScale(const QList<QGraphicsItem *> &items, Fraction sx, Fraction sy)
{
    QSet<const CanvasItem *> scaled;
    QList<const CanvasItem *> inOrder;
    for (QGraphicsItem *item : items) {
        const CanvasItem *canvas = toCanvasItem(item);
        if (!canvas)
            continue;
        const CanvasItem::Refusal refusal = canvas->scaleRefusal(sx, sy);
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return false;
        }
        scaled.insert(canvas);
        inOrder.append(canvas);
    }
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        return scaled.contains(canvas) ? canvas->scaledPictureMemory(sx, sy) : canvas->pictureMemory();
    }) && drawsAfter(inOrder, [&](const CanvasItem &, CanvasItem &copy) { copy.scale(sx, sy); });
}

bool Scene::hasRoomToResize(const QList<QPair<CanvasItem *, QSizeF>> &sizes)
{
    QHash<const CanvasItem *, QSizeF> resized;
    QList<const CanvasItem *> items;
    for (const auto &[item, size] : sizes) {
        const CanvasItem::Refusal refusal = item->resizeRefusal(size);
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return false;
        }
        resized.insert(item, size);
        items.append(item);
    }
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        const auto it = resized.constFind(canvas);
        return it == resized.constEnd() ? canvas->pictureMemory() : canvas->resizedPictureMemory(*it);
    }) && drawsAfter(items, [&](const CanvasItem &item, CanvasItem &copy) { copy.setSize(resized.value(&item)); });
}

bool Scene::hasRoomForPrinterType(int code)
{
    const Config *config = Config::instance();
    const QSizeF oldDpi = config->printerDpi();
    const QSizeF newDpi = config->printerDpiForType(code);
    if (qFuzzyCompare(oldDpi.width(), newDpi.width()) && qFuzzyCompare(oldDpi.height(), newDpi.height()))
        return true;
    if (!hasPictureRoom({}, [&](const CanvasItem *canvas) { return canvas->pictureMemoryAt(oldDpi, newDpi); }))
        return false;
    // Each item drawn anew in the new printer's dots, as the change will draw it.
    LabelTerms terms = config->labelTerms();
    terms.printerDpi = newDpi;
    QList<const CanvasItem *> items;
    for (QGraphicsItem *item : canvasItems())
        items.append(toCanvasItem(item));
    return drawsAfter(items, [&](const CanvasItem &, CanvasItem &copy) {
        copy.measureIn(&terms);
        copy.scale(Fraction(), Fraction());
    });
}

bool Scene::hasRoomForAnyMasks(qsizetype texts) const
{
    // Masks as large as any text's could be still fit: nothing needs laying out to know.
    return texts == 0 || pictureBytes(countedItems()) + texts * TextItem::largestPictureBytes() <= MaxPictureBytes;
}

bool Scene::hasRoomForTextLength(qint64 length)
{
    if (length <= MergeItem::MaxTextLength)
        return true;
    refuse(tr("A text, or a barcode's data, holds at most %1 characters: this one would have %2.")
               .arg(MergeItem::MaxTextLength)
               .arg(length));
    return false;
}

bool Scene::hasRoomForTexts(const QList<QPair<MergeItem *, QString>> &texts)
{
    for (const auto &[item, text] : texts) {
        if (!hasRoomForTextLength(text.size()))
            return false;
    }
    // The texts on this label that change: their glyphs' masks are laid out anew.
    const QList<QGraphicsItem *> items = canvasItems();
    const QSet<const QGraphicsItem *> onLabel(items.cbegin(), items.cend());
    QHash<const CanvasItem *, const QString *> changed;
    for (const auto &[item, text] : texts) {
        if (item->itemType() == ItemType::Text && onLabel.contains(item->graphicsItem()) && text != item->text())
            changed.insert(item, &text);
    }
    if (hasRoomForAnyMasks(changed.size()))
        return true;
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        const auto it = changed.constFind(canvas);
        return it == changed.constEnd() ? canvas->pictureMemory()
                                        : static_cast<const TextItem *>(canvas)->pictureMemoryWithText(**it);
    });
}

bool Scene::hasRoomForRun(const MergeItem::Run &run, const QList<QPair<MergeItem *, QString>> &itemsAndKeys)
{
    QList<QPair<MergeItem *, QString>> texts;
    for (const auto &[item, key] : itemsAndKeys) {
        QString text;
        if (!item->textAfterRun(run, key, &text)) {
            refuse(tr("A text, or a barcode's data, holds at most %1 characters: a merged value would make one longer.")
                       .arg(MergeItem::MaxTextLength));
            return false;
        }
        texts.append({item, text});
    }
    return hasRoomForTexts(texts);
}

bool Scene::hasRoomToChange(const QList<TextItem *> &items, const std::function<void(TextItem &)> &change)
{
    if (hasRoomForAnyMasks(items.size()))
        return true;
    const QSet<const CanvasItem *> changed(items.cbegin(), items.cend());
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        return changed.contains(canvas) ? static_cast<const TextItem *>(canvas)->pictureMemoryAfter(change)
                                        : canvas->pictureMemory();
    });
}

CanvasItem::PictureMemory Scene::pictureMemoryAfter(const CanvasItem *item,
                                                   const std::function<void(CanvasItem &)> &change)
{
    // A text lays its copy out anew, which a change leaves pending.
    if (const auto *text = dynamic_cast<const TextItem *>(item))
        return text->pictureMemoryAfter([&](TextItem &copy) { change(copy); });
    const std::unique_ptr<CanvasItem> copy(item->clone());
    change(*copy);
    return copy->pictureMemory();
}

bool Scene::hasRoomToApply(const QList<QPair<CanvasItem *, ItemState>> &states, unsigned mask)
{
    QHash<const CanvasItem *, const ItemState *> changed;
    QList<const CanvasItem *> items;
    for (const auto &[item, state] : states) {
        changed.insert(item, &state);
        items.append(item);
    }
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        const auto it = changed.constFind(canvas);
        if (it == changed.constEnd())
            return canvas->pictureMemory();
        return pictureMemoryAfter(canvas, [&](CanvasItem &copy) { copy.applyItemState(**it, mask); });
    }) && drawsAfter(items, [&](const CanvasItem &item, CanvasItem &copy) {
        copy.applyItemState(*changed.value(&item), mask);
    });
}
