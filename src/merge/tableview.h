#pragma once

#include <QTableView>

// The window that shows the merge page's open table: a top-level window that the
// page shows and hides. Closing it only hides it (hideTableSignal), and so does a modal
// dialog that blocks it.
class TableView : public QTableView
{
    Q_OBJECT

public:
    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

signals:
    void hideTableSignal();

protected:
    bool event(QEvent *event) override;
};
