#pragma once

#include <QList>
#include <QString>

#include <typeinfo>

class CanvasItem;
class QGraphicsItem;
class QWidget;
class Scene;

// Names for remote commands: label items by a letter for their kind and their item
// number (T text, Y symbol, S shape, L linear barcode, G picture, B 2D barcode, ? any
// other), widgets by object name. Widget classes match exactly (by the object's
// dynamic type, so also for classes without a meta-object of their own): a subclass
// is another class.

QString itemName(const CanvasItem *item);
// The names of those items that are canvas items, in list order, joined by commas.
QString itemNames(const QList<QGraphicsItem *> &items);
// The first canvas item of the scene named name (case counts), or null.
QGraphicsItem *findItemByName(const Scene *scene, const QString &name);

// a and b joined by a ',' when both are non-empty, else the non-empty one.
QString appendNameList(const QString &a, const QString &b);

// Commands reach only the widgets shown: a hidden widget, and everything below one, is
// neither found nor listed.
//
// Depth first below parent: a shown child of exactly the class named name is the answer
// (an empty name finds a child without a name); a child of that class with another name
// is passed over without looking below it; any other shown child widget is searched.
QWidget *findChildWidget(QWidget *parent, const std::type_info &type, const QString &name);
// The object names of the shown children of exactly the class (unnamed ones add
// nothing), then those found below each child of another class; an invisible widget
// gives none.
QString childWidgetNames(QWidget *widget, const std::type_info &type);

// The widget search of remote commands over its roots in order: the central widget,
// the label setup dialog while it is visible, the open window (the modal dialog that
// runs at present, or the window that a command waits in, the label-type tree).
class WidgetLookup
{
public:
    WidgetLookup(QWidget *central, QWidget *setupDialog);

    QWidget *find(const std::type_info &type, const QString &name) const;
    template<typename T>
    T *find(const QString &name) const
    {
        return static_cast<T *>(find(typeid(T), name));
    }
    QString names(const std::type_info &type) const;

private:
    QList<QWidget *> m_roots;
};
