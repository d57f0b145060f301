#pragma once

#include "sorbelexport.h"

#include <QDialog>

class Ui_ODBCOptionsDialog;

// User name, password and port of a connection, and the advanced connect options.
class SORBEL_EXPORT ODBCOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ODBCOptionsDialog(QWidget *parent = nullptr);
    ~ODBCOptionsDialog() override;

public Q_SLOTS:
    QString username();
    QString password();
    int port();
    // "SQL_ATTR_LOGIN_TIMEOUT=l;SQL_ATTR_CONNECTION_TIMEOUT=c;SQL_ATTR_ACCESS_MODE=m;"
    // while the advanced options are checked, else empty.
    QString connectionOptions();
    void onAdvancedClicked(bool toggled);

public:
    // Closing finishes the entry in hand first: the values are read however it closes.
    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_ODBCOptionsDialog *ui;
};
