#pragma once

class QGraphicsItem;

// The label reader hands each item record to the kind its type number names. Each kind
// registers a factory for its type numbers in registerItemKinds() (itemkinds.cpp, one
// line per kind); createCanvasItem() fills the registry on first use.
using ItemFactory = QGraphicsItem *(*)();

void registerItemKind(int type, ItemFactory factory);
void registerItemKinds();

// A new default item for the type, or null for a type no kind has registered (the text
// item's child included).
QGraphicsItem *createCanvasItem(int type);
