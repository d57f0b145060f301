// The main window's construction, its set-up with every connection, the layout and
// the destruction.
#include "mainwindow.h"

#include "config.h"
#include "dimmenu.h"
#include "displayview.h"
#include "generalmenu.h"
#include "help.h"
#include "history.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "msgdialog.h"
#include "objectmenu.h"
#include "preferences.h"
#include "printer.h"
#include "ruler.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapemenu.h"
#include "screen.h"
#include "statusicon.h"
#include "symbolmenu.h"
#include "templatemenu.h"
#include "textmenu.h"
#include "twodmenu.h"
#include "unitsbutton.h"
#include "zoommenu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocalServer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>

// Builds the main window in two steps, wires it and takes it down again. The constructor prepares
// the application and the status bar; init() then loads the settings, creates the scene, view,
// rulers and side pages, connects their signals to the window's slots, places them in a grid,
// shows the window and opens the start-up file. The order in init() matters, since later steps use
// the objects and settings of earlier ones. At run time the pages' signals arrive at slots, and
// restoreFocusSlot() hands the keyboard back to the label. The destructor deletes by hand what was
// created here without a parent.
const QColor MainWindow::plainSelectionColor = Qt::blue;
const QColor MainWindow::menuSelectionColor = Qt::magenta;
const QColor MainWindow::currentItemColor = Qt::red;
const QColor MainWindow::statusBarColor = QColor(253, 175, 89, 255);

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    // These effects belong to the application, not to this window, so they go off for every combo
    // box and tooltip of the program.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);

    QStatusBar *bar = statusBar();
    // palette() and font() hand out copies, so the changed copy has to be set back on the bar to
    // have an effect.
    QPalette palette = bar->palette();
    // QPalette::All sets the brush for the active, inactive and disabled groups alike, so the bar
    // keeps its colour when the window loses the focus.
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(statusBarColor, Qt::SolidPattern));
    bar->setPalette(palette);
    // Without this the bar need not paint the palette's Window brush as its own background, and
    // the colour set above might not show.
    bar->setAutoFillBackground(true);
    bar->setSizeGripEnabled(false);
    QFont font = bar->font();
    font.setPointSize(12);
    bar->setFont(font);

    // The state the printer's shell reported last, until the printer reports its own.
    showPrinterStatus(MsgDialog::instance()->status());
    setAcceptDrops(true);
}

// Pointers that init() has not set yet are null, and deleting null does nothing. Widgets that the
// layout, the page stack or the status bar have adopted may still be deleted here, because a
// QObject takes itself off its parent's list when it dies; QMainWindow's destructor then finds
// only what is left, such as the stack itself.
MainWindow::~MainWindow()
{
    setUnmodified();
    if (m_instanceServer) {
        m_instanceServer->close();
        delete m_instanceServer;
    }
    // The scene first: its items may reach the pages while they go.
    delete m_scene;
    // The scene has detached itself from its view on its own destruction, so the view holds no
    // dangling scene here.
    delete m_view;
    delete m_verticalRuler;
    delete m_horizontalRuler;
    delete m_unitsButton;
    delete m_help;
    delete m_templateMenu;
    delete m_dimMenu;
    delete m_mergeMenu;
    delete m_seqMenu;
    delete m_twoDMenu;
    delete m_linearMenu;
    delete m_shapeMenu;
    delete m_symbolMenu;
    delete m_textMenu;
    delete m_objectMenu;
    delete m_zoomMenu;
    delete m_generalMenu;
    delete m_preferences;
    stopStatusThread();
    MsgDialog::destroyInstance();
    Config::destroy();
    // The status bar that adopted the icons is still alive at this point, as it goes with the base
    // class, so these deletes come before its own clean-up.
    delete m_smartTextIcon;
    delete m_linkIcon;
    delete m_lockedIcon;
}

// Takes over the ownership of the server, which must not be null. An earlier server is not looked
// at, so the call is meant for once per window.
void MainWindow::setInstanceServer(QLocalServer *server)
{
    m_instanceServer = server;
    // The destructor deletes the server by hand; with a parent left in place, that parent could
    // delete it first and leave m_instanceServer dangling.
    server->setParent(nullptr);
    connect(server, &QLocalServer::newConnection, this, &MainWindow::subsequentInstanceConnected);
}

