// Keeping the side pages, the status bar and the buttons in step with the selection:
// which page is shown, which item it edits, the frames, icons and the item hint.
#include "mainwindow.h"

#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "objectmenu.h"
#include "displayview.h"
#include "generalmenu.h"
#include "help.h"
#include "history.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "mergeitem.h"
#include "messages.h"
#include "numberfields.h"
#include "rounding.h"
#include "ruler.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapeitem.h"
#include "shapemenu.h"
#include "statusicon.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "templatemenu.h"
#include "textitem.h"
#include "textmenu.h"
#include "twodmenu.h"
#include "unitsbutton.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QStatusBar>

#include <functional>

namespace {

// The colour is compared first, so marking an unchanged selection again neither sets nor repaints
// its frames.
void setFrameColor(CanvasItem *item, const QColor &color)
{
    if (item->frameColor() != color) {
        item->setFrameColor(color);
        item->graphicsItem()->update();
    }
}

void setShown(StatusIcon *icon, bool shown)
{
    if (icon->isVisible() != shown)
        icon->setVisible(shown);
}

// Marks the frames of the selection and finds the current item among the items that
// the shown page edits: the one selected last, or the given one when it was selected
// later still (ties keep the earlier candidate). Edited items get editedColor, others
// the plain colour; the current item gets its own colour when colourCurrent is set.
QGraphicsItem *markFrames(const QList<QGraphicsItem *> &selected, QGraphicsItem *given,
                          const std::function<bool(QGraphicsItem *)> &edits,
                          const QColor &editedColor, bool colourCurrent)
{
    // Stays null until an item passes the edits test, so a selection the shown page cannot edit
    // yields no current item.
    CanvasItem *current = nullptr;
    for (QGraphicsItem *item : selected) {
        CanvasItem *canvasItem = toCanvasItem(item);
        if (!canvasItem)
            continue;
        const bool edited = edits(item);
        setFrameColor(canvasItem, edited ? editedColor : MainWindow::plainSelectionColor);
        // The strict comparison makes the earlier item win a tie: with select times 3, 7 and 7,
        // the first of the two sevens stays current.
        if (edited && (!current || canvasItem->selectTime() > current->selectTime()))
            current = canvasItem;
    }
    // The given item need not be in the selection. If the selection's latest time is 7, a given
    // item stamped 9 takes over, while one stamped 7 does not.
    if (given && edits(given)) {
        CanvasItem *candidate = toCanvasItem(given);
        if (candidate && (!current || candidate->selectTime() > current->selectTime()))
            current = candidate;
    }
    // This comes after the loop because the current item has usually just been given editedColor
    // there, and its own colour must replace that.
    if (current && colourCurrent)
        setFrameColor(current, MainWindow::currentItemColor);
    return current ? current->graphicsItem() : nullptr;
}

} // namespace

// The %1 takes the item's status text. updateSelectionButtons recognises a hint in the status bar
// by the first ten characters of this text, so a translation has to keep %1 out of them.
QString MainWindow::itemHint()
{
    return QCoreApplication::translate("QObject", "Double-click to view selected item properties [%1]");
}

// Without a scene the list is empty, so callers can loop over it or test it without checking the
// scene themselves.
QList<QGraphicsItem *> MainWindow::selectedItems() const
{
    return m_scene ? m_scene->selectedCanvasItems() : QList<QGraphicsItem *>();
}

// ---- Selection marking ----

QGraphicsItem *MainWindow::markSelection(QGraphicsItem *item)
{
    // All frames in the selection go plain, the current item's too. dimChangedSlot looks for that
    // plain colour when it decides whether to give the frame statusBarColor.
    m_currentItem = markFrames(selectedItems(), item, [](QGraphicsItem *) { return true; },
                               plainSelectionColor, false);
    return m_currentItem;
}

QGraphicsItem *MainWindow::markSelectionAll(QGraphicsItem *item)
{
    m_currentItem = markFrames(selectedItems(), item, [](QGraphicsItem *) { return true; },
                               menuSelectionColor, true);
    return m_currentItem;
}

QGraphicsItem *MainWindow::markSelectionOfType(QGraphicsItem *item, int type)
{
    // Selected items of another type get the plain colour and cannot become current, so
    // m_currentItem is null when the selection has none of this type and the given item does not
    // match either.
    m_currentItem = markFrames(selectedItems(), item,
                               [type](QGraphicsItem *i) { return i->type() == type; },
                               menuSelectionColor, true);
    return m_currentItem;
}

