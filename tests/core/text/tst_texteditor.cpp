/*
 * Sends events into a scene as a user would and reads the results from the text item, its child's
 * caret and selection anchor, the shown picture and the undo history. Each test builds a Fixture
 * with one selected, focused item; edit() starts an edit with a chosen selection, or a typed key
 * starts one by itself. press() turns a short string into key events. Config and History are
 * shared objects, so init() sets the printer and empties the history before each test, and the
 * test that leaves desktop mode goes back to it at its end.
 */
#include "textfixture.h"
#include "textprobe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>

using namespace textfixture;

// The in-place editor: keys, clipboard, undo steps, the mouse on a desktop PC and on the
// touch screen, input-method text and the caret as the user sees it.
class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so every row of
    // keys() starts with an empty history.
    void init();
    void keys_data();
    void keys();
    void typingStartsAnEditAtTheEnd();
    void clipboardKeys();
    void oneUndoStepPerEdit();
    void controlZRestoresTheTextBeforeTheEdit();
    void applyingAStateCommitsTheTypingSoFar();
    void doubleAndTripleClick();
    void slowSecondClickIsAClick();
    void doubleClickStartsAnEditAtThePointer();
    void touchScreenDoubleTapEndsTheEdit();
    void inputMethodTextIsInserted();
    void caretAndSelectionAreInverted();
    void caretIsMadeVisible();
    void verticalTextCaret();
    void typingStopsAtTheLongestLabel();
};

namespace {

// A scene with one text item that is selected and focused but not yet being edited. Tests that
// need an edit call edit() or type a character.
struct Fixture
{
    Scene scene;
    // Set once in the constructor and not deleted here; use it only while the fixture lives.
    TextItem *item = nullptr;

    explicit Fixture(const QString &text)
    {
        activate(scene);
        item = addText(scene, text);
        item->setSelected(true);
        item->setFocus(); // as a click on it gives
    }
    // Puts the anchor down first and then moves the caret with Shift, which leaves the anchor
    // where it is. edit(4, 3) therefore selects the one character between 3 and 4, and equal
    // arguments give a plain caret without a selection. The order of the arguments is caret, then
    // anchor.
    void edit(int caret, int anchor)
    {
        item->startEditing();
        item->child()->setCursor(anchor);
        item->child()->moveCursor(caret, Qt::ShiftModifier);
        item->refresh();
    }
};

// "C-Left S-Home A-x Return b": modifiers C (Control), S (Shift), A (Alt); named keys or
// one character to type.
void press(QGraphicsScene &scene, const QString &keys)
{
    // A token that is not in this table is typed as its first character, so a misspelt key name
    // becomes a letter instead of an error.
    static const QHash<QString, int> named = {
        {"Left", Qt::Key_Left},           {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},           {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}, {"Return", Qt::Key_Return},
        {"Insert", Qt::Key_Insert},       {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space},
        {"DeadAcute", Qt::Key_Dead_Acute},
    };
    for (QString token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers m;
        // Takes off one modifier per pass: "C-S-Right" becomes "S-Right" and then "Right". The
        // size check keeps at least one character for the key itself.
        while (token.size() > 2 && token.at(1) == QLatin1Char('-')) {
            const QChar c = token.at(0);
            // Any prefix letter other than C and S counts as Alt.
            m |= c == QLatin1Char('C') ? Qt::ControlModifier
                : c == QLatin1Char('S') ? Qt::ShiftModifier : Qt::AltModifier;
            token = token.mid(2);
        }
        if (named.contains(token)) {
            const int k = named.value(token);
            // Named keys carry no text except Escape and Space, so the editor has to know the
            // others by their key code. Escape brings its control character along, which lets a
            // test show that it is not inserted.
            QString text;
            if (k == Qt::Key_Escape)
                text = QStringLiteral("\x1b");
            else if (k == Qt::Key_Space)
                text = QStringLiteral(" ");
            key(scene, k, m, text);
        } else {
            const QChar c = token.at(0);
            // Qt's codes for letter keys are those of the capitals, so "x" is sent as Key_X with
            // the text "x". With Control the text is left empty; with Alt it is kept, so the
            // editor itself has to ignore the letter of "A-x".
            key(scene, c.toUpper().unicode(), m, m & Qt::ControlModifier ? QString() : QString(c));
        }
    }
}

} // namespace

