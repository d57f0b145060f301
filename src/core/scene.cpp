#include "scene.h"

#include "canvasitem.h"
#include "config.h"
#include "history.h"
#include "itemkinds.h"
#include "itemtypes.h"
#include "mergeitem.h"
#include "messages.h"
#include "rounding.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsPixmapItem>
#include <QSet>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

QPointF s_pastePoint(0, 0);

bool isCanvasType(int type)
{
    return type > 0xFFFF && type != ItemType::TextChild;
}

// A word that may stand as an item's type in a label file: the types of the items, and
// those of kinds this program does not read, all a little above QGraphicsItem::UserType.
bool isItemTypeWord(qint32 type)
{
    return type >= ItemType::Text && type < ItemType::Text + 0x100;
}

QBrush labelBrush()
{
    return QBrush(CanvasItem::isGrayBackground() ? Qt::lightGray : Qt::darkGray,
                  Qt::SolidPattern);
}

} // namespace

Scene::Scene(QObject *parent)
    : QGraphicsScene(parent)
{
    qRegisterMetaType<QGraphicsItem *>();
    setBackgroundBrush(labelBrush());
    setStickyFocus(true);
    QGraphicsScene::clear();
    Op::setScene(this);
    setItemIndexMethod(QGraphicsScene::NoIndex);
    connect(Config::instance(), &Config::printerDpiChangedSignal, this, &Scene::updateDpi);
}

Scene::~Scene()
{
    setBackgroundPixmap(QPixmap());
    clearItems();
    if (Op::scene() == this)
        Op::setScene(nullptr);
}

bool Scene::isMove(const QPointF &from, const QPointF &to)
{
    // Moves closer than this count as no move.
    constexpr double Epsilon = 1e-12;
    return std::abs(from.x() - to.x()) > Epsilon || std::abs(from.y() - to.y()) > Epsilon;
}

QList<QGraphicsItem *> Scene::canvasItems() const
{
    QList<QGraphicsItem *> result;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (isCanvasType(item->type()))
            result.append(item);
    }
    return result;
}

QList<QGraphicsItem *> Scene::selectedCanvasItems() const
{
    QList<QGraphicsItem *> result;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        // The text item's child is no canvas item of its own.
        if (item->type() >= ItemType::Text && item->type() != ItemType::TextChild)
            result.append(item);
    }
    return result;
}

void Scene::addCanvasItem(QGraphicsItem *item)
{
    addItem(item);
    emit ensureVisibleSignal(item);
}

void Scene::readdItem(QGraphicsItem *item)
{
    if (item->scene() != this)
        addCanvasItem(item);
}

void Scene::takeItem(QGraphicsItem *item)
{
    const qsizetype i = m_moving.indexOf(item);
    if (i >= 0) {
        m_moving.removeAt(i);
        m_startPositions.removeAt(i);
    }
    if (item->scene() == this)
        removeItem(item);
}

bool Scene::changeSelectionQuietly(const std::function<void()> &change)
{
    const QList<QGraphicsItem *> before = selectedItems();
    {
        const QSignalBlocker hold(this);
        change();
    }
    const QList<QGraphicsItem *> after = selectedItems();
    return QSet<QGraphicsItem *>(before.cbegin(), before.cend())
        != QSet<QGraphicsItem *>(after.cbegin(), after.cend());
}

void Scene::changeSelection(const std::function<void()> &change)
{
    if (changeSelectionQuietly(change))
        emit selectionChanged();
}

void Scene::selectItems(const QList<QGraphicsItem *> &items)
{
    changeSelection([&] {
        clearSelection();
        for (QGraphicsItem *item : items) {
            if (item && item->type() > 0xFFFF)
                item->setSelected(true);
        }
    });
}

void Scene::selectAll()
{
    changeSelection([this] {
        const QList<QGraphicsItem *> all = canvasItems();
        for (QGraphicsItem *item : all)
            item->setSelected(true);
    });
}

