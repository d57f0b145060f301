/*
 * Turns what the user does in the tree into signals for its owner to act on. A selection change
 * runs through selectionChanged(), which asks the model for the label type and sends it. OK and
 * the title bar both go through reapplySelection() first, so a receiver has the choice before
 * closeSignal arrives. There may be no model until setCsvModel() is called, and the OK button is
 * placed by hand because no layout manages it.
 */
#include "treeview.h"

#include "config.h"
#include "csvtreemodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// The OK button's distance from the window's right edge, and its size.
constexpr int OkButtonInset = 125;
constexpr int OkButtonWidth = 90;
constexpr int OkButtonHeight = 40;
} // namespace

TreeView::TreeView(QWidget *parent)
    : QTreeView(parent)
{
    setVisible(false);
    move(200, 50);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint
                            | Qt::WindowCloseButtonHint;
    // On the desktop the window blocks the rest of the program; elsewhere it is not modal and
    // stays on top instead.
    if (Config::instance()->isDesktop()) {
        setWindowFlags(flags);
        setWindowModality(Qt::ApplicationModal);
    } else {
        setWindowFlags(flags | Qt::WindowStaysOnTopHint);
    }
    resize(800, 480);
    QFont large = font();
    large.setPointSize(16);
    setFont(large);

    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(width() - OkButtonInset, 0, OkButtonWidth, OkButtonHeight);
    okButton->setText(QStringLiteral("OK"));
    // The button acts when pressed, not when released.
    connect(okButton, &QPushButton::pressed, this, &TreeView::on_okButton_clicked);
}

TreeView::~TreeView()
{
    delete csvModel;
}

void TreeView::setCsvModel(CsvTreeModel *model)
{
    // The view moves to the new model before the old one is deleted, so it is not left pointing at
    // a deleted model.
    CsvTreeModel *old = csvModel;
    csvModel = model;
    setModel(model);
    delete old;
    resizeColumnToContents(0);
    setColumnWidth(1, 120);
}

void TreeView::fitOkButtonToHeader()
{
    okButton->setGeometry(width() - OkButtonInset, 0, OkButtonWidth, header()->height());
}

void TreeView::on_okButton_clicked()
{
    reapplySelection();
    emit closeSignal();
}

// Sends the current choice again.
void TreeView::reapplySelection()
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return;
    const QItemSelection range(selected.first(), selected.last());
    selectionChanged(range, range);
}

void TreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Only the first index counts, and a change that only deselects sends nothing.
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty() && csvModel && csvModel->isLabelType(indexes.first()))
        emit selectSignal(csvModel->labelTypeForIndex(indexes.first()));
    QTreeView::selectionChanged(selected, deselected);
}

void TreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit cancelSignal();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TreeView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // Closing by the title bar acts as OK; the close itself goes ahead.
        reapplySelection();
        emit closeSignal();
        // A close event is accepted by default, so returning here without the base class still
        // lets the window close.
        return true;
    case QEvent::WindowBlocked:
        emit exitSignal();
        break;
    case QEvent::Resize:
        // Only the position changes, so the height set by fitOkButtonToHeader() stays.
        okButton->move(width() - OkButtonInset, 0);
        break;
    default:
        break;
    }
    return QTreeView::event(event);
}
