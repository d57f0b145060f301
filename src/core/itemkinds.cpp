#include "itemkinds.h"

#include "barcodeitem.h"
#include "itemtypes.h"
#include "pixmapitem.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "textitem.h"

// One line per item kind: the type numbers it reads from label files. The text item's
// child (ItemType::TextChild) is no kind of its own and stays unregistered.
void registerItemKinds()
{
    registerItemKind(ItemType::Text, []() -> QGraphicsItem * { return new TextItem; });
    registerItemKind(ItemType::Pixmap, []() -> QGraphicsItem * { return new PixmapItem; });
    registerItemKind(ItemType::Shape, []() -> QGraphicsItem * { return new ShapeItem; });
    registerItemKind(ItemType::Symbol, []() -> QGraphicsItem * { return new SymbolItem; });
    registerItemKind(ItemType::Linear, []() -> QGraphicsItem * { return new BarcodeItem; });
    registerItemKind(ItemType::TwoD, []() -> QGraphicsItem * { return new BarcodeItem; });
}