void MainWindow::init()
{
    // The settings come first because the steps below read them from Config: desktop or not, the
    // units and the window's position.
    loadSettings();
    Config *config = Config::instance();
    const bool desktop = config->isDesktop();

    // The slot works on m_generalMenu, which is null until connectMenus() has run, so nothing
    // between here and there may make the history report a change.
    connect(History::instance(), &History::undoEnableSignal, this, &MainWindow::undoEnableSlot);

    // Help, scene, view, rulers, preferences and units button get no parent here; the destructor
    // deletes each of them.
    m_help = new Help(nullptr);

    // The printer is found before anything is drawn: its type decides the resolution,
    // and so the label's size in dots. Its print tiles lie over the scene.
    m_scene = new Scene(nullptr);
    // The scene gets a function and not a list, so mergeRun() is worked out anew at each call,
    // from the merge data and sequence as they are then. The function holds this window's pointer,
    // and the scene is deleted by the window, so it does not outlive it.
    m_scene->setRunSource([this] { return mergeRun(); });
    detectPrinter();

    m_view = new DisplayView(nullptr);
    m_view->setObjectName(QStringLiteral("view"));
    connect(m_view, &DisplayView::zoomSignal, this, &MainWindow::zoomSlot);

    m_horizontalRuler = new Ruler(Qt::Horizontal, Ruler::Inches, nullptr);
    m_horizontalRuler->setThickness(20);
    m_verticalRuler = new Ruler(Qt::Vertical, Ruler::Inches, nullptr);
    m_verticalRuler->setThickness(20);

    m_preferences = new Preferences(nullptr);
    connect(m_preferences, &Preferences::pageSetupDialogSignal, this, &MainWindow::pageSetupDialogSlot);
    connect(m_preferences, &Preferences::zoomFitSignal, this, &MainWindow::zoomFitSlot);

    m_unitsButton = new UnitsButton(nullptr);
    m_unitsButton->setObjectName(QStringLiteral("unitsButton"));
    m_unitsButton->setUnits(config->units());
    // Units 1 stands for the checked button, any other value for the unchecked one. The button is
    // set before toggled is connected: a change here would otherwise run the slot while the pages
    // do not exist yet.
    m_unitsButton->setChecked(config->units() == 1);
    connect(m_unitsButton, &UnitsButton::toggled, this, &MainWindow::on_unitsButton_toggled);

    createStatusIcons();

    // The scene's signals are connected before the pages exist, yet some of their slots need them:
    // pasteEnableSlot(), for one, uses m_generalMenu. The scene has to stay quiet until
    // connectMenus() is done.
    m_view->setScene(m_scene);
    connect(m_scene, &Scene::selectionChanged, this, &MainWindow::selectionChangedSlot);
    connect(m_scene, &Scene::dimChangedSignal, this, &MainWindow::dimChangedSlot);
    connect(m_scene, &Scene::contextMenuSignal, this, &MainWindow::contextMenuSlot);
    connect(m_scene, &Scene::pasteEnableSignal, this, &MainWindow::pasteEnableSlot);
    connect(m_scene, &Scene::ensureVisibleSignal, this,
            qOverload<const QGraphicsItem *>(&MainWindow::ensureVisibleSlot));

    // connectMenus() must come before createLayout(), which puts the pages it creates into the
    // stack and the grid; the status icons, rulers and view must exist by then too.
    connectMenus();
    createLayout();
    // Both buttons otherwise follow signals from the scene and the history. None has come so far,
    // so the starting state is set by hand.
    pasteEnableSlot(false);
    undoEnableSlot(false);

    // The pages' defaults, then the label, its background, length and units as the
    // settings describe them.
    applyItemDefaults();

    connectScrollBars();
    // An empty list starts the window with no merge columns.
    setMergeListSlot(QStringList());
    // The printer's status (desktop PC) and the supply the printer's shell reports.
    initPrinterStatus(printer() ? QString::fromUtf8(printer()->printerName) : QString());
    // No selection signal has reached the finished window yet, so the slot runs once by hand to
    // bring it in line with an empty selection.
    selectionChangedSlot();
    // Nothing is selected yet: the buttons that need a selection start disabled.
    updateSelectionButtons();
    // Values restored from the settings file, and the label made to fit them (one of
    // dynamic length takes the length of its empty content), are no unsaved change.
    setUnmodified();

    setWindowTitle(QStringLiteral("Kelvane"));
    if (desktop) {
        // Setting the flags of a window hides it, so they come before show(). The position is also
        // set first, so that the window appears where the settings put it instead of jumping
        // there.
        setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                       | Qt::WindowTitleHint);
        move(config->windowXPos(), config->windowYPos());
        show();
    } else {
        // CustomizeWindowHint without any of the title hints asks for a window with no title bar
        // or buttons.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
        // The whole screen also where no window manager makes a window full screen.
        if (const QScreen *display = screen())
            setGeometry(display->geometry());
        show();
        showFullScreen();
    }

