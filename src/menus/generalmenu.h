#pragma once

#include <QIcon>
#include <QWidget>

namespace Ui {
class GeneralMenu;
}

// The command strip across the top of the main window: twenty picture buttons for the
// label file, the clipboard and undo, the selected items and the window. A click is passed
// on as a signal; the strip itself keeps only the axis that enlarging and shrinking act
// along, and enables its buttons as the main window tells it.
class GeneralMenu : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralMenu(QWidget *parent = nullptr);
    ~GeneralMenu() override;

    // The scaling axis as a bit mask: 1 width only, 2 height only, 3 both.
    int scaleAxis() const { return axis; }
    void setScaleAxis(int value);
    void resetScaleAxis();

    // Whether some selected item can be scaled along x and along y.
    void setScalable(bool x, bool y);
    void setUndoEnabled(bool enabled);
    void setPasteEnabled(bool enabled);
    // selected: the selection holds an item; unlocked: some selected item is not locked.
    void setSelectionEnabled(bool selected, bool unlocked);

signals:
    void restoreFocusSignal();
    void newLabelSignal();
    void openLabelSignal();
    void openTemplateSignal();
    void saveLabelSignal();
    void printSignal();
    void preferencesSignal();
    void copySignal();
    void cutSignal();
    void pasteSignal();
    void deleteSignal();
    void rotateSignal();
    void enlargeItemsSignal();
    void shrinkItemsSignal();
    void centerHSignal();
    void centerVSignal();
    void undoSignal();
    void helpSignal();
    void minimizeSignal();
    void genMenuExitSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_scaleAxis_clicked();

private:
    void refreshAxisButtons();

    Ui::GeneralMenu *ui;
    QIcon stretchXIcon;
    QIcon stretchYIcon;
    QIcon stretchBothIcon;
    int axis = 1;
    bool xScalable = false;
    bool yScalable = true;
};
