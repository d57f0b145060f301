#pragma once

#include "dimstate.h"
#include "fraction.h"
#include "linearstate.h"
#include "mainwindowbridge.h"
#include "shapestate.h"
#include "symbolstate.h"
#include "textstate.h"
#include "twodstate.h"

#include <QColor>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class AbstractStatusThread;
class BarcodeItem;
class DimMenu;
class DisplayView;
class GeneralMenu;
class Help;
struct LabelRun;
class LinearMenu;
class MergeItem;
class MergeMenu;
class ObjectMenu;
class QDateTime;
class QFile;
class QImage;
class Preferences;
class PrintParts;
class PrintView;
class Printer;
class QKeyEvent;
class QLocalServer;
class IniSettings;
class QStackedWidget;
class Ruler;
class Scene;
class SeqMenu;
class ShapeMenu;
class StatusIcon;
class SymbolMenu;
class TemplateMenu;
class TextMenu;
class TwoDMenu;
class UnitsButton;
class ZoomMenu;
#ifdef KELVANE_REMOTE
class RemoteWindowHost;
#endif

namespace LabelFile {
struct Parts;
}

// The program's window and controller: it owns the label scene and its view with the
// rulers, the side pages in a stack, the status bar with its icons and the dialogs, and
// turns every page signal into a change of the label.
//
// The class is told in one header and several sources, one per concern:
//   mainwindow.cpp            construction, set-up and wiring, layout, destruction
//   mainwindow_view.cpp       rulers, view, canvas size, dynamic length, scaling, zoom
//   mainwindow_selection.cpp  selection marking, page switching, status bar and icons
//   mainwindow_keys.cpp       shortcut keys, move, resize and close
//   mainwindow_settings.cpp   the settings file
//   mainwindow_files.cpp      label files, the command-line file, the second copy
//   mainwindow_items.cpp      adding and applying items
//   mainwindow_merge.cpp      merge values, special text, merging, the previews
//   mainwindow_print.cpp      printing
//   mainwindow_status.cpp     the printer's type, status and supply, the shell link
class MainWindow : public QMainWindow, public MainWindowBridge
{
    Q_OBJECT

public:
    // Builds the window without showing it; init() does the rest.
    MainWindow();
    ~MainWindow() override;

    // The second construction step: settings, pages, layout, window mode and the label
    // file named on the command line.
    void init();

    Scene *scene() const { return m_scene; }
    DisplayView *view() const { return m_view; }
    Ruler *horizontalRuler() const { return m_horizontalRuler; }
    Ruler *verticalRuler() const { return m_verticalRuler; }
    QWidget *shownPage() const;
    QGraphicsItem *currentItem() const { return m_currentItem; }
    QString fileName() const { return m_fileName; }

    // The server that later copies of the program reach (desktop PC); the window takes
    // it over and reads each copy's message.
    void setInstanceServer(QLocalServer *server);

    // The bridge for the code below the window.
    QString mergeValue(const QString &key) override;
    QString expandSpecialText(const QString &text) override;
    QObject *bridgeObject() override { return this; }

    // Merging: one item or the whole label (true when some barcode cannot be drawn with
    // its value), and whether the label uses the open table or the sequence. The whole
    // label's merge is refused (*refused set, the label as it was) when a value or the
    // pictures of the label would pass their bound; one item takes its values as they
    // are, asked first with mergeFits().
    void mergeItem(MergeItem *item);
    bool mergeAll(bool *refused = nullptr);
    // Whether the items may take the merge values with these keys (their own, or those
    // about to be bound to them); when not, a box says why.
    bool mergeFits(const QList<QPair<MergeItem *, QString>> &itemsAndKeys);
    bool mergeNewItem(MergeItem *item);
    bool usesMergeData() const;
    bool usesSequence() const;
    // Tests: the clock the date and time keys read (empty: the system clock).
    static void setMergeClock(std::function<QDateTime()> clock);