#ifdef KELVANE_REMOTE
    // Listening before the start-up file opens: a client can answer what the file asks.
    startRemoteServer();
#endif
    // Last of all, so that the file is read into a finished window and setUnmodified() above
    // cannot wipe out a change that opening it makes.
    openCommandLineFile();
}

// The icons are created apart from createLayout(), which hands them to the status bar and so must
// run later.
void MainWindow::createStatusIcons()
{
    m_lockedIcon = new StatusIcon(QStringLiteral(":/b/Locked-sm.png"));
    m_linkIcon = new StatusIcon(QStringLiteral(":/b/link-sm.png"));
    m_smartTextIcon = new StatusIcon(QStringLiteral(":/b/smart-text-sm.png"));
}

// Creates the pages and joins their signals to the window's slots; nothing is placed or sized
// here. The pages have no parent until createLayout() adopts them. A second call would replace the
// pointers and lose the first set of pages.
void MainWindow::connectMenus()
{
    m_generalMenu = new GeneralMenu;
    m_generalMenu->setObjectName(QStringLiteral("generalMenu"));
    GeneralMenu *g = m_generalMenu;
    connect(g, &GeneralMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(g, &GeneralMenu::newLabelSignal, this, &MainWindow::newLabelSlot);
    connect(g, &GeneralMenu::openLabelSignal, this, &MainWindow::openLabelSlot);
    connect(g, &GeneralMenu::openTemplateSignal, this, &MainWindow::openTemplateSlot);
    connect(g, &GeneralMenu::saveLabelSignal, this, &MainWindow::saveLabelSlot);
    connect(g, &GeneralMenu::printSignal, this, &MainWindow::printSlot);
    connect(g, &GeneralMenu::preferencesSignal, this, &MainWindow::preferencesSlot);
    connect(g, &GeneralMenu::copySignal, this, &MainWindow::copySlot);
    connect(g, &GeneralMenu::cutSignal, this, &MainWindow::cutSlot);
    connect(g, &GeneralMenu::pasteSignal, this, &MainWindow::pasteSlot);
    connect(g, &GeneralMenu::undoSignal, this, &MainWindow::undoSlot);
    connect(g, &GeneralMenu::deleteSignal, this, &MainWindow::deleteItem);
    connect(g, &GeneralMenu::rotateSignal, this, &MainWindow::rotateClockwise);
    connect(g, &GeneralMenu::enlargeItemsSignal, this, &MainWindow::enlargeItemsSlot);
    connect(g, &GeneralMenu::shrinkItemsSignal, this, &MainWindow::shrinkItemsSlot);
    connect(g, &GeneralMenu::centerHSignal, this, &MainWindow::centerItemX);
    connect(g, &GeneralMenu::centerVSignal, this, &MainWindow::centerItemY);
    connect(g, &GeneralMenu::helpSignal, this, &MainWindow::helpSlot);
    connect(g, &GeneralMenu::minimizeSignal, this, &MainWindow::minimizeSlot);
    // closePrompt() is overloaded, and the empty qOverload picks the form without an argument; the
    // form with withCancel serves the window's own close.
    connect(g, &GeneralMenu::genMenuExitSignal, this, qOverload<>(&MainWindow::closePrompt));

    m_zoomMenu = new ZoomMenu;
    m_zoomMenu->setObjectName(QStringLiteral("zoomMenu"));
    connect(m_zoomMenu, &ZoomMenu::zoomInSignal, this, &MainWindow::zoomInSlot);
    connect(m_zoomMenu, &ZoomMenu::zoomOutSignal, this, &MainWindow::zoomOutSlot);
    connect(m_zoomMenu, &ZoomMenu::zoomFitSignal, this, &MainWindow::zoomFitSlot);
    connect(m_zoomMenu, &ZoomMenu::infoSignal, this, &MainWindow::infoSlot);

    m_objectMenu = new ObjectMenu;
    m_objectMenu->setObjectName(QStringLiteral("objectMenu"));
    ObjectMenu *o = m_objectMenu;
    connect(o, &ObjectMenu::textSignal, this, &MainWindow::textMenuSlot);
    connect(o, &ObjectMenu::symbolSignal, this, &MainWindow::symbolMenuSlot);
    connect(o, &ObjectMenu::shapeSignal, this, &MainWindow::shapeMenuSlot);
    connect(o, &ObjectMenu::barcodeLinearSignal, this, &MainWindow::linearMenuSlot);
    connect(o, &ObjectMenu::barcode2DSignal, this, &MainWindow::twoDMenuSlot);
    connect(o, &ObjectMenu::sequenceSignal, this, &MainWindow::seqMenuSlot);
    connect(o, &ObjectMenu::mergeSignal, this, &MainWindow::mergeMenuSlot);
    connect(o, &ObjectMenu::graphicSignal, this, &MainWindow::graphicSlot);

    m_textMenu = new TextMenu;
    m_textMenu->setObjectName(QStringLiteral("textMenu"));
    TextMenu *t = m_textMenu;
    connect(t, &TextMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    // The text, linear and 2D pages send the merge key together with an item type, so they need
    // the overload with two arguments. The merge page further down sends the key alone and uses
    // the other one.
    connect(t, &TextMenu::setMergeKeySignal, this, qOverload<const QString &, int>(&MainWindow::setMergeKeySlot));
    connect(t, &TextMenu::textApplySignal, this, &MainWindow::textApplySlot);
    connect(t, &TextMenu::textAddSignal, this, &MainWindow::textAddSlot);
    // The exit signal of each page in the stack leads back to the object page, from which the
    // others are chosen.
    connect(t, &TextMenu::textMenuExitSignal, this, &MainWindow::objectMenuSlot);

    m_symbolMenu = new SymbolMenu;
    m_symbolMenu->setObjectName(QStringLiteral("symbolMenu"));
    connect(m_symbolMenu, &SymbolMenu::symbolAddSignal, this, &MainWindow::symbolAddSlot);
    connect(m_symbolMenu, &SymbolMenu::symbolApplySignal, this, &MainWindow::symbolApplySlot);
    connect(m_symbolMenu, &SymbolMenu::symbolMenuExitSignal, this, &MainWindow::objectMenuSlot);

    m_shapeMenu = new ShapeMenu;
    m_shapeMenu->setObjectName(QStringLiteral("shapeMenu"));
    connect(m_shapeMenu, &ShapeMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(m_shapeMenu, &ShapeMenu::shapeApplySignal, this, &MainWindow::shapeApplySlot);
    connect(m_shapeMenu, &ShapeMenu::shapeAddSignal, this, &MainWindow::shapeAddSlot);
    connect(m_shapeMenu, &ShapeMenu::shapeMenuExitSignal, this, &MainWindow::objectMenuSlot);

    m_linearMenu = new LinearMenu;
    m_linearMenu->setObjectName(QStringLiteral("linearMenu"));
    LinearMenu *l = m_linearMenu;
    connect(l, &LinearMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(l, &LinearMenu::setMergeKeySignal, this, qOverload<const QString &, int>(&MainWindow::setMergeKeySlot));
    connect(l, &LinearMenu::linearApplySignal, this, &MainWindow::linearApplySlot);
    connect(l, &LinearMenu::linearAddSignal, this, &MainWindow::linearAddSlot);
    connect(l, &LinearMenu::linearMenuExitSignal, this, &MainWindow::objectMenuSlot);
    connect(l, &LinearMenu::statusMessageSignal, this, &MainWindow::statusMessageSlot);
    connect(l, &LinearMenu::refusedSignal, this, &MainWindow::barcodeRefusedSlot);

    m_twoDMenu = new TwoDMenu;
    m_twoDMenu->setObjectName(QStringLiteral("twoDMenu"));
    TwoDMenu *w = m_twoDMenu;
    connect(w, &TwoDMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(w, &TwoDMenu::setMergeKeySignal, this, qOverload<const QString &, int>(&MainWindow::setMergeKeySlot));
    connect(w, &TwoDMenu::twoDApplySignal, this, &MainWindow::twoDApplySlot);
    connect(w, &TwoDMenu::twoDAddSignal, this, &MainWindow::twoDAddSlot);
    connect(w, &TwoDMenu::twoDMenuExitSignal, this, &MainWindow::objectMenuSlot);
    connect(w, &TwoDMenu::statusMessageSignal, this, &MainWindow::statusMessageSlot);
    connect(w, &TwoDMenu::refusedSignal, this, &MainWindow::barcodeRefusedSlot);

    m_seqMenu = new SeqMenu;
    m_seqMenu->setObjectName(QStringLiteral("seqMenu"));
    connect(m_seqMenu, &SeqMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(m_seqMenu, &SeqMenu::seqPreviewSignal, this, &MainWindow::seqPreviewSlot);
    connect(m_seqMenu, &SeqMenu::setSequenceSignal, this, &MainWindow::setSequenceSlot);
    connect(m_seqMenu, &SeqMenu::seqMenuExitSignal, this, &MainWindow::objectMenuSlot);

    m_mergeMenu = new MergeMenu;
    m_mergeMenu->setObjectName(QStringLiteral("mergeMenu"));
    MergeMenu *m = m_mergeMenu;
    connect(m, &MergeMenu::restoreFocusSignal, this, &MainWindow::restoreFocusSlot);
    connect(m, &MergeMenu::mergePreviewSignal, this, &MainWindow::mergePreviewSlot);
    connect(m, &MergeMenu::setMergeKeySignal, this, qOverload<const QString &>(&MainWindow::setMergeKeySlot));
    connect(m, &MergeMenu::setMergeListSignal, this, &MainWindow::setMergeListSlot);
    connect(m, &MergeMenu::mergeMenuExitSignal, this, &MainWindow::objectMenuSlot);

    m_dimMenu = new DimMenu;
    m_dimMenu->setObjectName(QStringLiteral("dimMenu"));
    DimMenu *d = m_dimMenu;
    // While an entry is typed its field shows the typing; once it is finished the page
    // shows what the item took of it (a position on the grid, say).
    connect(d, &DimMenu::restoreFocusSignal, this, [this] {
        // The lambda reads m_currentItem when the signal arrives, not when it is connected, so the
        // page shows the item that is current then. The page is refreshed before the focus moves
        // away from it.
        updateDimMenu(m_currentItem);
        restoreFocusSlot();
    });
    connect(d, &DimMenu::dimMenuExitSignal, this, &MainWindow::objectMenuSlot);
    connect(d, &DimMenu::dimApplySignal, this, &MainWindow::dimApplySlot);
    connect(d, &DimMenu::moveToFrontSignal, this, &MainWindow::moveToFrontSlot);
    connect(d, &DimMenu::moveToBackSignal, this, &MainWindow::moveToBackSlot);
    connect(d, &DimMenu::fitWidthSignal, this, &MainWindow::fitWidthSlot);
    connect(d, &DimMenu::fitHeightSignal, this, &MainWindow::fitHeightSlot);

    m_templateMenu = new TemplateMenu;
    m_templateMenu->setObjectName(QStringLiteral("templateMenu"));
    connect(m_templateMenu, &TemplateMenu::templateSelectedSignal, this, &MainWindow::templateSelectedSlot);
    connect(m_templateMenu, &TemplateMenu::templateMenuExitSignal, this, &MainWindow::objectMenuSlot);
}

// Places the pages made by connectMenus(). Call it once: the general menu's height is doubled from
// its present value, so a second run would double it again.
void MainWindow::createLayout()
{
    // The status bar adopts the icons and shows them at its right end, in the order they are
    // added; stretch 0 gives them no extra room.
    statusBar()->addPermanentWidget(m_smartTextIcon, 0);
    statusBar()->addPermanentWidget(m_linkIcon, 0);
    statusBar()->addPermanentWidget(m_lockedIcon, 0);

    m_menuStack = new QStackedWidget;
    m_menuStack->setObjectName(QStringLiteral("menuStack"));
    const QList<QWidget *> pages = {m_objectMenu, m_textMenu, m_symbolMenu, m_shapeMenu, m_linearMenu,
                                    m_twoDMenu, m_seqMenu, m_mergeMenu, m_dimMenu, m_templateMenu};
    for (QWidget *page : pages)
        m_menuStack->addWidget(page);
    showMenu(m_objectMenu);

    const bool large = kelvane::isLargeScreen();
    // The left column is as wide as the pages are made below, 400 or 220, so the zoom menu and the
    // stack fill it exactly.
    const int column = large ? 400 : 220;

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Row 3 and column 2 alone have a stretch, so extra room goes to the view and to the lower
    // part of the stack's column, while the rulers keep their thickness.
    grid->setRowStretch(3, 10);
    grid->setColumnStretch(2, 10);
    grid->setColumnMinimumWidth(0, column);
    grid->addWidget(m_generalMenu, 0, 0, 1, -1);
    // The zoom menu spans rows 1 and 2, beside the horizontal ruler in row 1 and the top of the
    // view, which starts in row 2. A span of -1 reaches to the grid's last row or column.
    grid->addWidget(m_zoomMenu, 1, 0, 2, 1);
    grid->addWidget(m_menuStack, 3, 0, -1, 1);
    grid->addWidget(m_unitsButton, 1, 1, 1, 1);
    grid->addWidget(m_horizontalRuler, 1, 2, 1, -1);
    grid->addWidget(m_verticalRuler, 2, 1, -1, 1);
    grid->addWidget(m_view, 2, 2, -1, -1);

    // Every page has one size; the 2D barcode page is 20 pixels taller on small screens.
    if (large) {
        m_zoomMenu->setFixedSize(400, 120);
        // height() is still the menu's own height, since the grid is not yet installed on a widget
        // and has sized nothing. A menu 60 high becomes 120.
        m_generalMenu->setFixedHeight(2 * m_generalMenu->height());
        m_generalMenu->setMinimumWidth(1800);
    } else {
        m_zoomMenu->setFixedSize(220, 60);
    }
    for (QWidget *page : pages)
        page->setFixedSize(large ? QSize(400, 750) : QSize(220, 460));
    // This has to follow the loop, which gives every page the height 460 and would undo the 480.
    if (!large)
        m_twoDMenu->setFixedSize(220, 480);
    m_zoomMenu->setMaximumWidth(column);
    m_menuStack->setMaximumWidth(column);

    auto *central = new QWidget;
    central->setCursor(Qt::ArrowCursor);
    // Installing the layout makes the widgets in the grid children of the central widget, which
    // setCentralWidget() then hands to the window.
    central->setLayout(grid);
    setCentralWidget(central);
}

// Keeps the rulers in step with the view. It needs the view and both rulers, but not the pages.
void MainWindow::connectScrollBars()
{
    QWidget *viewport = m_view->viewport();
    // The viewport, not the view, receives a graphics view's mouse events, so the rulers filter
    // there. A filter sees an event first, and returning true from it would keep the event from
    // the view.
    viewport->installEventFilter(m_verticalRuler);
    viewport->installEventFilter(m_horizontalRuler);
    for (QScrollBar *bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()}) {
        // The offset follows every change of value, also during a drag or when scrolling from
        // code; updateView() waits until the user lets go of the slider.
        connect(bar, &QScrollBar::valueChanged, this, &MainWindow::updateRulerOffset);
        connect(bar, &QScrollBar::sliderReleased, this, &MainWindow::updateView);
    }
}

// Null until createLayout() has made the stack, so callers have to allow for that.
QWidget *MainWindow::shownPage() const
{
    return m_menuStack ? m_menuStack->currentWidget() : nullptr;
}

// Gives the keyboard back to the view after a page's action, and to the item that had it, unless
// the user is typing in a field. The null tests on scene and view let it run before init() has
// created them.
void MainWindow::restoreFocusSlot()
{
    // Noted before any focus moves, because the calls below can change which item the scene holds
    // as focused.
    QGraphicsItem *itemFocus = m_scene ? m_scene->focusItem() : nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        setFocus(Qt::OtherFocusReason);
        if (m_view)
            m_view->setFocus(Qt::OtherFocusReason);
        // Still no focus widget, as when another program's window is active: there is nothing to
        // restore.
        if (!QApplication::focusWidget())
            return;
    } else {
        // Typing goes on in a text field.
        const QMetaObject *kind = focus->metaObject();
        // The comparison is with the exact class: a subclass with its own meta-object does not
        // count as a text field here and loses the focus.
        if (kind == &QLineEdit::staticMetaObject || kind == &QPlainTextEdit::staticMetaObject)
            return;
        // An editable combo box holds the focus itself on behalf of its inner line edit, so the
        // class test above does not catch it.
        if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->isEditable())
            return;
        // A spin box's value goes out as it is typed ("1" on the way to "12").
        if (qobject_cast<QAbstractSpinBox *>(focus))
            return;
    }
    setFocus(Qt::OtherFocusReason);
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    if (itemFocus && m_scene && m_scene->focusItem() != itemFocus) {
        // An item edited in place may be the child of the one that carries the selection. The
        // focus goes back only while that owner is selected; otherwise the typing would go into an
        // item the user has left.
        const QGraphicsItem *owner = itemFocus->parentItem() ? itemFocus->parentItem() : itemFocus;
        if (owner->isSelected())
            itemFocus->setFocus(Qt::OtherFocusReason);
    }
}

// Takes over the item in either case: after false it is deleted, and the caller must not touch it
// again.
bool MainWindow::addItem(QGraphicsItem *item)
{
    // The pictures are tested only when there is room. Both tests come before any change, so a
    // refusal leaves the selection and the history as they were.
    if (!m_scene->hasRoomFor({item}) || !m_scene->hasDrawnPictures({item})) {
        delete item;
        return false;
    }
    // Clearing the old selection and selecting the new item can each send selectionChanged; the
    // flag stays down across both, so that the halfway state with nothing selected can be told
    // from a real change.
    m_selectionTracking = false;
    m_scene->clearSelection();
    m_scene->addCanvasItem(item);
    // Recorded once the item is on the scene, so the undo step describes an insertion that has
    // taken place.
    History::instance()->add(new OpInsert(item));
    item->setSelected(true);
    m_selectionTracking = true;
    return true;
}

void MainWindow::preferencesSlot()
{
    m_preferences->setVisible(true);
    restoreFocusSlot();
}

void MainWindow::minimizeSlot()
{
    // The same command works both ways: given to a minimized window, it brings the window back.
    if (isMinimized())
        showNormal();
    else
        showMinimized();
    restoreFocusSlot();
}

void MainWindow::undoEnableSlot(bool enabled)
{
    m_generalMenu->setUndoEnabled(enabled);
}

void MainWindow::pasteEnableSlot(bool enabled)
{
    m_generalMenu->setPasteEnabled(enabled);
}

void MainWindow::redoSlot()
{
    History::instance()->redo();
}

void MainWindow::updateLanguageSlot()
{
}