QGraphicsItem *MainWindow::markSelectionMerge(QGraphicsItem *item)
{
    m_currentItem = markFrames(selectedItems(), item,
                               [](QGraphicsItem *i) { return toMergeItem(i) != nullptr; },
                               menuSelectionColor, true);
    return m_currentItem;
}

// ---- Pages ----

void MainWindow::showMenu(QWidget *page)
{
    // The page that goes takes what is typed into it first.
    finishNumberEntry();
    // The page is switched before showMenuFor runs, because showMenuFor chooses what to mark and
    // load by the page then shown.
    m_menuStack->setCurrentWidget(page);
    // No item is proposed here, so the current item comes from the selection alone.
    showMenuFor(nullptr);
}

namespace {

// Loads an item page: with an item of its kind the page shows that item's record (a
// copy of the page's own, filled by the item), otherwise it starts afresh.
template<class Page, class Item, class State>
void loadPage(Page *page, QGraphicsItem *found, void (Item::*fill)(State *) const)
{
    // A null pointer and an item of another class both fail this cast, and both lead to the reset
    // below.
    if (auto *item = dynamic_cast<Item *>(found)) {
        // Starting from the page's own state means that a field the item does not fill in keeps
        // the value the page had.
        State state = *page->state();
        (item->*fill)(&state);
        page->setState(&state);
    } else {
        page->reset();
    }
}

} // namespace

// Marks the selection for the shown page, loads that page from the item found, then brings the
// icons and buttons into line. Marking happens in any case, but the item, merge and sequence pages
// are loaded or enabled only while m_selectionTracking is set. updateDimMenu clears that flag
// while it fills the size page, so a call that comes back here meanwhile does not load them.
void MainWindow::showMenuFor(QGraphicsItem *item)
{
    QWidget *page = shownPage();
    QGraphicsItem *found = nullptr;
    // The item pages edit the current item of their kind.
    const auto itemPage = [&](int type, auto *menu, auto fill) {
        found = markSelectionOfType(item, type);
        if (m_selectionTracking)
            loadPage(menu, found, fill);
    };
    if (page == m_textMenu) {
        itemPage(ItemType::Text, m_textMenu, &TextItem::textState);
    } else if (page == m_symbolMenu) {
        itemPage(ItemType::Symbol, m_symbolMenu, &SymbolItem::getState);
    } else if (page == m_shapeMenu) {
        itemPage(ItemType::Shape, m_shapeMenu, &ShapeItem::getState);
    } else if (page == m_linearMenu) {
        itemPage(ItemType::Linear, m_linearMenu, &BarcodeItem::getLinearState);
    } else if (page == m_twoDMenu) {
        itemPage(ItemType::TwoD, m_twoDMenu, &BarcodeItem::getTwoDState);
    } else if (page == m_mergeMenu) {
        found = markSelectionMerge(item);
        if (m_selectionTracking) {
            // With no merge item found, key selection is switched off and the key the page shows
            // is left as it was.
            m_mergeMenu->enableKeySelection(found != nullptr);
            if (found)
                m_mergeMenu->setMergeKey(toMergeItem(found)->mergeKey());
        }
    } else if (page == m_seqMenu) {
        found = markSelectionMerge(item);
        if (m_selectionTracking)
            m_seqMenu->setMakeSequenceEnabled(found != nullptr);
    } else if (page == m_dimMenu) {
        // The size page is not loaded here, only marked: its values come from updateDimMenu, which
        // dimChangedSlot calls.
        found = markSelectionAll(item);
    } else {
        found = markSelection(item);
    }
    // When the page found nothing to edit, the selection is marked again without regard to type.
    // With the text page shown and just a shape selected, the page is reset, yet the shape becomes
    // the current item and the icons show its lock.
    updateItemState(found ? found : markSelection(nullptr));
}

// Reloads the shown page from what the items really hold, so that a refused value does not stay in
// its fields. showMenuFor does this for the item pages and updateDimMenu for the size page. The
// second call reads m_currentItem after the first may have changed it.
void MainWindow::showItemsAfterRefusal()
{
    showMenuFor(m_currentItem);
    updateDimMenu(m_currentItem);
}

void MainWindow::dimMenuSlot()
{
    showMenu(m_dimMenu);
    // Needed because showMenu marks the frames for the size page but does not fill in its values.
    dimChangedSlot();
}

