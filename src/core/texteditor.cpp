// The in-place editor of a text item: caret and selection, keys, input-method text, the
// shown picture with the caret or selection inverted. The mouse is the text item's.

#include "config.h"
#include "history.h"
#include "messages.h"
#include "rounding.h"
#include "scene.h"
#include "textitem.h"
#include "textitemchild.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Any Unicode white space counts, line breaks and tabs included. The word moves with Ctrl rely on
// this; selectWordAtCaret() has its own test, which stops only at a space or a line feed.
bool isWordBreak(QChar c)
{
    return c.isSpace();
}

// Text a key may type: at least one character, none of them a control character (Escape,
// Tab and the like type nothing on a label).
bool isTypable(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // A line feed is a control character too, so a line break enters by the Return and Enter
        // cases of handlePlainKey(), not as typed text.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Inverts the dots of a one-bit image inside a rectangle (corners inclusive).
void invertRect(QImage &image, const QRect &rect)
{
    // Clipping to the image keeps the byte writes below inside its scan lines, so callers may pass
    // corners that reach past the edge.
    const QRect r = rect.normalized() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar *line = image.scanLine(y);
        // The lowest bit of a byte is its leftmost dot: x = 10 is byte 1, bit 2 (mask 4).
        // Inverting the same rectangle twice gives the old dots back.
        for (int x = r.left(); x <= r.right(); ++x)
            line[x >> 3] ^= uchar(1u << (x & 7));
    }
}

} // namespace

// Caret and selection --------------------------------------------------------------------------

bool TextItemChild::setCursor(int index)
{
    // Puts caret and anchor on one index, which drops any selection; a negative index ends
    // editing. The index is not clamped here, so it must fit the current text. Returns false when
    // nothing changed.
    if (m_caret == index && m_selectionAnchor == index)
        return false;
    // Read before m_caret is overwritten, as only a change between editing and not editing needs
    // the colours updated.
    const bool wasEditing = m_caret >= 0;
    m_caret = index;
    if (wasEditing != (index >= 0))
        m_parent->updateColors(); // the empty-text marker hides while editing
    m_selectionAnchor = index;
    m_displayPending = true;
    return true;
}

bool TextItemChild::moveCursor(int index, Qt::KeyboardModifiers modifiers)
{
    // Clamping lets callers pass one step past either end, as the arrow keys do, and keeps a move
    // from giving the negative index that means not editing.
    const int i = qBound(0, index, int(text().size()));
    if (!(modifiers & Qt::ShiftModifier))
        return setCursor(i);
    if (i == m_caret)
        return false;
    // With Shift the anchor stays where it was, so the selection grows or shrinks between it and
    // the caret.
    m_caret = i;
    m_displayPending = true;
    return true;
}

void TextItemChild::selectAll()
{
    const int length = int(text().size());
    if (m_selectionAnchor == 0 && m_caret == length)
        return;
    m_selectionAnchor = 0;
    m_caret = length;
    m_displayPending = true;
}

void TextItemChild::startEditing()
{
    if (m_caret < 0)
        setCursor(0);
}

void TextItemChild::stopEditing()
{
    // Any negative index means not editing; setCursor() gives it to caret and anchor alike.
    setCursor(-10);
    m_pressPoint = QPoint(-1, -1);
    m_dragPoint = QPoint(-1, -1);
}

// Brings both indices back inside a text that has become shorter: with caret 8, anchor 3 and a
// text of 5 characters, the caret becomes 5 and the anchor stays 3. If either index is negative,
// both are made so, since a half-set pair has no meaning.
void TextItemChild::clampIndices()
{
    if (m_caret < 0 || m_selectionAnchor < 0) {
        if (m_caret >= 0 || m_selectionAnchor >= 0)
            m_caret = m_selectionAnchor = -10;
        return;
    }
    const int length = int(text().size());
    m_caret = qMin(m_caret, length);
    m_selectionAnchor = qMin(m_selectionAnchor, length);
}

// The thickness is a twentieth of the pixel size, divided by the parent's width value (height when
// vertical) if no fixed size is set along the text. Pixel size 80 gives 4, and a value of 2 makes
// that 2. The result is at least one dot, so small text still shows a caret.
int TextItemChild::caretWidth() const
{
    double c = pixelSize() / 20.0;
    const bool alongAutomatic = isVertical() ? fixedHeight() < 1 : fixedWidth() < 1;
    if (alongAutomatic) {
        const double f = isVertical() ? m_parent->height().value() : m_parent->width().value();
        if (f > 0.0)
            c /= f;
    }
    return qMax(1, roundHalfUp(c));
}

void TextItemChild::placeCaret(const QPoint &point)
{
    // Horizontal text is probed one caret width to the right of the point. dragCaret() shifts in
    // the same way, so a press and a drag at one point find the same index.
    QPoint p = point;
    if (!isVertical())
        p.rx() += caretWidth();
    setCursor(m_layout.indexAt(p));
}