    // Settings file.
    void saveSettings();
    void loadSettings();
    void applyItemDefaults();
    // An ODBC source's data string as the settings file keeps it: rebuilt with a set
    // password replaced by the blank-password marker. Other strings stay as they are.
    static QString storedMergeData(const QString &data);

    // Label state.
    bool isModified() const;
    void setUnmodified();
    // Reads a label file in place of the label, or changes nothing: a file cut short or
    // damaged is reported in a box under title ("Open Label File" when empty), a version
    // the program does not read in the version warning.
    bool readLabel(QIODevice *device, const QString &title = QString());
    // Writes the label and finishes the device (a QSaveFile is committed); a failure is
    // reported and leaves the label modified and any old file as it was.
    bool writeLabel(QIODevice *device);
    QImage labelThumbnail() const;
    // The picture dialog's filter: every image format the picture item reads but mng.
    static QString graphicsFileFilter();

    // Puts a new item on the scene, selected, as one undo step. A label without room for
    // it (Scene::hasRoomFor) refuses it and says so: the item is deleted, and false
    // returned.
    bool addItem(QGraphicsItem *item);

    // Selection marking: frame colours of the selected items and the current item (the
    // one selected last, or the given one when it was selected later still).
    QGraphicsItem *markSelection(QGraphicsItem *item);
    QGraphicsItem *markSelectionAll(QGraphicsItem *item);
    QGraphicsItem *markSelectionOfType(QGraphicsItem *item, int type);
    QGraphicsItem *markSelectionMerge(QGraphicsItem *item);

    // Dimension page and view helpers.
    void updateDimMenu(QGraphicsItem *item);
    void updateDynamicLength();
    void scaleSelection(Fraction step);
    void updateItemState(QGraphicsItem *item);
    void updateSelectionButtons();

    // The item hint of the status bar ("Double-click to view selected item properties
    // [%1]"), translated.
    static QString itemHint();

    // The colours of the selection frames and the status bar.
    static const QColor plainSelectionColor;
    static const QColor menuSelectionColor;
    static const QColor currentItemColor;
    static const QColor statusBarColor;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void restoreFocusSlot();

    // Page switching.
    void objectMenuSlot();
    void textMenuSlot();
    void symbolMenuSlot();
    void shapeMenuSlot();
    void linearMenuSlot();
    void twoDMenuSlot();
    void seqMenuSlot();
    void mergeMenuSlot();
    void dimMenuSlot();
    void openTemplateSlot();
    void infoSlot();

    // Selection and status bar.
    void selectionChangedSlot();
    void dimChangedSlot();
    void contextMenuSlot(QGraphicsItem *item, bool showPage);
    void ensureVisibleSlot(const QRectF &rect);
    void ensureVisibleSlot(const QGraphicsItem *item);
    void statusMessageSlot(const QString &text);
    void zoomSlot(double factor);
    void unitsChangedSlot(int units);
    void helpSlot();

    // Edits of the selection.
    void undoSlot();
    void redoSlot();
    void fitWidthSlot();
    void fitHeightSlot();
    void rotateClockwise();
    void copySlot();
    void cutSlot();
    void pasteSlot();
    void deleteItem();
    void moveToFrontSlot();
    void moveToBackSlot();
    void centerItemX();
    void centerItemY();
    void enlargeItemsSlot();
    void shrinkItemsSlot();

    // View.
    void zoomInSlot();
    void zoomOutSlot();
    void zoomFitSlot();
    void minimizeSlot();
    void updateRulerOffset();
    void updateView();
    void canvasSizeChangedSlot(const QSize &size);
    void colorsChangedSlot();
    void dynamicLengthChangedSlot(bool on);
    void on_unitsButton_toggled(bool checked);
    void undoEnableSlot(bool enabled);
    void pasteEnableSlot(bool enabled);
    void preferencesSlot();
    void updateLanguageSlot();

