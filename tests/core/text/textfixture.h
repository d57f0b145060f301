#pragma once

// What the text item tests share: a printer at a chosen resolution, a scene that takes
// keys, and events sent the way the view sends them.

#include "config.h"
#include "history.h"
#include "scene.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textstate.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace textfixture {

// Printer models by resolution: 203 x 203 (Drumo) and 300 x 300 (Fendo).
inline void usePrinter(int dpi)
{
    Config *config = Config::instance();
    config->setDesktop(true);
    config->setPrinterType(dpi == 203 ? 2 : 32);
    config->setFileDpi(config->printerDpi());
}

// A new text item on the scene with the text menu's defaults and the given text.
inline TextItem *addText(Scene &scene, const QString &text, int points = 24)
{
    auto *item = new TextItem;
    TextState s;
    s.fontSize = points;
    item->applyState(&s, AllFields);
    scene.addCanvasItem(item);
    item->setText(text);
    item->refresh();
    return item;
}

// The scene as the view shows it: painting resolves pending clicks and renders masks.
inline QImage paint(QGraphicsScene &scene, QRectF area = QRectF())
{
    if (area.isNull())
        area = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), area);
    return image;
}

// The scene takes keys only while it is active, as in a view that has the focus.
inline void activate(QGraphicsScene &scene)
{
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(&scene, &event);
}

inline void key(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&scene, &event);
}

inline void type(QGraphicsScene &scene, const QString &text)
{
    for (const QChar c : text)
        key(scene, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

inline void mouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &scenePos,
                  Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint());
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setButtonDownScenePos(button, scenePos);
    event.setModifiers(modifiers);
    QApplication::sendEvent(&scene, &event);
}

// A click as the view delivers it: press and release.
inline void click(QGraphicsScene &scene, const QPointF &at)
{
    mouse(scene, QEvent::GraphicsSceneMousePress, at);
    mouse(scene, QEvent::GraphicsSceneMouseRelease, at);
}

// A double click as the view delivers it: press, release, double click, release.
inline void doubleClick(QGraphicsScene &scene, const QPointF &at)
{
    click(scene, at);
    mouse(scene, QEvent::GraphicsSceneMouseDoubleClick, at);
    mouse(scene, QEvent::GraphicsSceneMouseRelease, at);
}

// Where index i of the text is on the scene (just inside the character after it).
inline QPointF scenePointOf(const TextItem *item, int index)
{
    const QPoint p = item->child()->layout().caretPoint(index);
    return item->child()->mapToScene(QPointF(p.x() + 1, p.y() + 3));
}

} // namespace textfixture