void TextItemChild::dragCaret(const QPoint &point)
{
    QPoint p = point;
    if (!isVertical())
        p.rx() += caretWidth();
    const int index = m_layout.indexAt(p);
    const bool tripleClicked = Config::instance()->isDesktop() && m_clickCount == 3;
    // Only the caret follows the drag; the anchor left by the press holds the other end of the
    // selection. After a triple click on a desktop the caret stays put, so a small movement does
    // not disturb what is selected.
    if (index != m_caret && !tripleClicked)
        m_caret = index;
    m_displayPending = true;
}

void TextItemChild::selectWordAtCaret()
{
    const QString &t = text();
    const int length = int(t.size());
    const int at = qBound(0, m_caret, length);
    // On a space nothing is selected and both indices meet there.
    if (at < length && t.at(at) == QLatin1Char(' ')) {
        m_selectionAnchor = m_caret = at;
    } else {
        // Widens both ways from the caret: in "ab cd" with the caret at 4, start goes to 3 and end
        // to 5, selecting "cd". At the end of the text, or on a line feed, the word before it is
        // taken.
        int start = at;
        while (start > 0 && t.at(start - 1) != QLatin1Char(' ') && t.at(start - 1) != QLatin1Char('\n'))
            --start;
        int end = at;
        while (end < length && t.at(end) != QLatin1Char(' ') && t.at(end) != QLatin1Char('\n'))
            ++end;
        m_selectionAnchor = start;
        m_caret = end;
    }
    m_displayPending = true;
}

// The shown picture -------------------------------------------------------------------------------

void TextItemChild::updateDisplay()
{
    m_displayPending = false;
    const QImage &mask = m_layout.mask();
    QImage shown;
    QRect caret;
    if (!isEditing()) {
        shown = mask; // shared, not copied
    } else {
        // A deep copy, because the inversions below must not reach the layout's mask, which is
        // shown again as it is when editing ends.
        QImage copy = mask.copy();
        const int w = m_layout.maskWidth();
        const int h = m_layout.maskHeight();
        if (!hasSelection()) {
            const int c = caretWidth();
            if (!isVertical()) {
                const QPoint p = m_layout.caretPoint(m_caret);
                // A caret at the far edge is pulled back so that it stays wholly visible: with a
                // mask 100 wide and a caret of 3, position 100 is drawn at 97 to 99.
                const int x = qMin(p.x(), w - c);
                const int height = text().isEmpty() ? h : m_layout.metrics().lineSpacing();
                caret = QRect(QPoint(x, p.y()), QPoint(x + c - 1, p.y() + height - 1));
            } else {
                const int y = qMin(m_layout.verticalOffset(m_caret), h - c);
                caret = QRect(QPoint(0, y), QPoint(w - 1, y + c - 1));
            }
            invertRect(copy, caret);
        } else if (!isVertical()) {
            const QPoint p1 = m_layout.caretPoint(selectionStart());
            const QPoint p2 = m_layout.caretPoint(selectionEnd());
            const int ls = m_layout.metrics().lineSpacing();
            if (p1.y() == p2.y()) {
                invertRect(copy, QRect(QPoint(p1.x(), p1.y()), QPoint(p2.x(), p1.y() + ls - 1)));
            } else {
                // A selection over several lines is inverted in three parts: from its start to the
                // right edge, the whole lines between, and the last line up to its end. With a
                // line spacing of 20, a start at y = 0 and an end at y = 60, the whole lines are
                // those at 20 and 40.
                invertRect(copy, QRect(QPoint(p1.x(), p1.y()), QPoint(w - 1, p1.y() + ls - 1)));
                for (int y = p1.y() + ls; y < p2.y(); y += ls)
                    invertRect(copy, QRect(QPoint(0, y), QPoint(w - 1, y + ls - 1)));
                invertRect(copy, QRect(QPoint(0, p2.y()), QPoint(p2.x(), p2.y() + ls - 1)));
            }
        } else {
            // Vertical text is inverted over its full width; the end offset is where the next
            // character begins, hence the minus one.
            invertRect(copy, QRect(QPoint(0, m_layout.verticalOffset(selectionStart())),
                                   QPoint(w - 1, m_layout.verticalOffset(selectionEnd()) - 1)));
        }
        shown = copy;
    }
    // The copy is null although the mask is not when its memory could not be had; the picture
    // shown before is then kept.
    if (shown.isNull() && !mask.isNull()) {
        showCritical(nullptr, tr("TextItem"),
            tr("Could not create %1 x %2 pixmap").arg(mask.width()).arg(mask.height()));
        return;
    }
    // Qt has to be told of a geometry change before it happens, so this comes ahead of the
    // assignment to m_shown.
    if (shown.size() != m_shown.size())
        prepareGeometryChange();
    m_shown = shown;
    // Set only when a caret was drawn. With a selection, or when not editing, m_caretRect keeps
    // its last value and the timer is not started here.
    if (caret.isValid()) {
        m_caretRect = caret;
        m_timer.start(100);
    }
}

