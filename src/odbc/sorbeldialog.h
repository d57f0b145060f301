#pragma once

#include "sorbelexport.h"

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

class ODBCConnectionBuilderDialog;
class ODBCOptionsDialog;
class QStatusBar;
class Sorbel;
class Ui_SorbelDialog;

// The modal dialog in which the user chooses an ODBC source (a user or system DSN, a
// file DSN or a connection string), sets its options, tests it and picks one table.
// Accepted only when a table was picked; the caller then takes kelvaneDataString().
// Test and table listing run one at a time on the library's job thread, each in its turn
// among the connection jobs of the process.
class SORBEL_EXPORT SorbelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SorbelDialog(QWidget *parent = nullptr);
    // Waits for no job: one that has not started gives up, and one still running (in a
    // driver's connect, perhaps) keeps the description it works on until it ends.
    ~SorbelDialog() override;

public Q_SLOTS:
    QString connectionName();
    QString tableName();
    QString connectionString();
    void onFileDSNBrowseClicked();
    void onConnectionStringBuildClicked();
    void onOptionsClicked();
    void onTestClicked();
    void onTestFinished();
    void onOKClicked();
    void onGetTablesFinished();
    void onCancelClicked();
    void onRadioButtonClicked();
    QString kelvaneDataString();

protected:
    void changeEvent(QEvent *event) override;

private:
    QString failureText() const;
    void startJob(bool (Sorbel::*job)(), void (SorbelDialog::*finished)(), const QString &status);

    Ui_SorbelDialog *ui;
    // Shared with the running job, which may outlive the dialog.
    std::shared_ptr<Sorbel> sorbel;
    ODBCConnectionBuilderDialog *builder;
    ODBCOptionsDialog *options;
    QFuture<bool> future;
    QFutureWatcher<bool> watcher;
    QStatusBar *statusBar;
    // Raised when the dialog goes: a job that has not started gives up.
    std::shared_ptr<std::atomic_bool> abandoned;
};