QList<QGraphicsItem *> Scene::cloneItems(const QList<QGraphicsItem *> &items) const
{
    QList<QGraphicsItem *> result;
    result.reserve(items.size());
    for (QGraphicsItem *item : items) {
        if (const CanvasItem *canvas = toCanvasItem(item)) {
            if (CanvasItem *copy = canvas->clone())
                result.append(copy->graphicsItem());
        }
    }
    return result;
}

void Scene::deleteItems(QList<QGraphicsItem *> &items)
{
    while (!items.isEmpty())
        delete items.takeFirst();
}

void Scene::setClipboard(const QList<QGraphicsItem *> &items)
{
    const bool wasEmpty = m_clipboard.isEmpty();
    deleteItems(m_clipboard);
    m_clipboard = items;
    // Its age among the history's steps: the steps before it give way first.
    m_clipboardMoment = History::instance()->nextMoment();
    m_clipboardGoes = false;
    if (wasEmpty != m_clipboard.isEmpty())
        emit pasteEnableSignal(!m_clipboard.isEmpty());
}

// Top-level items only: an item deletes its own children.
QList<QGraphicsItem *> Scene::topLevelCanvasItems() const
{
    QList<QGraphicsItem *> items;
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        if (!item->parentItem())
            items.append(item);
    }
    return items;
}

void Scene::forgetEdits()
{
    // Undo records point at the items of this label; none may outlive them.
    History *history = History::instance();
    if (Op::scene() == this && (history->canUndo() || history->canRedo()))
        history->clear();
    setClipboard({});
    m_moving.clear();
    m_startPositions.clear();
}

void Scene::clearItems()
{
    forgetEdits();
    QList<QGraphicsItem *> items = topLevelCanvasItems();
    for (QGraphicsItem *item : std::as_const(items))
        removeItem(item);
    deleteItems(items);
}

void Scene::replaceItems(const QList<QGraphicsItem *> &items)
{
    changeSelection([&] {
        clearItems();
        for (QGraphicsItem *item : items)
            addReadItem(item);
    });
}

void Scene::emitContextMenu(QGraphicsItem *item, bool flag)
{
    emit contextMenuSignal(item, flag);
}

// The scene itself reports each change of an item's selection (before the item hears of
// it), so the item's notices add no report of their own.
void Scene::itemSelected()
{
}

void Scene::itemDeselected()
{
}

bool Scene::isEditingSelection() const
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    for (QGraphicsItem *item : selected) {
        const CanvasItem *canvas = toCanvasItem(item);
        if (canvas && canvas->isEditing())
            return true;
    }
    return false;
}

void Scene::recordEditsSoFar()
{
    const QList<QGraphicsItem *> items = canvasItems();
    for (QGraphicsItem *item : items) {
        if (CanvasItem *canvas = toCanvasItem(item))
            canvas->recordEditSoFar();
    }
}

QRectF Scene::unionRect(const QList<QGraphicsItem *> &items) const
{
    QRectF r;
    for (QGraphicsItem *item : items)
        r |= item->sceneBoundingRect();
    if (r.isNull())
        return QRectF(0, 0, 0, 0);
    return QRectF(r.x() + 4, r.y() + 4, r.width() - 8, r.height() - 8);
}

QRectF Scene::selectionRect() const
{
    return unionRect(selectedCanvasItems());
}

QRectF Scene::itemsRect() const
{
    return unionRect(canvasItems());
}

void Scene::setBackgroundPixmap(const QPixmap &pixmap)
{
    if (m_background) {
        removeItem(m_background);
        delete m_background;
        m_background = nullptr;
    }
    if (!pixmap.isNull()) {
        m_background = new QGraphicsPixmapItem(pixmap);
        // Under every item, whatever its stacking value.
        m_background->setZValue(std::numeric_limits<qreal>::lowest());
        addItem(m_background);
    }
}