// Uses the rectangle of the last updateDisplay() that drew a caret, so after a move the display
// must be updated first.
void TextItemChild::showCaret()
{
    // The caret where the view shows it: through the scale, the border inset and the
    // item's rotation.
    emit ensureVisibleSignal(mapRectToScene(QRectF(m_caretRect)));
}

// Keys ---------------------------------------------------------------------------------------------

bool TextItemChild::mayTake(const QString &newText) const
{
    // An item outside a Scene has no label to fill, so any text is accepted.
    auto *label = qobject_cast<Scene *>(scene());
    return !label || label->hasRoomForTexts({{m_parent, newText}});
}

void TextItemChild::editText(const QString &newText, int caret)
{
    // A text the label has no room for is refused whole, and the edit goes on as it was.
    if (!mayTake(newText))
        return;
    // The text goes first, because the caret is an index into the new text and setCursor() does
    // not clamp it.
    setText(newText);
    setCursor(caret);
}

void TextItemChild::removeSelection()
{
    const int lo = selectionStart();
    editText(QString(text()).remove(lo, selectionEnd() - lo), lo);
}

void TextItemChild::replaceSelection(const QString &insert)
{
    // Without a selection both ends are the caret, which makes this a plain insertion. Replacing 1
    // to 3 of "abcd" by "xyz" is measured as 4 - 2 + 3 = 5 characters and gives "axyzd" with the
    // caret at 4.
    const int lo = hasSelection() ? selectionStart() : m_caret;
    const int hi = hasSelection() ? selectionEnd() : m_caret;
    // Measured before the longer text is made (a clipboard may hold gigabytes).
    auto *label = qobject_cast<Scene *>(scene());
    if (label && !label->hasRoomForTextLength(text().size() - (hi - lo) + qint64(insert.size())))
        return;
    editText(QString(text()).replace(lo, hi - lo, insert), lo + int(insert.size()));
}

// Returns whether the key was taken. On false keyPressEvent() hands it to handlePlainKey(), so
// Ctrl with Home, for one, acts as Home alone.
bool TextItemChild::handleControlKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString &t = text();
    const int length = int(t.size());
    const bool shift = modifiers & Qt::ShiftModifier;
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (key) {
    case Qt::Key_A:
        selectAll();
        return true;
    case Qt::Key_C:
    case Qt::Key_Insert:
        if (hasSelection())
            clipboard->setText(t.mid(selectionStart(), selectionEnd() - selectionStart()),
                               QClipboard::Clipboard);
        return true;
    case Qt::Key_X:
        if (hasSelection()) {
            // Copied before the removal, while the text and the selection still hold what is cut.
            clipboard->setText(t.mid(selectionStart(), selectionEnd() - selectionStart()),
                               QClipboard::Clipboard);
            removeSelection();
        }
        return true;
    case Qt::Key_V:
        replaceSelection(clipboard->text(QClipboard::Clipboard));
        return true;
    case Qt::Key_Z:
        // The typing so far becomes its own step, so the first undo restores the text as it
        // was when the edit began; later ones undo earlier steps.
        m_parent->recordEdit();
        History::instance()->undo();
        return true;
    case Qt::Key_Left: {
        if (hasSelection() && !shift) {
            setCursor(selectionStart());
            return true;
        }
        // Left until the character at the caret is a space, or 0: from just after a space
        // the caret stops before it. A caret already standing before a space first passes
        // the spaces, so that the next press goes on to the word before.
        const int length = int(t.size());
        // The length test covers a caret at the end of the text, where there is no character to
        // read.
        const auto spaceAt = [&t, length](int i) { return i < length && isWordBreak(t.at(i)); };
        int i = m_caret;
        while (i > 0 && spaceAt(i))
            --i;
        // In "ab cd" a caret at 5 goes to 2, before the space; the next press passes the space and
        // goes on to 0.
        while (i > 0 && !spaceAt(i))
            --i;
        moveCursor(i, modifiers);
        return true;
    }
    case Qt::Key_Right: {
        if (hasSelection() && !shift) {
            setCursor(selectionEnd());
            return true;
        }
        int i = m_caret;
        // Passes the rest of the word, then the white space after it, to land on the start of the
        // next word: in "ab cd" from 0 to 3, then to the end at 5.
        while (i < length && !isWordBreak(t.at(i)))
            ++i;
        while (i < length && isWordBreak(t.at(i)))
            ++i;
        moveCursor(i, modifiers);
        return true;
    }
    default:
        return false;
    }
}