void MainWindow::infoSlot()
{
    dimMenuSlot();
    restoreFocusSlot();
}

void MainWindow::objectMenuSlot()
{
    showMenu(m_objectMenu);
    restoreFocusSlot();
}

void MainWindow::textMenuSlot()
{
    showMenu(m_textMenu);
    restoreFocusSlot();
}

void MainWindow::symbolMenuSlot()
{
    showMenu(m_symbolMenu);
    restoreFocusSlot();
}

void MainWindow::shapeMenuSlot()
{
    showMenu(m_shapeMenu);
    restoreFocusSlot();
}

void MainWindow::linearMenuSlot()
{
    showMenu(m_linearMenu);
    restoreFocusSlot();
}

void MainWindow::twoDMenuSlot()
{
    showMenu(m_twoDMenu);
    restoreFocusSlot();
}

void MainWindow::seqMenuSlot()
{
    showMenu(m_seqMenu);
    restoreFocusSlot();
}

void MainWindow::mergeMenuSlot()
{
    showMenu(m_mergeMenu);
    restoreFocusSlot();
}

void MainWindow::openTemplateSlot()
{
    showMenu(m_templateMenu);
    restoreFocusSlot();
}

// ---- Icons, buttons and the size display ----

void MainWindow::updateItemState(QGraphicsItem *item)
{
    // A null item makes all three conditions false, which hides the icons; the buttons are still
    // refreshed at the end.
    const CanvasItem *canvasItem = item ? toCanvasItem(item) : nullptr;
    const bool locked = canvasItem && canvasItem->isLocked();
    const MergeItem *mergeItem = item ? toMergeItem(item) : nullptr;
    const bool linked = mergeItem && !mergeItem->mergeKey().isEmpty();
    const bool smart = canvasItem && item->type() == ItemType::Text && canvasItem->usesSmartText();
    setShown(m_lockedIcon, locked);
    setShown(m_linkIcon, linked);
    setShown(m_smartTextIcon, smart);
    updateSelectionButtons();
}

// Works from the whole selection, not the current item. One fitting item is enough for each flag:
// two locked items and one unlocked still count as unlocked. With nothing selected all flags stay
// false, which disables the controls.
void MainWindow::updateSelectionButtons()
{
    bool selected = false, unlocked = false, scalableX = false, scalableY = false;
    const QList<QGraphicsItem *> items = selectedItems();
    if (items.isEmpty()) {
        // Ten characters, "Double-cli" in English, are enough to tell the item hint from other
        // messages. The hint is cleared once nothing is selected, while a message from elsewhere
        // stays.
        const QString prefix = itemHint().left(10);
        if (statusBar()->currentMessage().contains(prefix))
            statusMessageSlot(QString());
    } else {
        selected = true;
        for (QGraphicsItem *item : items) {
            const CanvasItem *canvasItem = toCanvasItem(item);
            unlocked = unlocked || !canvasItem->isLocked();
            scalableX = scalableX || canvasItem->isScalableX();
            scalableY = scalableY || canvasItem->isScalableY();
            // The flags only ever turn from false to true, so once all three are set the remaining
            // items cannot change the result.
            if (unlocked && scalableX && scalableY)
                break;
        }
    }
    m_generalMenu->setSelectionEnabled(selected, unlocked);
    m_generalMenu->setScalable(scalableX, scalableY);
    m_dimMenu->setSizeEnabled(scalableX, scalableY);
}

// The common refresh after a change of selection, place, size or units: the label length, the
// ruler marks, the hint in the status bar, the buttons and the size page, followed by a repaint of
// the scene.
void MainWindow::dimChangedSlot()
{
    // Not while items are being dragged: the label grows once they are let go.
    if (!m_scene->isMovingItems())
        updateDynamicLength();
    updateRulerSelection();
    // A current item that is no longer in this scene is passed over, and a new one is sought in
    // the selection. If that finds none, the hint and buttons are left alone, but the size page is
    // still updated.
    QGraphicsItem *item = m_currentItem && m_currentItem->scene() == m_scene
                              ? m_currentItem
                              : markSelection(nullptr);
    if (item) {
        CanvasItem *canvasItem = toCanvasItem(item);
        // A frame that already has a page's colour keeps it; just the plain one is recoloured to
        // show which item the status bar describes.
        if (canvasItem->frameColor() == plainSelectionColor)
            setFrameColor(canvasItem, statusBarColor);
        statusMessageSlot(itemHint().arg(canvasItem->statusText()));
        updateSelectionButtons();
    }
    updateDimMenu(m_currentItem);
    m_scene->update();
}