    // Label files.
    void newLabelSlot();
    void openLabelSlot();
    void saveLabelSlot();
    void templateSelectedSlot(const QString &path);
    void openLabelNoDialog(const QString &name);
    // The exit prompt. For a modified label it always offers Cancel, which withCancel
    // (the window's close) makes the default button.
    void closePrompt();
    void closePrompt(bool withCancel);
    void savePrompt(const QString &name);
    void subsequentInstanceConnected();

    // Items.
    void textApplySlot(const TextState *state, uint mask);
    void textAddSlot(const TextState *state);
    void linearApplySlot(const LinearState *state, uint mask);
    void linearAddSlot(const LinearState *state);
    void twoDApplySlot(const TwoDState *state, uint mask);
    void twoDAddSlot(const TwoDState *state);
    // A barcode page's change (or add) that its trial failed: refused in one box, the
    // page showing the selected barcodes again.
    void barcodeRefusedSlot(const QString &reason, int itemType, bool adding);
    void shapeApplySlot(const ShapeState *state, uint mask);
    void shapeAddSlot(const ShapeState *state);
    void symbolApplySlot(const SymbolState *state);
    void symbolAddSlot(const QString &file);
    void dimApplySlot(const DimState *state, uint mask);
    void graphicSlot();
    void setMergeKeySlot(const QString &key, int type);
    void setMergeKeySlot(const QString &key);
    void setSequenceSlot();
    void seqPreviewSlot(bool ask);
    void mergePreviewSlot(bool ask);
    void setMergeListSlot(const QStringList &columns);

    // Printing and the printer.
    void printSlot();
    void printCurrentSlot();
    void printSequenceSlot();
    void printMergeSlot();
    void printNoConfirmSlot();
    void printDialogSlot();
    void pageSetupDialogSlot();
    void supplyInfoDialog();

    // The printer's status and supply (mainwindow_status.cpp).
    void updateStatusSlot(const QString &status);
    void updateSupplySlot(const QString &id);
    void rfidSlot(const QByteArray &id);
    void rfidChangedSlot();

public:
    // Printing (mainwindow_print.cpp): the printer for the system's default printer,
    // made by detectPrinter (null until a printer is found), and the print tiles in
    // print order. printNow prints the current label at once, merged, without asking
    // (printNoConfirmSlot): false when there was no printer to print with, or the print
    // failed or was cancelled.
    bool printNow();
    void detectPrinter();
    Printer *printer() const;
    QList<PrintView *> printViews() const;

    // The printer's status and supply (mainwindow_status.cpp). After the printer is
    // found: applyDetectedPrinter(name) sets the printer type from its name and, for a
    // Vonta on a desktop PC, reads its supply; initPrinterStatus(name) starts watching
    // it (desktop PC) and asks the shell for the supply. stopStatusThread() belongs in
    // the destructor, before the settings object goes.
    void applyDetectedPrinter(const QString &printerName);
    void initPrinterStatus(const QString &printerName);
    void stopStatusThread();
    void showPrinterStatus(int code);
    void readPrinterSupply(const QString &printerName);

private:
    // The program's shortcut keys; true when the key is one of them.
    bool shortcutKey(const QKeyEvent *key);
    void connectMenus();
    void createLayout();
    void createStatusIcons();
    void connectScrollBars();
    void showMenu(QWidget *page);
    void showMenuFor(QGraphicsItem *item);
    // After an edit refused for the label's bounds: the items are as they were, and the
    // page shown shows them again instead of what was typed or chosen.
    void showItemsAfterRefusal();
    // A linear or 2D page's record applied to the selected barcodes of its kind.
    template<class Op, class State>
    void barcodeApply(const State *state, uint mask, int type, uint lockBit,
                      void (BarcodeItem::*set)(const State *, unsigned),
                      void (BarcodeItem::*get)(State *) const);
    void updateRulerScale();
    void updateRulerSize(double zoom);
    void updateRulerSelection();
    void normalizeSceneRect();
    void openCommandLineFile();
    void handOverReceived(const QStringList &arguments);
    void saveDirSetting(IniSettings &settings, const QString &kind);
    void loadDirSetting(IniSettings &settings, const QString &kind);
    // Label files.
    LabelFile::Parts labelFileParts() const;
    void readLabelFile(QFile &file);
    // Runs the save prompt for the current label; whether the command may go on.
    bool promptPassed();
    // Whether the label has changes to save, asked by a command that could lose them:
    // the typing so far in an item edited in place counts (it becomes an undo step).
    bool hasChangesToSave();
    // Items and merging.
    void placeAndAdd(QGraphicsItem *item);
    QString keywordValue(const QString &key) const;
    QList<QPair<QString, QString>> columnValues() const;
    QList<QPair<QString, QString>> mergeRun() const;
    void bindMergeKey(const QString &key, const std::function<bool(int)> &typeMatches);
    void previewMerge();
    // The selected canvas items, in the scene's order.
    QList<QGraphicsItem *> selectedItems() const;
    QSize canvasSize() const;

