// The bounds of a label: how many items it holds, the memory the pictures of its items
// take (barcodes, pictures, the glyphs of texts) and the length of a text. Every edit
// that could pass one asks here first, with what its items would be afterwards; an edit
// refused is said in one box, counted, and leaves the label as it was.
//
// What is kept off the label counts with it: the items the undo history's steps own and
// the clipboard's. Where the whole would pass the bound, they give way (History::giveWay)
// before the edit runs, and the edit is refused only for what the label would hold.
#include "scene.h"

#include "canvasitem.h"
#include "config.h"
#include "history.h"
#include "messages.h"
#include "textitem.h"

#include <QHash>
#include <QSet>

#include <memory>

qint64 Scene::pictureBytes(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf)
{
    return tallyOf(items, memoryOf).bytes();
}

Scene::PictureTally Scene::tallyOf(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf)
{
    PictureTally pictures;
    pictures.add(items, memoryOf);
    return pictures;
}

void Scene::PictureTally::add(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf)
{
    for (const QGraphicsItem *item : items) {
        if (const CanvasItem *canvas = toCanvasItem(item))
            add(memoryOf ? memoryOf(canvas) : canvas->pictureMemory());
    }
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

QList<QGraphicsItem *> Scene::keptItems(bool stayingOnly) const
{
    if (Op::scene() == this)
        return History::instance()->keptItems(stayingOnly ? History::Kept::Staying : History::Kept::All);
    return stayingOnly ? QList<QGraphicsItem *>() : keptClipboard();
}

bool Scene::giveWay()
{
    if (Op::scene() == this)
        return History::instance()->giveWay();
    if (!clipboardMayGiveWay())
        return false;
    clipboardGivesWay();
    return true;
}

void Scene::clipboardGivesWay()
{
    if (m_pasting)
        m_clipboardGoes = true; // the paste takes its copies first
    else
        setClipboard({});
}

void Scene::makeRoom(const PictureTally &label)
{
    const auto fits = [&] {
        PictureTally all = label;
        all.add(keptItems());
        return all.bytes() <= MaxPictureBytes;
    };
    while (!fits() && giveWay()) {
    }
}

void Scene::keepWithinBound()
{
    if (m_clipboardEdits == 0)
        makeRoom(tallyOf(canvasItems()));
}

bool Scene::hasPictureRoom(const QList<QGraphicsItem *> &added, const MemoryOf &memoryOf)
{
    const QList<QGraphicsItem *> items = canvasItems();
    PictureTally label = tallyOf(items + added, memoryOf);
    // Refused only for the label, with what must stay kept for the edit: an undo's own
    // step, the steps to redo, the clipboard it sets (nothing for an edit of the label).
    const QList<QGraphicsItem *> staying = keptItems(true);
    const qint64 before = pictureBytes(items + staying);
    PictureTally least = label;
    least.add(staying);
    const qint64 after = least.bytes();
    if (!hasPictureRoom(before, after))
        return false;
    makeRoom(label);
    return true;
}

bool Scene::hasPictureRoom(qint64 before, qint64 after)
{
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

bool Scene::hasRoomBeside(const QList<QGraphicsItem *> &copied)
{
    // The copies as the clipboard will hold them: a picture they share with the label
    // counts once, one of their own (a text's glyphs, a barcode's) again.
    const QList<QGraphicsItem *> items = canvasItems();
    return hasPictureRoom(pictureBytes(items), pictureBytes(items + copied));
}

Scene::PictureTally Scene::recoloringTally(const QList<QGraphicsItem *> &items)
{
    // As they are: a text or barcode draws anew in place, and a symbol's old document
    // stays until the last of the label's symbols drawn from it has moved on.
    PictureTally tally = tallyOf(items);
    // A symbol recolours its file into a document of its own, about as large: one for
    // the label's symbols of that file, shared with no copy kept of them.
    constexpr qint64 RecoloredKey = qint64(1) << 62;
    tally.add(items, [](const CanvasItem *item) {
        CanvasItem::PictureMemory memory = item->pictureMemory();
        if (item->itemType() != ItemType::Symbol || memory.sharedKey == 0)
            return CanvasItem::PictureMemory();
        memory.sharedKey ^= RecoloredKey;
        return memory;
    });
    return tally;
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
    // Masks as large as any text's could be still fit, with all that is kept: nothing
    // needs laying out to know, and nothing needs to give way.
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
    // A text lays its copy out anew, which a change leaves pending: the copy draws
    // nothing.
    if (const auto *text = dynamic_cast<const TextItem *>(item))
        return text->pictureMemoryAfter([&](TextItem &copy) { change(copy); });
    const std::unique_ptr<CanvasItem> copy(item->clone());
    change(*copy);
    // Kept while it is measured: the copy counts beside the label and what is kept.
    auto *scene = qobject_cast<Scene *>(item->graphicsItem()->scene());
    if (!scene)
        scene = Op::scene();
    if (scene)
        scene->makeRoom(tallyOf(scene->canvasItems() + QList<QGraphicsItem *>{copy->graphicsItem()}));
    return copy->pictureMemory();
}

bool Scene::hasRoomToApply(const QList<QPair<CanvasItem *, ItemState>> &states, unsigned mask,
                           bool withCurrentValues)
{
    QHash<const CanvasItem *, const ItemState *> changed;
    QList<const CanvasItem *> items;
    for (const auto &[item, state] : states) {
        changed.insert(item, &state);
        items.append(item);
    }
    const auto apply = [&](const ItemState &state, CanvasItem &copy) {
        // What a copy's drawing says stays unseen: drawsAfter() says it once.
        const kelvane::ModalDialogRefusal quiet;
        copy.applyItemState(state, mask);
        if (withCurrentValues)
            takeCurrentValues(copy);
    };
    return hasPictureRoom({}, [&](const CanvasItem *canvas) {
        const auto it = changed.constFind(canvas);
        if (it == changed.constEnd())
            return canvas->pictureMemory();
        return pictureMemoryAfter(canvas, [&](CanvasItem &copy) { apply(**it, copy); });
    }) && drawsAfter(items, [&](const CanvasItem &item, CanvasItem &copy) {
        apply(*changed.value(&item), copy);
    });
}