// Fills the size page from the item or, with none, from the label as a whole. It does nothing
// while another page is shown or while the page is already being loaded.
void MainWindow::updateDimMenu(QGraphicsItem *item)
{
    if (!m_selectionTracking || shownPage() != m_dimMenu)
        return;
    if (!item) {
        const QList<QGraphicsItem *> selected = selectedItems();
        // This fallback takes the first item in the selection's list, not the one selected last as
        // markFrames does.
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    DimState state = *m_dimMenu->state();
    if (CanvasItem *canvasItem = item ? toCanvasItem(item) : nullptr) {
        m_currentItem = item;
        // Lengths to thousandths of an inch, halves upward, in single precision.
        const auto thousandths = [](double v) { return double(float(roundHalfUp(v * 1000) / 1000.0f)); };
        const QPointF pos = canvasItem->posInches();
        const QSizeF size = canvasItem->size();
        state.locked = canvasItem->isLocked();
        state.degrees = canvasItem->rotationAngle();
        // For example, 1.23456 inches becomes 1234.56, is rounded to 1235 and shown as 1.235.
        state.x = thousandths(pos.x());
        state.y = thousandths(pos.y());
        state.width = thousandths(size.width());
        state.height = thousandths(size.height());
        state.showsLabel = false;
        setFrameColor(canvasItem, currentItemColor);
    } else {
        // With no item the page describes the label: its position and angle are zero, and its size
        // is the canvas in dots divided by the printer's resolution. A canvas 600 dots wide at 300
        // dots per inch gives 2 inches.
        m_currentItem = nullptr;
        const QSize canvas = canvasSize();
        const QSizeF dpi = Config::instance()->printerDpi();
        state.locked = false;
        state.degrees = 0;
        state.x = 0;
        state.y = 0;
        state.width = canvas.width() / dpi.width();
        state.height = canvas.height() / dpi.height();
        state.showsLabel = true;
    }
    // A lock that changes as the page is loaded asks for the focus, which reloads the
    // page: not while it is being loaded.
    m_selectionTracking = false;
    m_dimMenu->setState(&state);
    // Setting true rather than a saved value is right, because the check at the top has returned
    // already if tracking was off on entry.
    m_selectionTracking = true;
}

void MainWindow::selectionChangedSlot()
{
    // This runs first because it settles m_currentItem, which dimChangedSlot then uses for the
    // hint and the size page.
    showMenuFor(nullptr);
    dimChangedSlot();
}

// Makes the item the current one and, when showPage is set, first brings up the page for its type.
// Those page slots mark the selection without knowing the item, so showMenuFor is called again
// with it at the end.
void MainWindow::contextMenuSlot(QGraphicsItem *item, bool showPage)
{
    if (showPage && item) {
        switch (item->type()) {
        case ItemType::Text: textMenuSlot(); break;
        case ItemType::Symbol: symbolMenuSlot(); break;
        case ItemType::Shape: shapeMenuSlot(); break;
        case ItemType::Linear: linearMenuSlot(); break;
        // A pixmap goes to the size page, which takes items of any type.
        case ItemType::Pixmap: dimMenuSlot(); break;
        case ItemType::TwoD: twoDMenuSlot(); break;
        default: break;
        }
    }
    if (!item)
        return;
    // An item outside the selection replaces it. One already inside leaves a multiple selection
    // intact and just gets a new select time, which lets it win as the latest in markFrames.
    if (!item->isSelected()) {
        for (QGraphicsItem *selected : selectedItems())
            selected->setSelected(false);
        item->setSelected(true);
    } else if (CanvasItem *canvasItem = toCanvasItem(item)) {
        canvasItem->stampSelectTime();
    }
    showMenuFor(item);
}

void MainWindow::ensureVisibleSlot(const QRectF &rect)
{
    const QRect viewport = m_view->viewport()->rect();
    const QTransform t = m_view->transform();
    // The viewport is in pixels, and dividing by the view's scale turns it into scene units.
    // QRect's right edge is left + width - 1, hence the + 1: edges 0 and 799 make 800 pixels, or
    // 400 units at scale 2.
    const double width = (viewport.right() - viewport.left() + 1) / t.m11();
    const double height = (viewport.bottom() - viewport.top() + 1) / t.m22();
    QRectF shown = rect;
    // An area larger than the view is cut to the view's size from its top left corner, so that
    // corner is what scrolls into sight.
    shown.setWidth(std::min(rect.width(), width));
    shown.setHeight(std::min(rect.height(), height));
    m_view->ensureVisible(shown, 0, 0);
    dimChangedSlot();
}

void MainWindow::ensureVisibleSlot(const QGraphicsItem *item)
{
    if (item)
        ensureVisibleSlot(QRectF(item->pos(), item->boundingRect().size()));
}

void MainWindow::zoomSlot(double factor)
{
    QList<QGraphicsItem *> items = selectedItems();
    // With nothing selected, the first item on the label is kept in sight instead; on an empty
    // label just the rulers are updated.
    if (items.isEmpty())
        items = m_scene->canvasItems();
    if (!items.isEmpty())
        ensureVisibleSlot(items.first());
    // The rulers follow after the scrolling above, which can move the view.
    updateRulerSize(factor);
    updateRulerOffset();
    updateRulerSelection();
}

void MainWindow::unitsChangedSlot(int units)
{
    m_unitsButton->setUnits(units);
    // The value 1 means millimetres, and any other value gives inches.
    const Ruler::Units rulerUnits = units == 1 ? Ruler::Millimeters : Ruler::Inches;
    m_horizontalRuler->setUnitsType(rulerUnits);
    m_verticalRuler->setUnitsType(rulerUnits);
    // The lengths anew in the unit: at start-up the rulers had them in the settings'
    // unit before they took that unit themselves.
    updateRulerScale();
    updateRulerSize(m_view->zoom().value());
    m_textMenu->setUnits(units);
    m_dimMenu->setUnits(units);
    // This comes last so that the size page and the hint are refreshed after the unit has been
    // passed on.
    dimChangedSlot();
}

void MainWindow::statusMessageSlot(const QString &text)
{
    // Text already on show is not sent again. An empty text clears the bar, which is how
    // updateSelectionButtons removes the hint.
    if (statusBar()->currentMessage() != text)
        statusBar()->showMessage(text);
}

// ---- Edits that refresh the display ----

void MainWindow::undoSlot()
{
    History::instance()->undo();
    // Undoing can change the place, size or angle of items, so what the window shows of them is
    // read again.
    dimChangedSlot();
}

void MainWindow::fitWidthSlot()
{
    m_scene->fitWidth();
    dimChangedSlot();
    restoreFocusSlot();
}

void MainWindow::fitHeightSlot()
{
    m_scene->fitHeight();
    dimChangedSlot();
    restoreFocusSlot();
}

void MainWindow::rotateClockwise()
{
    m_scene->rotateSelected(45.0);
    // The size page shows the angle, so it has to be refreshed after the turn.
    dimChangedSlot();
    restoreFocusSlot();
}

void MainWindow::copySlot()
{
    m_scene->copySelected();
    restoreFocusSlot();
}

void MainWindow::cutSlot()
{
    m_scene->cutSelected();
    restoreFocusSlot();
}

void MainWindow::pasteSlot()
{
    m_scene->paste();
    restoreFocusSlot();
}

void MainWindow::deleteItem()
{
    m_scene->deleteSelected();
    restoreFocusSlot();
}

void MainWindow::moveToFrontSlot()
{
    m_scene->bringToFront();
    restoreFocusSlot();
}

void MainWindow::moveToBackSlot()
{
    m_scene->sendToBack();
    restoreFocusSlot();
}

// ---- Help ----

void MainWindow::helpSlot()
{
    // Outside desktop mode the program's own help page is shown, and the message below is skipped.
    if (!Config::instance()->isDesktop()) {
        m_help->show();
        restoreFocusSlot();
        return;
    }
    // The text is HTML within a translated string, so a translation has to keep the tags and links
    // intact.
    const QString text = tr(
        "<p><b>Kelvane help</b></p>"
        "<p>The user manual and the quick-start guide are on the installation medium "
        "and on the support page: "
        "<a href=\"https://support.example.com/kelvane\">support.example.com/kelvane</a>.</p>"
        "<p>Support by telephone: +1 555 0100<br>"
        "Support by e-mail: <a href=\"mailto:support@example.com\">support@example.com</a></p>");
    showInformation(nullptr, tr("Help"), text);
    restoreFocusSlot();
}
