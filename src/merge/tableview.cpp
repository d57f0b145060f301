#include "tableview.h"

#include <QEvent>
#include <QStyledItemDelegate>

namespace {

// A cell shows at most its first ShownCharacters characters, which is more than the
// window, at most 800 pixels wide, can show of it: laying out a cell of megabytes only
// to elide it took seconds and hundreds of MB.
class ShortCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > ShownCharacters) {
            option->text.truncate(ShownCharacters);
            option->text += QChar(0x2026); // an ellipsis
        }
    }

private:
    static constexpr qsizetype ShownCharacters = 1000;
};

} // namespace

TableView::TableView(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new ShortCellDelegate(this));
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