void TextItemChild::handlePlainKey(QKeyEvent *event, int key, Qt::KeyboardModifiers modifiers)
{
    const QString &t = text();
    const int length = int(t.size());
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Backspace:
        if (hasSelection())
            removeSelection();
        else if (m_caret > 0)
            editText(QString(t).remove(m_caret - 1, 1), m_caret - 1);
        break;
    case Qt::Key_Delete:
        if (hasSelection())
            removeSelection();
        else if (m_caret < length)
            editText(QString(t).remove(m_caret, 1), m_caret);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editText(QString(t).insert(m_caret, QLatin1Char('\n')), m_caret + 1);
        break;
    case Qt::Key_Home: {
        // The search starts before the caret, so a caret just after a line feed stays there. In
        // "ab\ncd" a caret at 4 finds the line feed at 2 and goes to 3; finding none gives -1 + 1
        // = 0. Caret 0 is handled apart, since Qt takes a start of -1 as the last character.
        const int start = m_caret > 0 ? int(t.lastIndexOf(QLatin1Char('\n'), m_caret - 1)) + 1 : 0;
        moveCursor(start, modifiers);
        break;
    }
    case Qt::Key_End: {
        // A caret already on a line feed finds that one and stays; on the last line nothing is
        // found and the end of the text is used.
        const int end = int(t.indexOf(QLatin1Char('\n'), m_caret));
        moveCursor(end < 0 ? length : end, modifiers);
        break;
    }
    case Qt::Key_Left:
        if (hasSelection() && !shift)
            setCursor(selectionStart());
        else
            moveCursor(m_caret - 1, modifiers);
        break;
    case Qt::Key_Right:
        if (hasSelection() && !shift)
            setCursor(selectionEnd());
        else
            moveCursor(m_caret + 1, modifiers);
        break;
    case Qt::Key_Up: {
        QPoint p = m_layout.caretPoint(m_caret);
        // The x of the caret is kept and looked up one line higher; on the first line y is held at
        // 0.
        p.setY(qMax(p.y() - m_layout.lineStep(), 0));
        moveCursor(m_layout.indexAt(p), modifiers);
        break;
    }
    case Qt::Key_Down: {
        QPoint p = m_layout.caretPoint(m_caret);
        p.setY(qMax(p.y(), 0) + m_layout.lineStep());
        // In horizontal text a step below the content is dropped, so the caret stays on the last
        // line: with a step of 20 and a content height of 40, a caret at y = 20 would reach 40 and
        // does not move.
        if (isVertical() || p.y() < m_layout.contentHeight())
            moveCursor(m_layout.indexAt(p), modifiers);
        break;
    }
    default: {
        const QString typed = event->text();
        if (!isTypable(typed)) {
            // Left to Qt's default handling, which ignores the event so that it can travel on;
            // nothing was changed, so the refresh below is skipped.
            QGraphicsItem::keyPressEvent(event);
            return;
        }
        if (hasSelection()) {
            replaceSelection(typed);
        } else {
            // Typing stops growing a text at the longest label, measured along the text
            // (its height when vertical: the width of vertical text never grows).
            const QSizeF size = m_parent->size();
            const double along = isVertical() ? size.height() : size.width();
            // The size is that before the key, so the last character accepted may still carry the
            // text past the limit. A selection is replaced without this test.
            if (along < Config::instance()->maxLabelLength())
                replaceSelection(typed);
        }
        break;
    }
    }
    m_parent->refresh();
}

void TextItemChild::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Dead keys type nothing by themselves; text composed by an input method arrives in
    // inputMethodEvent().
    if ((key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) || !isEditing()) {
        QGraphicsItem::keyPressEvent(event);
        return;
    }
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::AltModifier) {
        event->accept(); // swallowed
        return;
    }
    int k = key;
    // Shift+Insert and Shift+Delete become Ctrl+V and Ctrl+X. The comparison is exact, so with
    // Ctrl held as well the key is not remapped and Ctrl+Shift+Insert copies.
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert) {
        k = Qt::Key_V;
        modifiers = Qt::ControlModifier;
    } else if (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete) {
        k = Qt::Key_X;
        modifiers = Qt::ControlModifier;
    }
    if ((modifiers & Qt::ControlModifier) && handleControlKey(k, modifiers)) {
        m_parent->refresh();
        return;
    }
    handlePlainKey(event, k, modifiers);
}

void TextItemChild::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is inserted; an event that carries just a composition in progress goes
    // to the base class.
    if (!isEditing() || event->commitString().isEmpty()) {
        QGraphicsItem::inputMethodEvent(event);
        return;
    }
    // Takes the same way as a paste: it replaces the selection, and is refused whole if the label
    // has no room.
    replaceSelection(event->commitString());
    m_parent->refresh();
}