void Scene::setColors(const QColor &label, const QColor &ink)
{
    if (label == CanvasItem::backgroundColor() && ink == CanvasItem::foregroundColor())
        return;
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    const QList<QGraphicsItem *> all = canvasItems();
    // Room first for the items as they draw anew; the copies kept of them keep their
    // old pictures, which count after.
    makeRoom(recoloringTally(all));
    CanvasItem::setBackgroundColor(label);
    CanvasItem::setForegroundColor(ink);
    setBackgroundBrush(labelBrush());
    for (QGraphicsItem *item : all) {
        if (CanvasItem *canvas = toCanvasItem(item))
            canvas->updateColors();
    }
    keepWithinBound();
    update();
}

void Scene::setPrintMode(bool on)
{
    if (CanvasItem::blackOnWhite() == on)
        return;
    bool redraw;
    if (on) {
        redraw = CanvasItem::backgroundColor() != QColor(Qt::white)
            || CanvasItem::foregroundColor() != QColor(Qt::black);
        CanvasItem::setBlackOnWhite(true);
    } else {
        CanvasItem::setBlackOnWhite(false);
        redraw = CanvasItem::backgroundColor() != QColor(Qt::white)
            || CanvasItem::foregroundColor() != QColor(Qt::black);
    }
    if (m_background)
        m_background->setVisible(!on);
    if (redraw) {
        const kelvane::TellOnce once;
        const QList<QGraphicsItem *> all = canvasItems();
        for (QGraphicsItem *item : all) {
            if (CanvasItem *canvas = toCanvasItem(item))
                canvas->updateColors();
        }
    }
}

Scene::OutputDrawing::OutputDrawing(Scene *scene)
    : m_scene(scene)
{
    scene->drawPending();
    m_selected = scene->selectedCanvasItems();
    scene->clearSelection();
    scene->setPrintMode(true);
    m_background = scene->backgroundBrush();
    scene->setBackgroundBrush(Qt::white);
}

Scene::OutputDrawing::~OutputDrawing()
{
    m_scene->setBackgroundBrush(m_background);
    m_scene->setPrintMode(false);
    // Nothing that could take an item away runs meanwhile; should anything have all the
    // same, what is gone is not selected again (compared by address alone: an item that
    // has gone is never looked at).
    const QList<QGraphicsItem *> present = m_scene->canvasItems();
    const QSet<const QGraphicsItem *> there(present.cbegin(), present.cend());
    QList<QGraphicsItem *> kept;
    for (QGraphicsItem *item : std::as_const(m_selected)) {
        if (there.contains(item))
            kept.append(item);
    }
    m_scene->selectItems(kept);
}

bool Scene::mergeAll(const QString &key, const QString &value)
{
    const kelvane::TellOnce once; // barcodes that cannot be drawn say so once
    bool changed = false;
    bool undrawable = false;
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        MergeItem *merge = toMergeItem(item);
        if (!merge)
            continue;
        const int result = merge->applyMergeKey(key, value);
        if (result == MergeItem::Taken || result == MergeItem::NotDrawable)
            changed = true;
        if (result == MergeItem::NotDrawable || result == MergeItem::TooLong)
            undrawable = true;
    }
    if (changed)
        emit dimChangedSignal();
    return undrawable;
}

Scene::MergeOutcome Scene::mergeRun(const MergeItem::Run &run)
{
    QList<QPair<MergeItem *, QString>> items;
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        if (MergeItem *merge = toMergeItem(item))
            items.append({merge, merge->mergeKey()});
    }
    QList<const CanvasItem *> merged;
    for (const auto &[item, key] : std::as_const(items))
        merged.append(item);
    const auto merge = [&run](const CanvasItem &, CanvasItem &copy) {
        if (MergeItem *item = toMergeItem(copy.graphicsItem()))
            item->applyRun(run);
    };
    if (!hasRoomForRun(run, items) || !drawsAfter(merged, merge))
        return MergeOutcome::Refused;
    const kelvane::TellOnce once;
    bool undrawable = false;
    for (const auto &[key, value] : run)
        undrawable |= mergeAll(key, value);
    return undrawable ? MergeOutcome::Undrawable : MergeOutcome::Done;
}