void TestTextEditor::init()
{
    usePrinter(203);
    History::instance()->clear();
}

// Each row gives a text, a selection, the keys to press and the expected result. Positions count
// characters from 0, and a newline takes one position. A caret smaller than its anchor means a
// selection made towards the left.
void TestTextEditor::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("expectedAnchor");

    QTest::newRow("backspace at 0") << "abc" << 0 << 0 << "Backspace" << "abc" << 0 << 0;
    QTest::newRow("delete at the end") << "abc" << 3 << 3 << "Delete" << "abc" << 3 << 3;
    QTest::newRow("backspace, delete") << "abcd" << 2 << 2 << "Backspace Delete" << "ad" << 1 << 1;
    QTest::newRow("shift-left twice") << "abcdef" << 3 << 3 << "S-Left S-Left" << "abcdef" << 1 << 3;
    QTest::newRow("left collapses") << "abcdef" << 1 << 3 << "Left" << "abcdef" << 1 << 1;
    // The caret is at 1, yet Right goes to 3: a plain arrow key drops the selection and goes to
    // its end on that side, whichever end holds the caret.
    QTest::newRow("right collapses") << "abcdef" << 1 << 3 << "Right" << "abcdef" << 3 << 3;
    // Return does not replace the selection as typing does. The newline goes in at the caret,
    // position 3, "bc" stays in the text, and the caret ends behind the newline at 4.
    QTest::newRow("return keeps the selection") << "abcdef" << 3 << 1 << "Return" << "abc\ndef" << 4 << 4;
    // Characters 1 to 3, "bcd", give way to the X, and the caret stands after it at 2. The next
    // row has caret and anchor the other way round, so both directions are covered.
    QTest::newRow("typing replaces the selection") << "abcdef" << 1 << 4 << "X" << "aXef" << 2 << 2;
    QTest::newRow("backspace removes the selection") << "abcdef" << 4 << 1 << "Backspace" << "aef" << 1 << 1;
    QTest::newRow("select all, delete") << "abc" << 1 << 1 << "C-a Delete" << "" << 0 << 0;
    // The second line starts at 3 and ends at 5. Home goes to 3, End to 5, and Shift+Home takes
    // the caret back to 3 while the anchor stays at 5.
    QTest::newRow("home, end, shift-home") << "ab\ncd" << 4 << 4 << "Home End S-Home" << "ab\ncd" << 3 << 5;
    // The second line starts at 4, so 5 is its column 1 and Up lands on 1. Both lines hold the
    // same letters, which keeps the columns aligned in a proportional font.
    QTest::newRow("up and down") << "abc\nabc" << 5 << 5 << "Up" << "abc\nabc" << 1 << 1;
    QTest::newRow("down") << "abc\nabc" << 1 << 1 << "Down" << "abc\nabc" << 5 << 5;
    QTest::newRow("down on the last line") << "abc\nabc" << 5 << 5 << "Down" << "abc\nabc" << 5 << 5;
    // Word right goes to the start of the next word and passes a run of spaces in one step: 0,
    // then 4, then 9.
    QTest::newRow("word right") << "one two  three" << 0 << 0 << "C-Right C-Right" << "one two  three" << 9 << 9;
    // Word left is not the mirror of word right: it stops in front of the space before the word,
    // at 7, and not at the word's first letter at 8.
    QTest::newRow("word left") << "one two three" << 13 << 13 << "C-Left" << "one two three" << 7 << 7;
    QTest::newRow("word left stops before the space") << "one two three" << 8 << 8 << "C-Left" << "one two three" << 7 << 7;
    // Two steps from the start of "three" end at 3, behind "one"; the double space does not cost
    // an extra step.
    QTest::newRow("word left passes spaces") << "one two  three" << 9 << 9 << "C-Left C-Left" << "one two  three" << 3 << 3;
    QTest::newRow("word left to the start") << "one two" << 3 << 3 << "C-Left" << "one two" << 0 << 0;
    QTest::newRow("shift word right") << "one two" << 0 << 0 << "C-S-Right" << "one two" << 4 << 0;
    // "A-x" carries the text "x", so this row fails if the editor looks at the text without
    // looking at the modifier.
    QTest::newRow("alt is swallowed") << "abc" << 1 << 1 << "A-x A-Left" << "abc" << 1 << 1;
    QTest::newRow("dead key passes") << "abc" << 1 << 1 << "DeadAcute" << "abc" << 1 << 1;
    // Escape must neither insert its control character nor end the edit; keys() checks after every
    // row that the item is still being edited.
    QTest::newRow("escape types nothing") << "abc" << 1 << 1 << "Escape" << "abc" << 1 << 1;
    QTest::newRow("space") << "ab" << 1 << 1 << "Space" << "a b" << 2 << 2;
}

