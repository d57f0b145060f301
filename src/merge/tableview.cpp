#include "tableview.h"

#include <QEvent>

TableView::TableView(QWidget *parent) : QTableView(parent)
{
    hide();
    move(200, 50);
    setAlternatingRowColors(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint
                   | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TableView::~TableView() = default;

bool TableView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        emit hideTableSignal();
        event->accept();
        return true;
    case QEvent::WindowBlocked:
        emit hideTableSignal();
        break;
    default:
        break;
    }
    return QTableView::event(event);
}