void Scene::takeCurrentValues(CanvasItem &item) const
{
    MergeItem *merge = toMergeItem(item.graphicsItem());
    if (merge && !merge->mergeKey().isEmpty() && m_runSource)
        merge->applyRun(m_runSource());
}

void Scene::drawPending()
{
    const kelvane::TellOnce once; // barcodes that cannot be drawn say so once
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        CanvasItem *canvas = toCanvasItem(item);
        if (canvas && canvas->isDrawPending())
            canvas->drawPending();
    }
}

// ---- Item section of the label file ----

void Scene::save(QDataStream &out) const
{
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        const CanvasItem *canvas = toCanvasItem(item);
        if (!canvas)
            continue;
        out << qint32(item->type());
        canvas->save(out);
    }
}

bool Scene::load(QDataStream &in, int version)
{
    return readSection(in, version, Config::instance()->labelTerms(),
                       [this](QGraphicsItem *item) { addReadItem(item); }, nullptr);
}

bool Scene::readItems(QDataStream &in, int version, const LabelTerms &terms,
                      QList<QGraphicsItem *> *items, ReadBudget::Passed *passed)
{
    QList<QGraphicsItem *> read;
    if (!readSection(in, version, terms, [&read](QGraphicsItem *item) { read.append(item); }, passed))
        return false;
    *items = read;
    return true;
}

bool Scene::readSection(QDataStream &in, int version, const LabelTerms &terms,
                        const std::function<void(QGraphicsItem *)> &take, ReadBudget::Passed *passed)
{
    // Each record takes its item from the budget before the item is made, and each item
    // what it will keep (its picture's bytes, its picture decoded, its outline) before it
    // reads it; only once every record has read and been taken are the items built, and
    // only once every item has been built are they handed on. A file never holds more
    // items, or more pictures in memory, than a label, and one refused builds nothing.
    ReadBudget budget(MaxItems, MaxPictureBytes);
    QList<QGraphicsItem *> read;
    const auto fail = [&] {
        deleteItems(read);
        if (passed)
            *passed = budget.passed();
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return false;
    };
    if (passed)
        *passed = ReadBudget::Passed::Nothing;
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    // The section runs to the end of the file: there is no item count. Every record must
    // end where the next one's type starts, or at the end of the file: a word that is no
    // item type is a record that did not.
    bool skipped = false;
    while (!in.atEnd()) {
        qint32 type = 0;
        in >> type;
        if (in.status() != QDataStream::Ok || !isItemTypeWord(type))
            return fail();
        QGraphicsItem *item = createCanvasItem(type);
        if (!item) {
            // A type no kind reads is passed over, and the next word read as a type; only
            // a record may follow it.
            if (skipped)
                return fail();
            skipped = true;
            continue;
        }
        skipped = false;
        if (!budget.takeItem()) {
            delete item;
            return fail();
        }
        read.append(item);
        CanvasItem *canvas = toCanvasItem(item);
        // A record that fails, or leaves the stream damaged, ends the section.
        if (!canvas || !canvas->read(in, version, terms, &budget) || in.status() != QDataStream::Ok)
            return fail();
    }
    // A word passed over at the very end is no record's type.
    if (skipped || in.status() != QDataStream::Ok)
        return fail();
    for (QGraphicsItem *item : std::as_const(read)) {
        if (!toCanvasItem(item)->finishRead(terms, &budget))
            return fail();
    }
    // Only a file that read whole writes outside the label, and all of it or nothing.
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (!toCanvasItem(read.at(i))->commitRead()) {
            while (i-- > 0)
                toCanvasItem(read.at(i))->revertRead();
            return fail();
        }
    }
    for (QGraphicsItem *item : std::as_const(read))
        take(item);
    return true;
}

void Scene::addReadItem(QGraphicsItem *item)
{
    addCanvasItem(item);
    item->setSelected(toCanvasItem(item)->isEditing());
}