void TestTextEditor::keys()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, anchor);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(int, expectedAnchor);
    Fixture f(text);
    f.edit(caret, anchor);
    press(f.scene, keys);
    QCOMPARE(f.item->text(), expected);
    QCOMPARE(f.item->child()->caret(), expectedCaret);
    QCOMPARE(f.item->child()->selectionAnchor(), expectedAnchor);
    QVERIFY(f.item->isEditing());
    paint(f.scene); // the caret or selection draws inside the text
}

// The caret of an edit started by typing is at the end of the text, 3, so the typed letter lands
// there and moves it to 4.
void TestTextEditor::typingStartsAnEditAtTheEnd()
{
    Fixture f(QStringLiteral("abc"));
    QVERIFY(!f.item->isEditing());
    press(f.scene, QStringLiteral("Left")); // a command key moves the item, no edit
    QVERIFY(!f.item->isEditing());
    press(f.scene, QStringLiteral("x"));
    QVERIFY(f.item->isEditing());
    QCOMPARE(f.item->text(), QStringLiteral("abcx"));
    QCOMPARE(f.item->child()->caret(), 4);
}

void TestTextEditor::clipboardKeys()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text on the clipboard shows whether a copy without a selection leaves it alone.
    clipboard->setText(QStringLiteral("kept"));
    Fixture f(QStringLiteral("hello world"));
    f.edit(2, 2);
    press(f.scene, QStringLiteral("C-c"));
    QCOMPARE(clipboard->text(), QStringLiteral("kept")); // nothing selected

    f.edit(5, 0);
    // Copies "hello", then End drops the selection and moves to 11, so that the paste adds to the
    // text and does not replace the word.
    press(f.scene, QStringLiteral("C-c End C-v"));
    QCOMPARE(f.item->text(), QStringLiteral("hello worldhello"));
    press(f.scene, QStringLiteral("C-a C-x"));
    QCOMPARE(f.item->text(), QString());
    QCOMPARE(clipboard->text(), QStringLiteral("hello worldhello"));
    // Shift+Insert pastes, Shift+Delete cuts.
    clipboard->setText(QStringLiteral("abc"));
    // The text is empty after the cut above. The paste gives "abc" with the caret at 3, Shift+Left
    // selects the "c", and Shift+Delete moves it to the clipboard.
    press(f.scene, QStringLiteral("S-Insert S-Left S-Delete"));
    QCOMPARE(f.item->text(), QStringLiteral("ab"));
    QCOMPARE(clipboard->text(), QStringLiteral("c"));
}

void TestTextEditor::oneUndoStepPerEdit()
{
    Fixture f(QStringLiteral("abc"));
    press(f.scene, QStringLiteral("x y z"));
    QCOMPARE(f.item->text(), QStringLiteral("abcxyz"));
    // Typing records nothing while the edit is open; the single step appears when the edit ends,
    // whatever the number of keys.
    QCOMPARE(History::instance()->undoCount(), 0);
    f.item->setSelected(false); // leaving the item ends the edit
    QVERIFY(!f.item->isEditing());
    QCOMPARE(History::instance()->undoCount(), 1);

    f.item->setSelected(true);
    press(f.scene, QStringLiteral("!"));
    f.item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 2);

    // Each undo takes back a whole edit: first the "!", then "xyz" together.
    QVERIFY(History::instance()->undo());
    QCOMPARE(f.item->text(), QStringLiteral("abcxyz"));
    QVERIFY(History::instance()->undo());
    QCOMPARE(f.item->text(), QStringLiteral("abc"));
    QVERIFY(History::instance()->redo());
    QCOMPARE(f.item->text(), QStringLiteral("abcxyz"));
    QVERIFY(History::instance()->redo());
    QCOMPARE(f.item->text(), QStringLiteral("abcxyz!"));

    // An edit that changed nothing records nothing.
    f.item->setSelected(true);
    f.item->startEditing();
    // Types a letter and removes it again. The text at the end equals the text at the start, so no
    // step is added and the count stays 2.
    press(f.scene, QStringLiteral("q Backspace"));
    f.item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 2);
}