    QLocalServer *m_instanceServer = nullptr;
    bool m_selectionTracking = true;
    bool m_printAccepted = true;
    // The print dialog, then the label: false when either was refused or failed.
    bool printWithDialog();
    // Whether every item of the label can be drawn; when one cannot, a box names it and
    // the print stops there, nothing sent.
    bool labelDrawable();
    // A sequence or merge run; labelName names a label by its position, for the run's
    // box and for a failure's message.
    void printRun(LabelRun run, const std::function<QString(int)> &labelName);
    // The printer, the print-type page and the print tiles, made on first use.
    PrintParts *printParts();
    QWidget *printTypePage() const;
    PrintParts *m_printParts = nullptr;
    bool m_closeBlocked = true;
    bool m_savePromptPassed = true;
    QString m_fileName;
    QStackedWidget *m_menuStack = nullptr;
    UnitsButton *m_unitsButton = nullptr;
    Ruler *m_horizontalRuler = nullptr;
    Ruler *m_verticalRuler = nullptr;
    DisplayView *m_view = nullptr;
    Scene *m_scene = nullptr;
    AbstractStatusThread *m_statusThread = nullptr;
    bool m_supplyNoticeArmed = false;
    // The status thread's reports so far; a report put off while a command waited is told
    // only when no later one has come.
    quint64 m_statusReports = 0;
    StatusIcon *m_lockedIcon = nullptr;
    StatusIcon *m_linkIcon = nullptr;
    StatusIcon *m_smartTextIcon = nullptr;
    GeneralMenu *m_generalMenu = nullptr;
    ZoomMenu *m_zoomMenu = nullptr;
    ObjectMenu *m_objectMenu = nullptr;
    TextMenu *m_textMenu = nullptr;
    SymbolMenu *m_symbolMenu = nullptr;
    ShapeMenu *m_shapeMenu = nullptr;
    LinearMenu *m_linearMenu = nullptr;
    TwoDMenu *m_twoDMenu = nullptr;
    SeqMenu *m_seqMenu = nullptr;
    MergeMenu *m_mergeMenu = nullptr;
    DimMenu *m_dimMenu = nullptr;
    TemplateMenu *m_templateMenu = nullptr;
    Preferences *m_preferences = nullptr;
    Help *m_help = nullptr;
    // Items leave the scene and are deleted by undo records; the current item is
    // forgotten whenever the selection changes, and checked against the scene before use.
    QGraphicsItem *m_currentItem = nullptr;

#ifdef KELVANE_REMOTE
    // Kelvane-Remote's command server and interpreter (mainwindow_remote.cpp).
public slots:
    // Runs one remote command and sends its reply.
    void messageSlot(const QString &message);
private:
    // Starts listening for remote commands; init() does, once the window is set up and
    // before the start-up file opens.
    void startRemoteServer();
    friend class RemoteWindowHost;
    RemoteWindowHost *m_remote = nullptr;
#endif
};
