/*
 * Lets the user pick a driver, type a server and choose a database file, and joins the three into
 * an ODBC connection string. The caller fills the driver list with setDrivers() and reads
 * connectionString(), which is built from the current field contents on each call.
 */
#include "odbcconnectionbuilderdialog.h"
#include "ui_odbcconnectionbuilderdialog.h"

#include "filedialogs.h"

#include <QEvent>

ODBCConnectionBuilderDialog::ODBCConnectionBuilderDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_ODBCConnectionBuilderDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->databasePushButton, &QPushButton::clicked, this,
            &ODBCConnectionBuilderDialog::onDatabaseBrowseClicked);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ODBCConnectionBuilderDialog::~ODBCConnectionBuilderDialog()
{
    // The form object is no QObject child of the dialog, so Qt does not delete it as it does the
    // widgets.
    delete ui;
}

QString ODBCConnectionBuilderDialog::connectionString()
{
    // One pass, so a "%2" inside a value stays as typed.
    return QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;")
        .arg(ui->driverComboBox->currentText(), ui->serverLineEdit->text(),
             ui->databaseLineEdit->text());
}

void ODBCConnectionBuilderDialog::setDrivers(QStringList drivers)
{
    // Cleared first, so that a second call replaces the list instead of adding to it.
    ui->driverComboBox->clear();
    ui->driverComboBox->addItems(drivers);
}

void ODBCConnectionBuilderDialog::onDatabaseBrowseClicked()
{
    const QString name = askOpenFileName(tr("Database File"), QString(), QString());
    // An empty name keeps the path already entered.
    if (!name.isEmpty())
        ui->databaseLineEdit->setText(name);
}

void ODBCConnectionBuilderDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
