/*
 * Translates between names and live objects in both directions: scene items get a name built from
 * kind and number, widgets go by object name. Item lookup builds each candidate's name and
 * compares, so no index has to be kept up to date. WidgetLookup gathers its root widgets once,
 * when constructed, then runs the recursive tree functions over them in order.
 */
#include "remotelookup.h"

#include "canvasitem.h"
#include "messages.h"
#include "scene.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

namespace {

// The object must not be null. Dereferencing it makes typeid give the dynamic type, where
// qobject_cast would also accept subclasses.
bool isExactly(const QObject *object, const std::type_info &type)
{
    return typeid(*object) == type;
}

} // namespace

QString itemName(const CanvasItem *item)
{
    // Indexed by the distance from ItemType::Text, so the order must follow the enum's values:
    // distance 2 with item number 7 gives "S7". A distance below 0 or past the table falls back to
    // '?'.
    static const char letters[] = {'T', 'Y', 'S', 'L', 'G', '?', 'B'};
    const int kind = item->itemType() - ItemType::Text;
    const char letter = kind >= 0 && kind < int(sizeof letters) ? letters[kind] : '?';
    return QLatin1Char(letter) + QString::number(item->itemNumber());
}

QString itemNames(const QList<QGraphicsItem *> &items)
{
    // Joined once at the end: a label of many thousand items is listed in one pass.
    QStringList names;
    names.reserve(items.size());
    for (QGraphicsItem *item : items) {
        if (const CanvasItem *canvasItem = toCanvasItem(item))
            names << itemName(canvasItem);
    }
    return names.join(QLatin1Char(','));
}

QGraphicsItem *findItemByName(const Scene *scene, const QString &name)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> items = scene->canvasItems();
    for (QGraphicsItem *item : items) {
        const CanvasItem *canvasItem = toCanvasItem(item);
        // Whole strings are compared, so "T07" does not find the item named "T7".
        if (canvasItem && itemName(canvasItem) == name)
            return item;
    }
    return nullptr;
}

QString appendNameList(const QString &a, const QString &b)
{
    if (b.isEmpty())
        return a;
    if (a.isEmpty())
        return b;
    return a + QLatin1Char(',') + b;
}

QWidget *findChildWidget(QWidget *parent, const std::type_info &type, const QString &name)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || !widget->isVisible())
            continue;
        if (isExactly(widget, type)) {
            if (widget->objectName() == name)
                return widget;
            continue;
        }
        if (QWidget *hit = findChildWidget(widget, type, name))
            return hit;
    }
    return nullptr;
}

// Lists a level's own matches before descending, unlike findChildWidget: with a frame holding "b"
// followed by a sibling "a", both of the class searched, this gives "a,b", though the search
// reaches "b" first.
QString childWidgetNames(QWidget *widget, const std::type_info &type)
{
    if (!widget->isVisible())
        return QString();
    QString names;
    for (QObject *child : widget->children()) {
        if (isExactly(child, type) && static_cast<QWidget *>(child)->isVisible())
            names = appendNameList(names, child->objectName());
    }
    for (QObject *child : widget->children()) {
        if (isExactly(child, type))
            continue;
        if (auto *childWidget = qobject_cast<QWidget *>(child))
            names = appendNameList(names, childWidgetNames(childWidget, type));
    }
    return names;
}

// Visibility is tested only here, and the roots are plain pointers not owned, so build a new
// lookup once windows may have opened or closed.
WidgetLookup::WidgetLookup(QWidget *central, QWidget *setupDialog)
{
    if (central)
        m_roots << central;
    if (setupDialog && setupDialog->isVisible())
        m_roots << setupDialog;
    // The label setup is itself the open dialog while it stands on top.
    if (QWidget *dialog = currentModalDialog(); dialog && !m_roots.contains(dialog))
        m_roots << dialog;
}

// Roots themselves are never matched, only what lies below them; an earlier root wins when a name
// occurs twice.
QWidget *WidgetLookup::find(const std::type_info &type, const QString &name) const
{
    const QString wanted = name.trimmed();
    for (QWidget *root : m_roots) {
        if (QWidget *hit = findChildWidget(root, type, wanted))
            return hit;
    }
    return nullptr;
}

QString WidgetLookup::names(const std::type_info &type) const
{
    QString names;
    for (QWidget *root : m_roots)
        names = appendNameList(names, childWidgetNames(root, type));
    return names;
}
