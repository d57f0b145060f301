// Adding items to the label and applying the pages' records to the selected items;
// the values that merge keys take.
#include "mainwindow.h"

#include "canvasitem.h"
#include "config.h"
#include "scene.h"
#include "shapeitem.h"

QString MainWindow::mergeValue(const QString &key)
{
    Q_UNUSED(key)
    return QString();
}

QString MainWindow::expandSpecialText(const QString &text)
{
    return text;
}

void MainWindow::textApplySlot(const TextState *state, uint mask)
{
    Q_UNUSED(state)
    Q_UNUSED(mask)
}

void MainWindow::textAddSlot(const TextState *state)
{
    Q_UNUSED(state)
}

void MainWindow::linearApplySlot(const LinearState *state, uint mask)
{
    Q_UNUSED(state)
    Q_UNUSED(mask)
}

void MainWindow::linearAddSlot(const LinearState *state)
{
    Q_UNUSED(state)
}

void MainWindow::twoDApplySlot(const TwoDState *state, uint mask)
{
    Q_UNUSED(state)
    Q_UNUSED(mask)
}

void MainWindow::twoDAddSlot(const TwoDState *state)
{
    Q_UNUSED(state)
}

void MainWindow::shapeApplySlot(const ShapeState *state, uint mask)
{
    Q_UNUSED(state)
    Q_UNUSED(mask)
}

void MainWindow::shapeAddSlot(const ShapeState *state)
{
    auto *item = new ShapeItem;
    item->setState(state, AllFields);
    const QSize canvas = canvasSize();
    // A locked record is placed all the same, then stays where it is.
    item->center(canvas.width(), canvas.height(), true);
    addItem(item);
}

void MainWindow::symbolApplySlot(const SymbolState *state)
{
    Q_UNUSED(state)
}

void MainWindow::symbolAddSlot(const QString &file)
{
    Q_UNUSED(file)
}

void MainWindow::dimApplySlot(const DimState *state, uint mask)
{
    Q_UNUSED(state)
    Q_UNUSED(mask)
}

void MainWindow::graphicSlot()
{
    restoreFocusSlot();
}

void MainWindow::setMergeKeySlot(const QString &key, int type)
{
    Q_UNUSED(key)
    Q_UNUSED(type)
}

void MainWindow::setMergeKeySlot(const QString &key)
{
    Q_UNUSED(key)
}

void MainWindow::setSequenceSlot()
{
}

void MainWindow::seqPreviewSlot(bool ask)
{
    Q_UNUSED(ask)
}

void MainWindow::mergePreviewSlot(bool ask)
{
    Q_UNUSED(ask)
}

void MainWindow::setMergeListSlot(const QStringList &columns)
{
    Q_UNUSED(columns)
}