void TestTextEditor::controlZRestoresTheTextBeforeTheEdit()
{
    // A second fixture shares the history and leaves one older step in it, which the second
    // Control+Z must reach.
    Fixture earlier(QStringLiteral("first"));
    press(earlier.scene, QStringLiteral("1"));
    earlier.item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 1);

    Fixture f(QStringLiteral("abc"));
    press(f.scene, QStringLiteral("x C-z"));
    QCOMPARE(f.item->text(), QStringLiteral("abc"));
    QVERIFY(f.item->isEditing());
    // The caret stood at 4 behind the typed "x". The restored text has only 3 characters, so the
    // caret has to move back inside it.
    QVERIFY(f.item->child()->caret() <= 3);
    // A second Control+Z undoes the step before the edit.
    press(f.scene, QStringLiteral("C-z"));
    QCOMPARE(earlier.item->text(), QStringLiteral("first"));
    f.item->setSelected(false);
    QCOMPARE(f.item->text(), QStringLiteral("abc"));
}

void TestTextEditor::applyingAStateCommitsTheTypingSoFar()
{
    Fixture f(QStringLiteral("abc"));
    press(f.scene, QStringLiteral("1"));
    TextState s;
    s.bold = true;
    // The typing before the change becomes a step of its own, while applyState() adds none for the
    // bold change: the count is 1, not 2. The edit goes on, and the "2" typed next forms a second
    // step.
    f.item->applyState(&s, TextState::BoldBit);
    QVERIFY(f.item->isEditing());
    QCOMPARE(History::instance()->undoCount(), 1);
    press(f.scene, QStringLiteral("2"));
    f.item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 2);
    QVERIFY(History::instance()->undo());
    QCOMPARE(f.item->text(), QStringLiteral("abc1"));
    QVERIFY(History::instance()->undo());
    QCOMPARE(f.item->text(), QStringLiteral("abc"));
}

void TestTextEditor::doubleAndTripleClick()
{
    Config::instance()->setDesktop(true);
    Fixture f(QStringLiteral("one two three"));
    // The item must already be in an edit here: a double click then selects a word, whereas on an
    // item at rest it only starts an edit.
    f.edit(0, 0);
    paint(f.scene);
    // Position 5 lies inside "two", which covers 4 up to 7. The selection leaves out the spaces on
    // both sides.
    const QPointF inTwo = scenePointOf(f.item, 5);
    doubleClick(f.scene, inTwo);
    paint(f.scene);
    QCOMPARE(f.item->child()->selectionStart(), 4);
    QCOMPARE(f.item->child()->selectionEnd(), 7);

    // A third click soon after, near the others, selects everything, and dragging with it
    // held does not change that.
    mouse(f.scene, QEvent::GraphicsSceneMousePress, inTwo + QPointF(3, 2));
    paint(f.scene);
    QCOMPARE(f.item->child()->selectionStart(), 0);
    QCOMPARE(f.item->child()->selectionEnd(), 13);
    mouse(f.scene, QEvent::GraphicsSceneMouseMove, scenePointOf(f.item, 2));
    paint(f.scene);
    mouse(f.scene, QEvent::GraphicsSceneMouseRelease, scenePointOf(f.item, 2));
    paint(f.scene);
    QCOMPARE(f.item->child()->selectionStart(), 0);
    QCOMPARE(f.item->child()->selectionEnd(), 13);

    // Further quick clicks at the same place keep everything selected.
    click(f.scene, inTwo + QPointF(3, 2));
    paint(f.scene);
    QCOMPARE(f.item->child()->selectionStart(), 0);
    QCOMPARE(f.item->child()->selectionEnd(), 13);
}

