/*
 * Creates items through one shared hash from type number to factory.
 */
#include "itemkinds.h"

#include <QHash>

namespace {

QHash<int, ItemFactory> &registry()
{
    static QHash<int, ItemFactory> factories;
    return factories;
}

} // namespace

void registerItemKind(int type, ItemFactory factory)
{
    // Registering a type again replaces its earlier factory.
    registry().insert(type, factory);
}

QGraphicsItem *createCanvasItem(int type)
{
    // The static's initializer runs once, before the first lookup.
    static const bool filled = (registerItemKinds(), true);
    Q_UNUSED(filled);
    const ItemFactory factory = registry().value(type, nullptr);
    return factory ? factory() : nullptr;
}
