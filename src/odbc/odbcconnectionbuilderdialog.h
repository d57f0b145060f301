#pragma once

#include "sorbelexport.h"

#include <QDialog>
#include <QStringList>

class Ui_ODBCConnectionBuilderDialog;

// Composes an ODBC connection string from a driver, a server and a database file.
class SORBEL_EXPORT ODBCConnectionBuilderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ODBCConnectionBuilderDialog(QWidget *parent = nullptr);
    ~ODBCConnectionBuilderDialog() override;

public Q_SLOTS:
    // "DRIVER={driver};SERVER=server;DATABASE=database;", the values as they stand.
    QString connectionString();
    void setDrivers(QStringList drivers);
    void onDatabaseBrowseClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_ODBCConnectionBuilderDialog *ui;
};