void TestTextEditor::slowSecondClickIsAClick()
{
    // Two plain clicks (the second too slow for a double click) are not a triple click.
    Config::instance()->setDesktop(true);
    Fixture f(QStringLiteral("one two three"));
    f.edit(0, 0);
    paint(f.scene);
    // Both clicks hit the same point, so nearness alone must not make a selection. The result is a
    // caret at 9, inside "three".
    const QPointF at = scenePointOf(f.item, 9);
    click(f.scene, at);
    paint(f.scene);
    click(f.scene, at);
    paint(f.scene);
    QVERIFY(!f.item->child()->hasSelection());
    QCOMPARE(f.item->child()->caret(), 9);

    // Press and drag select from the press to the drag.
    mouse(f.scene, QEvent::GraphicsSceneMousePress, scenePointOf(f.item, 4));
    // No release is sent: the selection follows the pointer while the button is still down.
    mouse(f.scene, QEvent::GraphicsSceneMouseMove, scenePointOf(f.item, 7));
    paint(f.scene);
    QCOMPARE(f.item->child()->selectionAnchor(), 4);
    QCOMPARE(f.item->child()->caret(), 7);
}

// On an item that is not being edited, the double click puts the caret at the pointer and selects
// no word, although 5 lies inside one.
void TestTextEditor::doubleClickStartsAnEditAtThePointer()
{
    Fixture f(QStringLiteral("one two three"));
    QVERIFY(!f.item->isEditing());
    doubleClick(f.scene, scenePointOf(f.item, 5));
    paint(f.scene);
    QVERIFY(f.item->isEditing());
    QCOMPARE(f.item->child()->caret(), 5);
    QVERIFY(!f.item->child()->hasSelection());
}

void TestTextEditor::touchScreenDoubleTapEndsTheEdit()
{
    // In this mode a double tap ends an edit in progress and records it as one step.
    Config::instance()->setDesktop(false);
    Fixture f(QStringLiteral("abc"));
    press(f.scene, QStringLiteral("d"));
    doubleClick(f.scene, scenePointOf(f.item, 1));
    QVERIFY(!f.item->isEditing());
    QCOMPARE(History::instance()->undoCount(), 1);
    // A tap places the caret without any multiple-click selection.
    f.item->startEditing();
    click(f.scene, scenePointOf(f.item, 2));
    paint(f.scene);
    QCOMPARE(f.item->child()->caret(), 2);
    // Config outlives the test, and some tests use the mouse without setting the mode themselves.
    Config::instance()->setDesktop(true);
}

void TestTextEditor::inputMethodTextIsInserted()
{
    Fixture f(QStringLiteral("cafe"));
    // Selects the final "e", which the committed character has to replace.
    f.edit(4, 3);
    QInputMethodEvent composing(QStringLiteral("e"), {});
    // The scene passes input-method events on to its focus item, so the fixture's focus is needed
    // here too.
    QApplication::sendEvent(&f.scene, &composing);
    QCOMPARE(f.item->text(), QStringLiteral("cafe")); // pre-edit text is not the text
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(&f.scene, &commit);
    QCOMPARE(f.item->text(), QStringLiteral("caf\u00e9"));
    // One character replaced one character, so the caret is at 4 again and no selection is left to
    // type over.
    QCOMPARE(f.item->child()->caret(), 4);
}

void TestTextEditor::caretAndSelectionAreInverted()
{
    Fixture f(QStringLiteral("abcd\nefgh"));
    f.edit(2, 2);
    paint(f.scene);
    const TextItemChild *child = f.item->child();
    // The mask holds the glyphs alone and the shown picture adds the caret or selection. Comparing
    // the two dot by dot finds stray marks as well as missing ones.
    const QImage mask = child->layout().mask();
    const QImage shown = child->shownPicture();
    const QRect caret = child->caretRect();
    QCOMPARE(caret.topLeft(), child->layout().caretPoint(2));
    QCOMPARE(caret.width(), child->caretWidth());
    QCOMPARE(caret.height(), child->layout().metrics().lineSpacing());
    const auto inked = [&](int x, int y) { return qAlpha(shown.pixel(x, y)) > 0; };
    int differences = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const bool bit = mask.pixelIndex(x, y) == 1;
            // Inside the caret's rectangle each dot is the opposite of the glyph's dot, so the
            // caret stays visible on top of ink; elsewhere the two pictures agree.
            const bool expected = caret.contains(x, y) ? !bit : bit;
            // A mismatch adds 1, so a failure reports how many dots are wrong.
            differences += inked(x, y) != expected;
        }
    }
    QCOMPARE(differences, 0);

    // A selection over both lines inverts the rest of the first and the start of the second.
    f.edit(7, 3);
    paint(f.scene);
    const QImage selected = child->shownPicture();
    const int ls = child->layout().metrics().lineSpacing();
    const QPoint from = child->layout().caretPoint(3);
    const QPoint to = child->layout().caretPoint(7);
    // Looks at one row of dots through the middle of each line. The selection from 3 to 7 covers
    // "d", the newline and "ef": the upper row is inverted from x of position 3 to the right edge
    // of the mask, the lower one from 0 up to and including x of position 7.
    for (int y : {from.y() + ls / 2, to.y() + ls / 2}) {
        for (int x = 0; x < mask.width(); ++x) {
            const bool in = y < ls ? x >= from.x() : x <= to.x();
            const bool bit = mask.pixelIndex(x, y) == 1;
            QCOMPARE(qAlpha(selected.pixel(x, y)) > 0, in ? !bit : bit);
        }
    }
    textprobe::save(paint(f.scene), QStringLiteral("editor-selection"));

    // Leaving the edit shows the glyphs alone.
    f.item->setSelected(false);
    paint(f.scene);
    QCOMPARE(child->shownPicture(), child->layout().mask());
}