// ---- Clipboard ----

class Scene::ClipboardEdit
{
public:
    explicit ClipboardEdit(Scene *scene, bool pasting = false) : m_scene(scene)
    {
        ++m_scene->m_clipboardEdits;
        m_scene->m_pasting = pasting;
    }
    ~ClipboardEdit()
    {
        // The clipboard that gave way for the paste goes now, where it still must.
        m_scene->m_pasting = false;
        m_scene->m_clipboardGoes = false;
        if (--m_scene->m_clipboardEdits == 0)
            m_scene->keepWithinBound();
    }
    ClipboardEdit(const ClipboardEdit &) = delete;
    ClipboardEdit &operator=(const ClipboardEdit &) = delete;

private:
    Scene *m_scene;
};

QList<QGraphicsItem *> Scene::takeUnlockedSelection()
{
    QList<QGraphicsItem *> taken;
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    for (QGraphicsItem *item : selected) {
        const CanvasItem *canvas = toCanvasItem(item);
        if (canvas && canvas->isLocked()) {
            item->setSelected(false);
            continue;
        }
        // Taken off still selected: an undo puts the items back as the selection.
        takeItem(item);
        taken.append(item);
    }
    return taken;
}

void Scene::deleteSelected()
{
    QList<QGraphicsItem *> taken;
    const bool changed = changeSelectionQuietly([&] { taken = takeUnlockedSelection(); });
    if (!taken.isEmpty())
        History::instance()->add(new OpDelete(taken));
    if (changed)
        emit selectionChanged();
}

void Scene::cutSelected()
{
    const ClipboardEdit edit(this);
    QList<QGraphicsItem *> taken;
    const bool changed = changeSelectionQuietly([&] { taken = takeUnlockedSelection(); });
    if (!taken.isEmpty()) {
        History::instance()->add(new OpCut(taken, cloneItems(m_clipboard)));
        setClipboard(cloneItems(taken));
    }
    if (changed)
        emit selectionChanged();
}

void Scene::copySelected()
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    // The copies count beside the label (the history and the clipboard before give way
    // for them), so a copy the label's pictures leave no room for is refused.
    if (!hasRoomBeside(selected))
        return;
    const ClipboardEdit edit(this);
    History::instance()->add(new OpCopy(cloneItems(selected), cloneItems(m_clipboard)));
    setClipboard(cloneItems(selected));
}

void Scene::paste()
{
    if (m_clipboard.isEmpty())
        return;
    // The clipboard gives way, where it must, once its copies are on the label.
    const ClipboardEdit edit(this, true);
    // The copies take the values in use now, as new items do: each must draw with them.
    QList<const CanvasItem *> copied;
    for (QGraphicsItem *item : std::as_const(m_clipboard))
        copied.append(toCanvasItem(item));
    if (!hasRoomFor(m_clipboard) || !hasDrawnPictures(m_clipboard)
        || !drawsAfter(copied, [this](const CanvasItem &, CanvasItem &copy) { takeCurrentValues(copy); }))
        return;
    QList<QGraphicsItem *> pasted;
    const bool changed = changeSelectionQuietly([&] {
        clearSelection();
        QPointF offset(0, 0);
        if (!canvasItems().isEmpty()) {
            double mx = 1e99, my = 1e99;
            for (QGraphicsItem *item : std::as_const(m_clipboard)) {
                mx = qMin(mx, item->pos().x());
                my = qMin(my, item->pos().y());
            }
            offset = QPointF(s_pastePoint.x() - mx, s_pastePoint.y() - my);
            const Config *config = Config::instance();
            const QSizeF step = config->gridStep();
            const QSize canvas = config->canvasSize();
            s_pastePoint += QPointF(step.width(), step.height());
            if (s_pastePoint.x() > 0.5 * canvas.width() || s_pastePoint.y() > 0.5 * canvas.height())
                s_pastePoint = QPointF(0, 0);
        }
        for (QGraphicsItem *item : std::as_const(m_clipboard)) {
            const CanvasItem *canvas = toCanvasItem(item);
            CanvasItem *copy = canvas ? canvas->clone() : nullptr;
            if (!copy) {
                showWarning(nullptr, tr("Warning"), tr("Memory allocation for new item failed."));
                continue;
            }
            takeCurrentValues(*copy);
            QGraphicsItem *g = copy->graphicsItem();
            g->setPos(item->pos() + offset);
            addCanvasItem(g);
            g->setSelected(true);
            pasted.append(g);
        }
    });
    if (!pasted.isEmpty())
        History::instance()->add(new OpPaste(pasted));
    // One signal for the whole paste: whoever follows the selection walks it once, not
    // once for every pasted item.
    if (changed)
        emit selectionChanged();
}

