#pragma once

#include "treeview.h"
#include "waitscope.h"

#include <QDialog>
#include <QIcon>
#include <QItemSelection>

#include <optional>

class DoubleValidator;
class WholeNumberValidator;
class QLineEdit;

namespace Ui {
class Preferences;
}

// The label setup dialog: the label's width and length, orientation, fixed or dynamic
// length, print offsets, whether the label follows the installed supply ("Auto") or
// the user's choice ("Manual"), the label type (picked in the label-type tree, a window
// of its own that stands in for the dialog while it is up), the ribbon type and snap to
// grid. The widgets are the dialog's working copy: the settings object takes them on OK
// (also run by the page-setup button) and every show reloads them from it; Cancel leaves
// the label as it was, its orientation included.
//
// A top-level, application-modal window, shown and hidden with setVisible and never run
// with exec. Closing it by Escape or by its title bar cancels. The tree's choice becomes
// the dialog's label type on the tree's OK (or the tree's title bar); Escape leaves the
// tree without it. While the dialog is shown, or its tree stands in for it, the command
// that showed it waits (WaitScope, whose window is the tree): nothing from outside
// changes the label that OK would set up, and the tree, modal on a desktop PC only, is
// where the wait is ended from while it stands.
class Preferences : public QDialog
{
    Q_OBJECT

public:
    explicit Preferences(QWidget *parent = nullptr);
    ~Preferences() override;

    // The label type shown (a data row of LabelType.csv), and setting it from outside.
    int labelType() const { return currentLabelType; }
    void setLabelType(int type);

    TreeView *labelTypeTree() { return &treeView; }

signals:
    // The main window runs the printer's page setup and returns when it is closed.
    void pageSetupDialogSignal();
    // The main window fits the label into the view (after a change that needs it).
    void zoomFitSignal();

public slots:
    void on_widthDown_clicked();
    void on_widthUp_clicked();
    void on_lengthDown_clicked();
    void on_lengthUp_clicked();
    void on_landscapeButton_clicked();
    void on_portraitButton_clicked();
    void on_matchSupplyButton_clicked();
    void on_userSelectButton_clicked();
    void on_staticLengthButton_clicked();
    void on_dynamicLengthButton_clicked();
    void on_pageSetupButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_offsetLeft_clicked();
    void on_offsetRight_clicked();
    void on_offsetUp_clicked();
    void on_offsetDown_clicked();
    void on_horizontalOffset_textChanged(const QString &text);
    void on_verticalOffset_textChanged(const QString &text);
    void on_labelTypeArrow_clicked();
    void on_labelTypeButton_clicked();
    void closeSlot();
    void exitSlot();
    void leaveTreeSlot();
    void selectSlot(int type);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What setSizeText last wrote into a size field, from how many dots.
    struct WrittenSize
    {
        QString text;
        int dots = 0;
    };

    void showOrientation(bool portrait);
    void setWidthEnabled(bool enabled);
    void setLengthEnabled(bool enabled);
    void setSizeText(QLineEdit *field, int dots);
    int sizeDots(QLineEdit *field) const;
    int confirmedSizeDots(QLineEdit *field) const;
    double fieldDpi(const QLineEdit *field) const;
    WrittenSize &writtenSize(const QLineEdit *field);
    QString finishedSize(QLineEdit *field);
    void stepSize(QLineEdit *field, bool down);
    void applyLabelType();
    // Paints the current label type's text as the face of the label-type button.
    void paintLabelTypeFace();
    void applyTexts();
    void openTree();
    // Drops what was chosen in the tree since it opened.
    void dropTreeChoice();
    // Opens the wait while the dialog or its tree is shown, ends it once neither is.
    void holdWhileShown();
    void restoreTreeState();
    void saveTreeState();

    Ui::Preferences *ui;
    DoubleValidator *sizeValidator;
    WholeNumberValidator *horizontalOffsetValidator;
    WholeNumberValidator *verticalOffsetValidator;
    TreeView treeView;
    bool treeShown = false;
    // The label type chosen in the tree while it stands, -1 for none; and the tree's
    // selection as it opened.
    int treeChoice = -1;
    QItemSelection treeSelectionAtOpen;
    std::optional<WaitScope> wait;
    int currentLabelType = -1;
    int savedUserLabelType = -1;
    bool treeOpened = false;
    QIcon leftIcon;
    QIcon rightIcon;
    QIcon upIcon;
    QIcon downIcon;
    WrittenSize widthWritten;
    WrittenSize lengthWritten;
    // The offsets in dots the dialog holds, as OK writes them.
    int offsetH = 0;
    int offsetV = 0;
};
