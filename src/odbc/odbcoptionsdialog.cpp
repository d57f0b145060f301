/*
 * Gathers credentials, port and connect options in form widgets that hold the only copy of the
 * values: the getters read them straight from the form, also after it has closed. The advanced
 * group's check state drives both which fields are enabled and whether connectionOptions() gives
 * any text. Accepting and rejecting both end in done(), which settles a half-typed number before
 * the caller reads it.
 */
#include "odbcoptionsdialog.h"
#include "ui_odbcoptionsdialog.h"

#include "numberfields.h"

#include <QEvent>

namespace {

// The access modes as the driver takes them, in the combo box's order; the box shows
// them through translation, so the value is read from its item data.
const char *const AccessModes[] = {"SQL_MODE_READ_WRITE", "SQL_MODE_READ_ONLY"};

} // namespace

ODBCOptionsDialog::ODBCOptionsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_ODBCOptionsDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The array is indexed by the box's count, so the form may hold at most as many entries as
    // AccessModes.
    for (int i = 0; i < ui->accessModeComboBox->count(); ++i)
        ui->accessModeComboBox->setItemData(i, QString::fromLatin1(AccessModes[i]));
    connect(ui->advancedGroupBox, &QGroupBox::toggled, this, &ODBCOptionsDialog::onAdvancedClicked);
    connect(ui->okPushButton, &QPushButton::clicked, this, &QDialog::accept);
}

ODBCOptionsDialog::~ODBCOptionsDialog()
{
    delete ui;
}

QString ODBCOptionsDialog::username()
{
    return ui->usernameLineEdit->text();
}

QString ODBCOptionsDialog::password()
{
    return ui->passwordLineEdit->text();
}

int ODBCOptionsDialog::port()
{
    return ui->portSpinBox->value();
}

QString ODBCOptionsDialog::connectionOptions()
{
    if (!ui->advancedGroupBox->isChecked())
        return QString();
    // With 5, 0 and the second mode this gives
    // "SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=0;SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;".
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2;SQL_ATTR_ACCESS_MODE=%3;")
        .arg(QString::number(ui->loginTimeoutSpinBox->value()), QString::number(ui->connectionTimeoutSpinBox->value()),
             ui->accessModeComboBox->currentData().toString());
}

void ODBCOptionsDialog::onAdvancedClicked(bool toggled)
{
    ui->accessModeComboBox->setEnabled(toggled);
    ui->connectionTimeoutSpinBox->setEnabled(toggled);
    ui->loginTimeoutSpinBox->setEnabled(toggled);
}

void ODBCOptionsDialog::done(int result)
{
    // Must come before the base call, which hides the dialog and emits the signals on which a
    // caller may read the values.
    finishNumberEntry();
    QDialog::done(result);
}

void ODBCOptionsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
