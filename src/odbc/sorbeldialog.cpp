/*
 * Drives the choice of an ODBC source and table from the user's clicks. Each check or listing goes
 * through startJob, which copies the dialog's settings into the shared Sorbel object, queues the
 * work on the one-thread job pool and names the slot that takes the result. That slot runs when
 * the watcher reports the end, reads the future and either gives the buttons back or closes the
 * dialog. The Sorbel object is the state both threads use, so the buttons that start jobs stay
 * disabled while one is pending. The getters hand the caller what that object holds after
 * acceptance.
 */
#include "sorbeldialog.h"
#include "ui_sorbeldialog.h"

#include "filedialogs.h"
#include "messages.h"
#include "odbcconnectionbuilderdialog.h"
#include "odbcoptionsdialog.h"
#include "sorbel.h"
#include "sorbelturn.h"

#include <QDir>
#include <QEvent>
#include <QInputDialog>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

SorbelDialog::SorbelDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_SorbelDialog)
    , sorbel(std::make_shared<Sorbel>())
    , abandoned(std::make_shared<std::atomic_bool>(false))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    statusBar = new QStatusBar(this);
    // The size is fixed so that a long status message cannot stretch the dialog.
    statusBar->setFixedSize(sizeHint().width(), statusBar->sizeHint().height());
    ui->statusLayout->addWidget(statusBar);

    builder = new ODBCConnectionBuilderDialog(this);
    options = new ODBCOptionsDialog(this);

    ui->userDSNComboBox->addItems(sorbel->userDataSources());
    ui->systemDSNComboBox->addItems(sorbel->systemDataSources());
    builder->setDrivers(sorbel->drivers());

    connect(ui->fileDSNPushButton, &QPushButton::clicked, this, &SorbelDialog::onFileDSNBrowseClicked);
    connect(ui->buildPushButton, &QPushButton::clicked, this, &SorbelDialog::onConnectionStringBuildClicked);
    connect(ui->testPushButton, &QPushButton::clicked, this, &SorbelDialog::onTestClicked);
    connect(ui->okPushButton, &QPushButton::clicked, this, &SorbelDialog::onOKClicked);
    connect(ui->cancelPushButton, &QPushButton::clicked, this, &SorbelDialog::onCancelClicked);
    connect(ui->optionsPushButton, &QPushButton::clicked, this, &SorbelDialog::onOptionsClicked);
    // All four buttons share one slot, which asks the buttons themselves which source is chosen.
    for (QRadioButton *radio : {ui->userDSNRadioButton, ui->systemDSNRadioButton,
                                ui->fileDSNRadioButton, ui->connectionStringRadioButton})
        connect(radio, &QRadioButton::clicked, this, &SorbelDialog::onRadioButtonClicked);

    // click() emits clicked, so onRadioButtonClicked runs once here and sets the first enabled
    // state. It has to follow the connects above, or all source widgets would stay as the form has
    // them.
    ui->userDSNRadioButton->click();
}

SorbelDialog::~SorbelDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    // The pointer is then cleared because changeEvent tests it.
    delete ui;
    ui = nullptr;
    // From here on a job that ends can no longer call a slot of the half-destroyed dialog.
    watcher.disconnect(this);
    *abandoned = true;
}

QString SorbelDialog::connectionName()
{
    return sorbel->connectionName();
}

QString SorbelDialog::tableName()
{
    return sorbel->tableName();
}

QString SorbelDialog::connectionString()
{
    return sorbel->connectionString();
}

QString SorbelDialog::kelvaneDataString()
{
    return sorbel->createKelvaneString();
}

void SorbelDialog::onFileDSNBrowseClicked()
{
    const QString name = askOpenFileName(tr("File DSN"), QDir::homePath(), tr("File DSN (*.dsn)"));
    // An empty name leaves the path already in the field as it was.
    if (!name.isEmpty())
        ui->fileDSNLineEdit->setText(name);
}

void SorbelDialog::onConnectionStringBuildClicked()
{
    if (execDialog(builder) == QDialog::Accepted)
        ui->connectionStringLineEdit->setText(builder->connectionString());
}

void SorbelDialog::onOptionsClicked()
{
    execDialog(options);
}

void SorbelDialog::onRadioButtonClicked()
{
    const QList<QWidget *> sourceWidgets = {
        ui->userDSNComboBox,  ui->systemDSNComboBox,        ui->fileDSNLineEdit,
        ui->fileDSNPushButton, ui->connectionStringLineEdit, ui->buildPushButton};
    // Everything is disabled first, so each branch below only has to enable the widgets of its own
    // source.
    for (QWidget *widget : sourceWidgets)
        widget->setEnabled(false);

    if (ui->userDSNRadioButton->isChecked()) {
        ui->userDSNComboBox->setEnabled(true);
    } else if (ui->systemDSNRadioButton->isChecked()) {
        ui->systemDSNComboBox->setEnabled(true);
    } else if (ui->fileDSNRadioButton->isChecked()) {
        ui->fileDSNLineEdit->setEnabled(true);
        ui->fileDSNPushButton->setEnabled(true);
    } else if (ui->connectionStringRadioButton->isChecked()) {
        ui->connectionStringLineEdit->setEnabled(true);
        ui->buildPushButton->setEnabled(true);
    }
}

