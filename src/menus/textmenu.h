#pragma once

#include "textstate.h"

#include <QStringList>
#include <QWidget>

class DoubleValidator;
class QAbstractButton;
class WholeNumberValidator;

namespace Ui {
class TextMenu;
}

// The side page through which text items are added and formatted. It shows one
// TextState (the selected text item's, or the format the next new item gets) and hands
// each change to the main window as the record with a mask naming the one changed
// field; it never touches an item itself. Two modes share the record: the plain mode
// (font, size, style, alignment, colours, border) and "Smart Text" (fixed width and
// height, vertical and anchored text, a help picture).
class TextMenu : public QWidget
{
    Q_OBJECT

public:
    explicit TextMenu(QWidget *parent = nullptr);
    ~TextMenu() override;

    // The font size last loaded into the menu or last applied to an item; the main
    // window's apply handling reads and writes it.
    double lastFontSize = 6;

    const TextState *state() const { return &currentState; }
    // Loads and shows a record without sending any apply signal.
    void setState(const TextState *state);
    // Forgets what belongs to one item (lock, merge key, fixed size, anchor, vertical),
    // keeps the format for the next new item, and returns to the plain mode.
    void reset();
    // 1 shows the fixed width and height in millimetres, anything else in inches.
    void setUnits(int units);
    // The complete list of merge-key entries, "None" first.
    void setMergeList(const QStringList &list);
    static TextState copyState(const TextState *state) { return *state; }

signals:
    void restoreFocusSignal();
    void setMergeKeySignal(QString key, int itemType);
    void textApplySignal(const TextState *state, uint mask);
    void textAddSignal(const TextState *state);
    void textMenuExitSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_fontComboBox_textActivated(const QString &family);
    void on_fontSize_editTextChanged(const QString &text);
    void on_bold_toggled(bool checked);
    void on_italic_toggled(bool checked);
    void on_underline_toggled(bool checked);
    void on_inverse_toggled(bool checked);
    void on_left_toggled(bool checked);
    void on_center_toggled(bool checked);
    void on_right_toggled(bool checked);
    void on_opaque_toggled(bool checked);
    void on_lineWidth_activated(int index);
    void on_lineStyle_activated(int index);
    void on_mergeKey_textActivated(const QString &text);
    void on_lock_toggled(bool checked);
    void on_smartText_toggled(bool checked);
    void on_add_clicked();
    void on_widthText_textChanged(const QString &text);
    void on_heightText_textChanged(const QString &text);
    void on_anchor_toggled(bool checked);
    void on_verticalText_toggled(bool checked);
    void on_smartTextHelp_clicked();

private:
    void applyChange(uint mask);
    void setFlag(bool &field, bool value, uint mask);
    void alignmentToggled(int own, bool checked, QAbstractButton *other1, QAbstractButton *other2);
    void sizeTextChanged(const QString &text, double &field, uint mask);
    void showModeTexts(bool smart);
    void showInverseTip();
    void showOpaqueTip();
    void fillLists();
    void fillFontSizes();
    void fitFontSizesToPrinter();
    void makePictures();

    Ui::TextMenu *ui;
    bool applyEnabled = false;
    TextState currentState;
    WholeNumberValidator *fontSizeValidator;
    // The size fields' validators: in the display unit, up to the largest box.
    DoubleValidator *widthValidator;
    DoubleValidator *heightValidator;
    int units = 0;
};