QPointF Scene::pastePoint()
{
    return s_pastePoint;
}

void Scene::setPastePoint(const QPointF &point)
{
    s_pastePoint = point;
}

// ---- Moves, centring, rotation, scale, fit, stacking ----

bool Scene::moveSelected(const QPointF &delta)
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    if (selected.isEmpty())
        return false;
    QList<QGraphicsItem *> movedItems;
    QList<QPointF> positions;
    for (QGraphicsItem *item : selected) {
        const QPointF before = item->pos();
        item->setPos(before + delta);
        // Locked items stay where they are and are not recorded.
        if (isMove(item->pos(), before)) {
            movedItems.append(item);
            positions.append(before);
        }
    }
    if (!movedItems.isEmpty())
        History::instance()->add(new OpMoveXY(movedItems, positions));
    emit ensureVisibleSignal(selected.first());
    emit dimChangedSignal();
    return true;
}

void Scene::moveItemTo(QGraphicsItem *item, const QPointF &position)
{
    const QPointF before = item->pos();
    item->setPos(position);
    if (isMove(item->pos(), before)) {
        History::instance()->add(new OpMoveXY({item}, {before}));
        emit dimChangedSignal();
    }
}

void Scene::centerItems(double width, double height)
{
    QList<QGraphicsItem *> movedItems;
    QList<QPointF> positions;
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    for (QGraphicsItem *item : selected) {
        CanvasItem *canvas = toCanvasItem(item);
        if (!canvas)
            continue;
        const QPointF before = item->pos();
        canvas->center(width, height, false);
        if (isMove(item->pos(), before)) {
            movedItems.append(item);
            positions.append(before);
        }
    }
    if (!movedItems.isEmpty()) {
        History::instance()->add(new OpMoveXY(movedItems, positions));
        emit dimChangedSignal();
    }
}

void Scene::rotateSelected(double degrees)
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    if (selected.isEmpty())
        return;
    const kelvane::TellOnce once; // barcodes that cannot be drawn say so once
    for (QGraphicsItem *item : selected) {
        if (CanvasItem *canvas = toCanvasItem(item))
            canvas->setRotation(canvas->rotationAngle() + degrees);
    }
    History::instance()->add(new OpRotate(selected, degrees));
    emit dimChangedSignal();
}

void Scene::scaleSelected(Fraction sx, Fraction sy)
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    if (selected.isEmpty())
        return;
    if (!hasRoomToScale(selected, sx, sy))
        return;
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    // Only the items that took the factors are recorded: undoing a scale an item
    // refused would change it.
    QList<QGraphicsItem *> scaled;
    for (QGraphicsItem *item : selected) {
        CanvasItem *canvas = toCanvasItem(item);
        if (!canvas)
            continue;
        const Fraction w = canvas->width(), h = canvas->height();
        canvas->scale(sx, sy);
        if (canvas->width() != w || canvas->height() != h)
            scaled.append(item);
    }
    // A factor of 0 or below left its axis alone, so the record scales that axis by 1:
    // the reciprocal of such a factor would refuse the undo of the other axis.
    const auto applied = [](const Fraction &f) { return f.value() > 0.0 ? f : Fraction(); };
    if (!scaled.isEmpty())
        History::instance()->add(new OpScale(scaled, applied(sx), applied(sy)));
    emit dimChangedSignal();
}