// Fills the description on the GUI thread and only then queues the job, so the worker sees
// finished settings. Each call adds a connection to the finished slot, which that slot must remove
// when it runs; otherwise a listing after a test would call onTestFinished as well.
void SorbelDialog::startJob(bool (Sorbel::*job)(), void (SorbelDialog::*finished)(),
                            const QString &status)
{
    sorbel->clear();
    sorbel->setUserName(options->username());
    sorbel->setPassword(options->password());
    sorbel->setConnectionOptions(options->connectionOptions());
    sorbel->setPort(options->port());
    if (ui->userDSNRadioButton->isChecked())
        sorbel->setConnectionString(ui->userDSNComboBox->currentText());
    else if (ui->systemDSNRadioButton->isChecked())
        sorbel->setConnectionString(ui->systemDSNComboBox->currentText());
    else if (ui->fileDSNRadioButton->isChecked())
        sorbel->setConnectionString(ui->fileDSNLineEdit->text());
    else if (ui->connectionStringRadioButton->isChecked())
        sorbel->setConnectionString(ui->connectionStringLineEdit->text());

    // Connected before setFuture, so that even a job that ends at once is reported.
    connect(&watcher, &QFutureWatcher<bool>::finished, this, finished);
    // The job waits for its turn among the connection jobs of the program (a table load
    // the merge page abandoned may still be running).
    future = QtConcurrent::run(sorbelJobPool(), [target = sorbel, job, giveUp = abandoned] {
        // The lambda holds shared pointers and never the dialog itself, so it may run after the
        // dialog is gone. With the flag raised it returns false without calling the job.
        return !*giveUp && (target.get()->*job)();
    });
    watcher.setFuture(future);
    statusBar->showMessage(status);
}

void SorbelDialog::onTestClicked()
{
    // Undone in onTestFinished. Cancel stays enabled meanwhile, so the user can leave during a
    // slow connect.
    disconnect(ui->testPushButton, &QPushButton::clicked, this, &SorbelDialog::onTestClicked);
    ui->testPushButton->setEnabled(false);
    // One job at a time works on the description: no listing while the test runs.
    ui->okPushButton->setEnabled(false);
    startJob(&Sorbel::test, &SorbelDialog::onTestFinished, tr("Connecting..."));
}

// The driver's report of a failed job; a password it may quote is left out.
QString SorbelDialog::failureText() const
{
    return tr("Connection Failure: %1").arg(Sorbel::withoutPasswords(sorbel->lastError()));
}

void SorbelDialog::onTestFinished()
{
    disconnect(&watcher, &QFutureWatcher<bool>::finished, this, &SorbelDialog::onTestFinished);
    statusBar->showMessage(QString(), 1);
    // The finished signal has been delivered, so result() returns at once and does not block the
    // GUI thread.
    if (future.result())
        showInformation(nullptr, QString(), tr("Connection test successful"));
    else
        showInformation(nullptr, QString(), failureText());
    connect(ui->testPushButton, &QPushButton::clicked, this, &SorbelDialog::onTestClicked);
    ui->testPushButton->setEnabled(true);
    ui->okPushButton->setEnabled(true);
}

void SorbelDialog::onOKClicked()
{
    // Unlike after a test, nothing is restored later: every path through onGetTablesFinished ends
    // in accept() or reject().
    disconnect(ui->okPushButton, &QPushButton::clicked, this, &SorbelDialog::onOKClicked);
    ui->okPushButton->setEnabled(false);
    ui->testPushButton->setEnabled(false);
    ui->cancelPushButton->setEnabled(false);
    startJob(&Sorbel::getTables, &SorbelDialog::onGetTablesFinished,
             tr("Getting list of tables..."));
}

void SorbelDialog::onGetTablesFinished()
{
    disconnect(&watcher, &QFutureWatcher<bool>::finished, this, &SorbelDialog::onGetTablesFinished);
    statusBar->showMessage(QString(), 1);
    if (!future.result()) {
        showInformation(nullptr, QString(), failureText());
        reject();
        return;
    }
    // The job has ended, so the list can be read here without a lock.
    const QStringList tables = sorbel->tables();
    if (tables.isEmpty()) {
        showInformation(nullptr, QString(), tr("No tables found..."));
        reject();
        return;
    }

    QInputDialog choice(this);
    choice.setWindowTitle(tr("ODBC Connection"));
    choice.setLabelText(tr("Choose a table from the database..."));
    choice.setComboBoxItems(tables);
    // Not editable, so an accepted value is one of the listed tables.
    choice.setComboBoxEditable(false);
    choice.setTextValue(tables.first());
    // A cancelled choice picks no table.
    const QString table = execDialog(&choice) == QDialog::Accepted ? choice.textValue() : QString();
    if (table.isEmpty()) {
        reject();
        return;
    }
    // Stored before accept(), since the caller reads tableName() and kelvaneDataString() once the
    // dialog is accepted.
    sorbel->setTablename(table);
    accept();
}

void SorbelDialog::onCancelClicked()
{
    reject();
}

void SorbelDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
}
