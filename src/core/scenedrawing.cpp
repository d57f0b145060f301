// Whether the label's pictures can be drawn: an edit tries its items' new records on
// copies before it is made, and is refused whole when one of them cannot be drawn.
#include "scene.h"

#include "canvasitem.h"
#include "messages.h"

#include <memory>

namespace {

QList<CanvasItem *> canvasItemsOf(const QList<QGraphicsItem *> &items)
{
    QList<CanvasItem *> result;
    for (QGraphicsItem *item : items) {
        if (CanvasItem *canvas = toCanvasItem(item))
            result.append(canvas);
    }
    return result;
}

} // namespace

bool Scene::drawsAfter(const QList<const CanvasItem *> &items, const ItemChange &change)
{
    for (const CanvasItem *item : items) {
        if (!item || !item->mayFailToDraw())
            continue;
        QString problem;
        {
            // What the copy's drawing says stays unseen: the refusal below says it once.
            const kelvane::ModalDialogRefusal quiet;
            const std::unique_ptr<CanvasItem> copy(item->clone());
            if (!copy)
                continue;
            change(*item, *copy);
            problem = copy->drawProblemAfterChange(*item);
        }
        if (!problem.isEmpty()) {
            refuseUndrawable(item, problem);
            return false;
        }
    }
    return true;
}

void Scene::refuseUndrawable(const CanvasItem *item, const QString &problem)
{
    refuse({tr("Warning"), tr("%1 cannot be drawn so, and stays as it was: %2").arg(item->description(), problem)});
}

bool Scene::hasDrawnPictures(const QList<QGraphicsItem *> &items)
{
    for (const CanvasItem *item : canvasItemsOf(items)) {
        const QString problem = item->drawProblem();
        if (!problem.isEmpty()) {
            refuse({tr("Warning"), tr("%1 cannot be drawn, and is not added: %2").arg(item->description(), problem)});
            return false;
        }
    }
    return true;
}

const CanvasItem *Scene::undrawnItem()
{
    {
        // Whoever asks says which item it is, once.
        const kelvane::ModalDialogRefusal quiet;
        drawPending();
    }
    for (const CanvasItem *item : canvasItemsOf(canvasItems())) {
        if (!item->drawProblem().isEmpty())
            return item;
    }
    return nullptr;
}