void Scene::fitWidth()
{
    fitSelected(Qt::Horizontal);
}

void Scene::fitHeight()
{
    fitSelected(Qt::Vertical);
}

// Fits every selected item to the label's width or length, in inches: all of them, or
// none when one refuses its new size or their pictures would pass their bound.
void Scene::fitSelected(Qt::Orientation side)
{
    const Config *config = Config::instance();
    const double inches = side == Qt::Horizontal
        ? config->canvasSize().width() / config->printerDpi().width()
        : config->canvasSize().height() / config->printerDpi().height();
    struct Fit
    {
        CanvasItem *item;
        DimState state;
        unsigned mask;
    };
    QList<Fit> fits;
    QList<QPair<CanvasItem *, QSizeF>> sizes;
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    for (QGraphicsItem *item : selected) {
        Fit fit{toCanvasItem(item), {}, 0};
        if (!fit.item || !fit.item->fitState(side, inches, &fit.state, &fit.mask))
            continue;
        fits.append(fit);
        QSizeF size;
        if (fit.item->dimStateSize(&fit.state, fit.mask, &size))
            sizes.append({fit.item, size});
    }
    if (!hasRoomToResize(sizes))
        return;
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    for (const Fit &fit : std::as_const(fits))
        fit.item->applyDimState(&fit.state, fit.mask);
}

void Scene::bringToFront()
{
    restackFirstSelected(+1);
}

void Scene::sendToBack()
{
    restackFirstSelected(-1);
}

// Puts the first selected item just above (direction +1) or just below (-1) every label
// item it overlaps; one undo record when its place changes.
void Scene::restackFirstSelected(int direction)
{
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    if (selected.isEmpty())
        return;
    QGraphicsItem *item = selected.first();
    double z = item->zValue();
    const QList<QGraphicsItem *> others = item->collidingItems();
    for (QGraphicsItem *other : others) {
        if (other->type() <= 0xFFFF || other->type() == ItemType::TextChild)
            continue;
        if (direction > 0 ? other->zValue() >= z : other->zValue() <= z)
            z = other->zValue() + direction * 0.0001;
    }
    if (z != item->zValue()) {
        History::instance()->add(new OpMoveZ(item));
        item->setZValue(z);
        update();
    }
}

// ---- Printer resolution ----

void Scene::updateDpi(QSizeF oldDpi, QSizeF newDpi)
{
    const int ox = roundHalfUp(oldDpi.width()), nx = roundHalfUp(newDpi.width());
    const int oy = roundHalfUp(oldDpi.height()), ny = roundHalfUp(newDpi.height());
    const Fraction fx = (ox > 0 && nx > 0 && ox != nx) ? Fraction(quint64(nx), quint64(ox)) : Fraction();
    const Fraction fy = (oy > 0 && ny > 0 && oy != ny) ? Fraction(quint64(ny), quint64(oy)) : Fraction();
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    const QList<QGraphicsItem *> all = canvasItems();
    for (QGraphicsItem *item : all) {
        CanvasItem *canvas = toCanvasItem(item);
        if (!canvas)
            continue;
        const QSizeF s = canvas->size();
        const QPointF p = canvas->posInches();
        const int type = item->type();
        if (type == ItemType::Text || type == ItemType::Symbol || type == ItemType::Pixmap)
            canvas->setSize(QSizeF(fx.value() * s.width(), fy.value() * s.height()));
        // A locked item keeps its place on the label too.
        const bool locked = canvas->isLocked();
        if (locked)
            canvas->setLocked(false);
        canvas->setPosInches(QPointF(fx.value() * p.x(), fy.value() * p.y()));
        if (locked)
            canvas->setLocked(true);
        canvas->scale(Fraction(), Fraction());
    }
}