void TestTextEditor::caretIsMadeVisible()
{
    Fixture f(QStringLiteral("abc"));
    // Away from the origin, item and scene coordinates differ, so a rectangle sent without mapping
    // would be noticed.
    f.item->setPos(100, 50);
    f.edit(1, 1);
    QList<QRectF> shown;
    QObject::connect(f.item->child(), &TextItemChild::ensureVisibleSignal,
                     [&](const QRectF &r) { shown.append(r); });
    paint(f.scene);
    // Runs the event loop while it waits, so the signal may come during the painting or shortly
    // after it. Exactly one is expected.
    QTRY_COMPARE(shown.size(), 1);
    const QRect caret = f.item->child()->caretRect();
    QCOMPARE(shown.first(), f.item->child()->mapRectToScene(QRectF(caret)));
    QVERIFY(shown.first().left() >= 100);
}

void TestTextEditor::verticalTextCaret()
{
    Fixture f(QStringLiteral("AB\nC"));
    TextState s;
    s.vertical = true;
    f.item->applyState(&s, TextState::VerticalBit);
    f.edit(1, 1);
    // In vertical text, Down goes to the next character. From 1, before "B", it passes the newline
    // at 2 and stops at 3, before "C".
    press(f.scene, QStringLiteral("Down"));
    QCOMPARE(f.item->child()->caret(), 3); // the newline takes no cell
    paint(f.scene);
    const TextItemChild *child = f.item->child();
    const QRect caret = child->caretRect();
    // "A" and "B" fill the first two cells, so the caret before "C" is at the top of the third. It
    // is a flat bar: as wide as the mask and as high as an upright caret is wide.
    QCOMPARE(caret.top(), 2 * child->layout().cellHeight());
    QCOMPARE(caret.left(), 0);
    QCOMPARE(caret.width(), child->layout().maskWidth());
    QCOMPARE(caret.height(), child->caretWidth());
    press(f.scene, QStringLiteral("Up Up"));
    QCOMPARE(child->caret(), 0);
}

void TestTextEditor::typingStopsAtTheLongestLabel()
{
    Config::instance()->setPrinterType(4); // 203 dpi, labels up to 45 inches
    Fixture f(QStringLiteral("W"));
    TextState s;
    s.fontSize = 1100; // the largest font: 3000 dots
    f.item->applyState(&s, TextState::FontSizeBit);
    press(f.scene, QStringLiteral("End W W W W W W"));
    const double maxLength = Config::instance()->maxLabelLength();
    // One letter and six typed ones would make 7. Fewer means that the editor refused those that
    // would not fit, and the next checks show that the text did reach the limit; 45 inches at 203
    // dpi are 9135 dots.
    QVERIFY(f.item->text().size() < 7);
    QVERIFY(f.item->size().width() >= maxLength - 0.01);
    QVERIFY(f.item->child()->layout().maskWidth() <= qRound(maxLength * 203));

    // Vertical text grows downwards: its height is what reaches the longest label.
    Fixture g(QStringLiteral("W"));
    s.vertical = true;
    g.item->applyState(&s, TextState::FontSizeBit | TextState::VerticalBit);
    press(g.scene, QStringLiteral("End W W W W W W"));
    QVERIFY(g.item->text().size() < 7);
    QVERIFY(g.item->size().height() >= maxLength - 0.01);
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
