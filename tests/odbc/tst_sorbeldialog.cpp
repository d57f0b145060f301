/*
 * Drives the ODBC dialogs by clicking and filling their child widgets, then checks what they show,
 * return and leave behind. The data sources that the dialogs list are written once in
 * initTestCase, and the later tests rely on their names and order. Hooks answer table choices and
 * file dialogs, and a recorder collects messages, so no test waits for a person. Connection work
 * runs as jobs on the pool from sorbelJobPool, and the last tests steer its timing with a host
 * that stays silent or a job that occupies the thread.
 */
#include "filedialogs.h"
#include "messages.h"
#include "odbcconnectionbuilderdialog.h"
#include "odbcfixture.h"
#include "odbcoptionsdialog.h"
#include "sorbel.h"
#include "sorbeldialog.h"
#include "sorbelturn.h"
#include "testsupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

using kelvane::test::child;
using kelvane::test::MessageRecorder;

namespace {

QPushButton *button(QObject *dialog, const char *name)
{
    return child<QPushButton>(dialog, name);
}

// Answers every dialog run through execDialog: the table choice picks `table` (or is
// cancelled when it is empty); other dialogs are left alone and rejected.
struct TableChoice
{
    QString table;
    // Filled from the latest table choice only, so it stays empty when no such choice was run.
    QStringList offered;
    // Counts each dialog that reaches the hook, even one rejected for its type, so 0 means that
    // nothing was asked.
    int runs = 0;

    // The hook keeps a pointer to this object, so the object must not move and must outlive the
    // dialogs that are run under it. okPicksTable declares it before its dialog for that reason:
    // it is then destroyed after the dialog.
    TableChoice(const QString &answer) : table(answer)
    {
        kelvane::setDialogHook([this](QDialog *dialog) {
            ++runs;
            auto *choice = qobject_cast<QInputDialog *>(dialog);
            if (!choice)
                return int(QDialog::Rejected);
            // Read before the answer is given, so that a cancelled choice records its offer too.
            // The "cancelled" row of okPicksTable checks the offer as well.
            offered = choice->comboBoxItems();
            if (table.isEmpty())
                return int(QDialog::Rejected);
            choice->setTextValue(table);
            return int(QDialog::Accepted);
        });
    }
    // Drops the hook together with its pointer to this object, which is about to become invalid.
    ~TableChoice() { kelvane::setDialogHook({}); }
};

// A host that takes a connection and never answers: a connection job of a dialog pointed
// at it sits in the PostgreSQL driver's connect until the host hangs up (or the login
// timeout is up), and the host has a pending connection once a job has connected.
struct SilentHost
{
    // No code has to accept a connection for the driver to get through: the system completes the
    // TCP handshake as soon as the server listens. The driver then waits for a reply to its login,
    // which is not sent.
    QTcpServer server;
    QString driver = odbctest::driverPath(QStringLiteral("psqlodbcw.so"));

    // False when the driver is missing as well as when listening fails, and the tests skip on
    // either. No port is given, so the system picks a free one.
    bool listen() { return !driver.isEmpty() && server.listen(QHostAddress::LocalHost); }
    // Needs a successful listen() first, because the server's port is 0 until then.
    void pointAt(SorbelDialog *dialog) const
    {
        // The dialog starts on the user source, so the connection string has to be selected before
        // a test will use it.
        child<QRadioButton>(dialog, "connectionStringRadioButton")->click();
        child<QLineEdit>(dialog, "connectionStringLineEdit")
            ->setText(QStringLiteral("DRIVER={%1};SERVER=127.0.0.1;PORT=%2;DATABASE=labels;")
                          .arg(driver)
                          .arg(server.serverPort()));
    }
};

} // namespace

// Qt Test runs initTestCase first and then the slots in the order of their declaration. A slot
// ending in _data is not a test itself: it supplies the rows for the slot of the same name.
class TestSorbelDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void optionsText_data();
    void optionsText();
    void optionsKeepValuesNotCaptions();
    void builderString();

    void startsOnUserSource();
    void radioButtonsEnableTheirWidgets_data();
    void radioButtonsEnableTheirWidgets();
    void browseAndBuildKeepTextWhenCancelled();
    void testReportsAndRunsAgain();
    void okBlockedWhileTestRuns();
    void okPicksTable_data();
    void okPicksTable();
    void destroyLeavesRunningTest();
    void testTakesItsTurn();
    void testGivenUpWhileWaitingNeverConnects();

private:
    // Behind both KelvaneUser and KelvaneSystem, so the two sources offer the same table.
    QString m_database;
    QString m_emptyDatabase;
};

void TestSorbelDialog::initTestCase()
{
    const QString folder = kelvane::test::freshDir(QStringLiteral("odbc"));
    m_database = folder + QStringLiteral("/sample.db");
    m_emptyDatabase = folder + QStringLiteral("/empty.db");
    // okPicksTable expects the listing of this database to be exactly one table, Orders.
    odbctest::createSampleDatabase(m_database, 5);
    {
        // SQLite takes a file of zero bytes as a valid database without tables, which is what the
        // "no tables" row needs. The inner block closes the file before a driver opens it.
        QFile empty(m_emptyDatabase);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    // Three user sources and one system source. startsOnUserSource counts on the three and on
    // KelvaneUser coming first, which also shows that the list is not sorted, since EmptyUser
    // would then lead. MissingUser points into a folder that does not exist, so connecting to it
    // fails.
    odbctest::configure(folder,
                        {{"KelvaneUser", "SQLite3", {"Database=" + m_database}},
                         {"EmptyUser", "SQLite3", {"Database=" + m_emptyDatabase}},
                         {"MissingUser", "SQLite3", {"Database=/nonexistent/x.db", "NoCreat=1"}}},
                        {{"KelvaneSystem", "SQLite3", {"Database=" + m_database}}});
}

// A value of -1 leaves the widget at its default. Access mode 0 is read-write and 1 is read-only,
// by index in the combo box.
void TestSorbelDialog::optionsText_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("accessMode");
    QTest::addColumn<int>("timeouts");
    QTest::addColumn<QString>("expected");
    // Pins the defaults: both timeouts at 1 and read-write access.
    QTest::newRow("fresh") << true << -1 << -1
        << "SQL_ATTR_LOGIN_TIMEOUT=1;SQL_ATTR_CONNECTION_TIMEOUT=1;SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_WRITE;";
    QTest::newRow("read-only, 30 s") << true << 1 << 30
        << "SQL_ATTR_LOGIN_TIMEOUT=30;SQL_ATTR_CONNECTION_TIMEOUT=30;SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;";
    // 500 is above the maximum of both spin boxes, so setValue stores 99 and the text carries 99.
    QTest::newRow("timeouts clamp at 99") << true << 0 << 500
        << "SQL_ATTR_LOGIN_TIMEOUT=99;SQL_ATTR_CONNECTION_TIMEOUT=99;SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_WRITE;";
    // Values are set here too, to show that an unchecked group gives an empty text whatever its
    // fields hold.
    QTest::newRow("unchecked") << false << 1 << 30 << "";
}

void TestSorbelDialog::optionsText()
{
    QFETCH(bool, advanced);
    QFETCH(int, accessMode);
    QFETCH(int, timeouts);
    QFETCH(QString, expected);

    ODBCOptionsDialog options;
    QCOMPARE(options.port(), 0);
    QVERIFY(options.username().isEmpty() && options.password().isEmpty());
    if (accessMode >= 0)
        child<QComboBox>(&options, "accessModeComboBox")->setCurrentIndex(accessMode);
    if (timeouts >= 0) {
        child<QSpinBox>(&options, "loginTimeoutSpinBox")->setValue(timeouts);
        child<QSpinBox>(&options, "connectionTimeoutSpinBox")->setValue(timeouts);
    }
    // Set after the values, so that the "unchecked" row switches off options that have already
    // been changed.
    child<QGroupBox>(&options, "advancedGroupBox")->setChecked(advanced);
    QCOMPARE(options.connectionOptions(), expected);
    // A checkable group box disables its children when it is unchecked, so each field must follow
    // the advanced column.
    for (const char *name : {"accessModeComboBox", "connectionTimeoutSpinBox", "loginTimeoutSpinBox"})
        QCOMPARE(child<QWidget>(&options, name)->isEnabled(), advanced);

    // Checking the group again brings the options back.
    child<QGroupBox>(&options, "advancedGroupBox")->setChecked(true);
    // Only the start is compared, because the number differs by row: 1 in "fresh", but 30 in
    // "unchecked", whose value survived being switched off.
    QVERIFY(options.connectionOptions().startsWith("SQL_ATTR_LOGIN_TIMEOUT="));
    QVERIFY(child<QWidget>(&options, "loginTimeoutSpinBox")->isEnabled());
}

// The access mode reaches the driver as its own value, whatever the box shows (a
// translation), and the port and the login fields are read as they stand.
void TestSorbelDialog::optionsKeepValuesNotCaptions()
{
    ODBCOptionsDialog options;
    auto *mode = child<QComboBox>(&options, "accessModeComboBox");
    // Changes the caption of item 1 and nothing else. Options built from the shown text would now
    // end in "Nur lesen;".
    mode->setItemText(1, QStringLiteral("Nur lesen"));
    mode->setCurrentIndex(1);
    QVERIFY(options.connectionOptions().endsWith("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;"));

    auto *port = child<QSpinBox>(&options, "portSpinBox");
    port->setValue(65535);
    QCOMPARE(options.port(), 65535);
    // One above the highest TCP port. The box must hold at 65535 and not wrap round to 0.
    port->setValue(65536);
    QCOMPARE(options.port(), 65535);
    child<QLineEdit>(&options, "usernameLineEdit")->setText("kel");
    child<QLineEdit>(&options, "passwordLineEdit")->setText("pw");
    QCOMPARE(options.username(), QStringLiteral("kel"));
    QCOMPARE(options.password(), QStringLiteral("pw"));
    // The echo mode affects only the display, so password() above still returns the typed text.
    QCOMPARE(child<QLineEdit>(&options, "passwordLineEdit")->echoMode(), QLineEdit::Password);
}

void TestSorbelDialog::builderString()
{
    ODBCConnectionBuilderDialog builder;
    // Without drivers there is nothing to select, yet each key must still appear, with an empty
    // value.
    builder.setDrivers({});
    QCOMPARE(builder.connectionString(), QStringLiteral("DRIVER={};SERVER=;DATABASE=;"));

    builder.setDrivers({"SQLite3", "PostgreSQL Unicode"});
    // A second call has to replace the first list. Appending would leave three entries where one
    // is expected.
    builder.setDrivers({"SQLite3"});
    QCOMPARE(child<QComboBox>(&builder, "driverComboBox")->count(), 1);

    QStringList asked;
    // Answers the first request with a path and the second with an empty string, which counts as
    // cancelled.
    kelvane::setFileDialogHook([&](const kelvane::FileDialogRequest &request) {
        asked << request.title + "|" + request.start + "|" + request.filter;
        // The "%2" in the path is deliberate: text built by chained arg() calls could take it for
        // a placeholder, so the path must come through unchanged.
        return asked.size() == 1 ? QStringLiteral("/data/%2 orders.db") : QString();
    });
    builder.onDatabaseBrowseClicked();
    builder.onDatabaseBrowseClicked(); // cancelled: the first answer stays
    kelvane::setFileDialogHook({});
    // Start folder and filter are empty in both requests, so the file chosen first does not become
    // the start of the second.
    QCOMPARE(asked, QStringList({"Database File||", "Database File||"}));
    QCOMPARE(builder.connectionString(), QStringLiteral("DRIVER={SQLite3};SERVER=;DATABASE=/data/%2 orders.db;"));
}

void TestSorbelDialog::startsOnUserSource()
{
    SorbelDialog dialog;
    QVERIFY(child<QRadioButton>(&dialog, "userDSNRadioButton")->isChecked());
    QVERIFY(child<QWidget>(&dialog, "userDSNComboBox")->isEnabled());
    // The widgets of the three other sources must be off from the beginning, before any radio
    // button has been clicked.
    for (const char *name : {"systemDSNComboBox", "fileDSNLineEdit", "fileDSNPushButton",
                             "connectionStringLineEdit", "buildPushButton"})
        QVERIFY2(!child<QWidget>(&dialog, name)->isEnabled(), name);
    auto *users = child<QComboBox>(&dialog, "userDSNComboBox");
    QCOMPARE(users->count(), 3);
    QCOMPARE(users->itemText(0), QStringLiteral("KelvaneUser"));
    QCOMPARE(child<QComboBox>(&dialog, "systemDSNComboBox")->itemText(0), QStringLiteral("KelvaneSystem"));
    // The builder exists as a child as soon as the dialog does, with its drivers already filled
    // in. The search is for one name because the machine may have other drivers installed.
    QVERIFY(child<QComboBox>(child<ODBCConnectionBuilderDialog>(&dialog, "ODBCConnectionBuilderDialog"),
                             "driverComboBox")->findText("SQLite3") >= 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ODBC Connection"));
}

void TestSorbelDialog::radioButtonsEnableTheirWidgets_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("system") << "systemDSNRadioButton" << QStringList{"systemDSNComboBox"};
    QTest::newRow("file") << "fileDSNRadioButton" << QStringList{"fileDSNLineEdit", "fileDSNPushButton"};
    QTest::newRow("string") << "connectionStringRadioButton"
                            << QStringList{"connectionStringLineEdit", "buildPushButton"};
    QTest::newRow("user") << "userDSNRadioButton" << QStringList{"userDSNComboBox"};
}

void TestSorbelDialog::radioButtonsEnableTheirWidgets()
{
    QFETCH(QString, radio);
    QFETCH(QStringList, enabled);
    SorbelDialog dialog;
    // Moves away from the user source first, so that the "user" row tests a real switch back and
    // not a click on a button that is already checked.
    child<QRadioButton>(&dialog, "connectionStringRadioButton")->click();
    child<QRadioButton>(&dialog, radio.toLatin1().constData())->click();
    // Goes through all six widgets, so a row fails as well when a widget of another source stays
    // enabled.
    for (const char *name : {"userDSNComboBox", "systemDSNComboBox", "fileDSNLineEdit",
                             "fileDSNPushButton", "connectionStringLineEdit", "buildPushButton"})
        QCOMPARE(child<QWidget>(&dialog, name)->isEnabled(), enabled.contains(QLatin1String(name)));
}

void TestSorbelDialog::browseAndBuildKeepTextWhenCancelled()
{
    SorbelDialog dialog;
    auto *file = child<QLineEdit>(&dialog, "fileDSNLineEdit");
    auto *string = child<QLineEdit>(&dialog, "connectionStringLineEdit");
    file->setText("/kept.dsn");
    string->setText("DSN=kept");

    kelvane::FileDialogRequest request;
    // Keeps the request for the checks below and cancels, so the text must remain "/kept.dsn".
    kelvane::setFileDialogHook([&](const kelvane::FileDialogRequest &r) { request = r; return QString(); });
    dialog.onFileDSNBrowseClicked();
    QCOMPARE(file->text(), QStringLiteral("/kept.dsn"));
    QCOMPARE(request.title, QStringLiteral("File DSN"));
    // The start is the home folder even though the field holds "/kept.dsn".
    QCOMPARE(request.start, QDir::homePath());
    QCOMPARE(request.filter, QStringLiteral("File DSN (*.dsn)"));
    kelvane::setFileDialogHook([](const kelvane::FileDialogRequest &) { return QStringLiteral("/chosen.dsn"); });
    dialog.onFileDSNBrowseClicked();
    kelvane::setFileDialogHook({});
    QCOMPARE(file->text(), QStringLiteral("/chosen.dsn"));

    auto *builder = child<ODBCConnectionBuilderDialog>(&dialog, "ODBCConnectionBuilderDialog");
    // Filled in before the rejected run, so that a dialog which ignored the rejection would
    // visibly overwrite "DSN=kept".
    child<QLineEdit>(builder, "serverLineEdit")->setText("srv");
    kelvane::setDialogHook([](QDialog *) { return int(QDialog::Rejected); });
    dialog.onConnectionStringBuildClicked();
    QCOMPARE(string->text(), QStringLiteral("DSN=kept"));
    kelvane::setDialogHook([](QDialog *) { return int(QDialog::Accepted); });
    dialog.onConnectionStringBuildClicked();
    kelvane::setDialogHook({});
    // The driver in between depends on what is installed, so only the parts around it are
    // compared.
    QVERIFY2(string->text().startsWith("DRIVER={") && string->text().endsWith("};SERVER=srv;DATABASE=;"),
             qPrintable(string->text()));
}

void TestSorbelDialog::testReportsAndRunsAgain()
{
    MessageRecorder messages;
    SorbelDialog dialog;
    auto *test = button(&dialog, "testPushButton");
    auto *users = child<QComboBox>(&dialog, "userDSNComboBox");

    // Success, failure, success: the last round shows that a failed test leaves nothing behind
    // that spoils the next one.
    const QStringList sources = {"KelvaneUser", "MissingUser", "KelvaneUser"};
    for (int i = 0; i < sources.size(); ++i) {
        users->setCurrentText(sources.at(i));
        test->click();
        // Checked straight after the click, before the event loop runs again. A second test cannot
        // be started while this one is under way.
        QVERIFY(!test->isEnabled());
        QCOMPARE(dialog.findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Connecting..."));
        // Runs the event loop until the message arrives. Every round must add exactly one.
        QTRY_COMPARE(messages.count(), i + 1);
        QVERIFY(dialog.findChild<QStatusBar *>()->currentMessage().isEmpty());
        QVERIFY(test->isEnabled());
        QVERIFY(button(&dialog, "okPushButton")->isEnabled());
    }
    QCOMPARE(messages.texts().at(0), QStringLiteral("Connection test successful"));
    // The prefix "Connection Failure: " is 20 characters long, so a longer text means that a
    // reason follows it.
    QVERIFY2(messages.texts().at(1).startsWith("Connection Failure: ") && messages.texts().at(1).size() > 20,
             qPrintable(messages.texts().at(1)));
    QCOMPARE(messages.texts().at(2), QStringLiteral("Connection test successful"));
    QCOMPARE(messages.titles().at(0), QString());
    // Testing must not finish the dialog, so its result is still the initial 0.
    QVERIFY(dialog.result() == 0);
    // The named connection is global to the process, so a job that left it registered would show
    // here.
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

// The table listing and the test never share the description: OK waits for the test.
void TestSorbelDialog::okBlockedWhileTestRuns()
{
    MessageRecorder messages;
    SorbelDialog dialog;
    button(&dialog, "testPushButton")->click();
    QVERIFY(!button(&dialog, "okPushButton")->isEnabled());
    // click() does nothing on a disabled button, so no table listing starts and the only message
    // is the one from the test.
    button(&dialog, "okPushButton")->click();
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.texts(), QStringList{"Connection test successful"});
    QCOMPARE(dialog.result(), 0);
}

void TestSorbelDialog::okPicksTable_data()
{
    // The prefix "system:" in a source is a mark for okPicksTable only and is not part of the
    // name. The message column holds the start of the expected text, and an empty one means that
    // no message may appear.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("table");
    QTest::newRow("picked") << "KelvaneUser" << "Orders" << int(QDialog::Accepted) << "" << "Orders";
    QTest::newRow("system source") << "system:KelvaneSystem" << "Orders" << int(QDialog::Accepted) << "" << "Orders";
    // A cancelled choice takes no table.
    QTest::newRow("cancelled") << "KelvaneUser" << "" << int(QDialog::Rejected) << "" << "";
    // In this row and the next the pick is never used, because the dialog ends before a table is
    // offered.
    QTest::newRow("no tables") << "EmptyUser" << "Orders" << int(QDialog::Rejected) << "No tables found..." << "";
    QTest::newRow("failure") << "MissingUser" << "Orders" << int(QDialog::Rejected) << "Connection Failure: " << "";
}

void TestSorbelDialog::okPicksTable()
{
    QFETCH(QString, source);
    QFETCH(QString, pick);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QString, table);

    MessageRecorder messages;
    TableChoice choice(pick);
    SorbelDialog dialog;
    auto *options = child<ODBCOptionsDialog>(&dialog, "ODBCOptionsDialog");
    child<QLineEdit>(options, "usernameLineEdit")->setText("kel");
    child<QLineEdit>(options, "passwordLineEdit")->setText("typed secret");
    if (source.startsWith("system:")) {
        // Drops the seven characters of "system:", which leaves "KelvaneSystem". The stored
        // connection string is compared with this shortened name later.
        source = source.mid(7);
        child<QRadioButton>(&dialog, "systemDSNRadioButton")->click();
        child<QComboBox>(&dialog, "systemDSNComboBox")->setCurrentText(source);
    } else {
        child<QComboBox>(&dialog, "userDSNComboBox")->setCurrentText(source);
    }
    // Rejected is 0, which is also the result of a dialog that has not ended. Only the signal
    // tells the two apart, so the test waits for this flag and not for the result.
    bool finished = false;
    connect(&dialog, &QDialog::finished, [&] { finished = true; });

    button(&dialog, "okPushButton")->click();
    // Cancel is blocked here as well, unlike during a connection test, where
    // destroyLeavesRunningTest clicks it.
    for (const char *name : {"okPushButton", "testPushButton", "cancelPushButton"})
        QVERIFY2(!button(&dialog, name)->isEnabled(), name);
    QCOMPARE(dialog.findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Getting list of tables..."));
    QTRY_VERIFY(finished);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.tableName(), table);
    // Covers the cancelled row too: the choice was shown once, with its offer, even though no
    // table was taken.
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(choice.runs, 1);
        QCOMPARE(choice.offered, QStringList{"Orders"});
    } else {
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.texts().at(0).startsWith(message), qPrintable(messages.texts().at(0)));
        QCOMPARE(choice.runs, 0);
    }
    if (result == QDialog::Accepted) {
        // Reads the result back from its text form, to show that what was typed into the dialog
        // and its options survives the round trip.
        const Sorbel stored(dialog.kelvaneDataString());
        QCOMPARE(stored.connectionString(), source);
        QCOMPARE(stored.userName(), QStringLiteral("kel"));
        QCOMPARE(stored.password(), QStringLiteral("typed secret"));
        QCOMPARE(stored.tableName(), QStringLiteral("Orders"));
        // "SQL_ATTR_LOGIN_TIMEOUT=" has 23 characters. The value behind it is left to optionsText.
        QCOMPARE(stored.connectionOptions().left(23), QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT="));
        QCOMPARE(dialog.connectionString(), source);
    }
    QVERIFY(dialog.connectionName().isEmpty());
}

// A dialog closed and destroyed while its test sits in the driver's connect goes at once,
// the test still running: the test keeps what it works on, ends on its own once the host
// hangs up, and reports nothing.
void TestSorbelDialog::destroyLeavesRunningTest()
{
    SilentHost host;
    if (!host.listen())
        QSKIP("the PostgreSQL ODBC driver is not installed");
    MessageRecorder messages;
    auto *dialog = new SorbelDialog;
    host.pointAt(dialog);
    button(dialog, "testPushButton")->click();
    // Blocks until the driver has connected, which proves that the job has left the queue and is
    // inside the connect.
    QVERIFY(host.server.waitForNewConnection(30000));
    QVERIFY(button(dialog, "cancelPushButton")->isEnabled());
    button(dialog, "cancelPushButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    delete dialog;
    // Still running right after the delete, so the destructor did not wait for the job.
    QVERIFY(sorbelJobsRunning());
    // Resets the connection, which makes the driver's connect fail and lets the job end without
    // waiting for the login timeout.
    host.server.nextPendingConnection()->abort();
    // The order matters: first the job ends, then the events it may have posted are delivered.
    // Only after both does a count of 0 prove that nothing is reported.
    sorbelJobPool()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(messages.count(), 0);
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

namespace {

// A job that holds the job thread until released, started once it holds it.
QFuture<void> occupyJobThread(QSemaphore &started, QSemaphore &release)
{
    // The lambda refers to the caller's semaphores, so they must outlive the job, and the caller
    // has to release the second one or the pool never drains.
    QFuture<void> job = QtConcurrent::run(sorbelJobPool(), [&] {
        started.release();
        release.acquire();
    });
    // Returns only once the job is running, so whatever is queued afterwards is certain to be
    // behind it.
    started.acquire();
    return job;
}

} // namespace

// A test queues behind the connection job that holds the job thread and runs once that
// job ends.
void TestSorbelDialog::testTakesItsTurn()
{
    MessageRecorder messages;
    QSemaphore started, release;
    const QFuture<void> other = occupyJobThread(started, release);
    SorbelDialog dialog;
    button(&dialog, "testPushButton")->click();
    // Gives a message that came too early the chance to be delivered, so that the count of 0 means
    // something.
    QCoreApplication::processEvents();
    QCOMPARE(messages.count(), 0);
    QCOMPARE(dialog.findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Connecting..."));
    release.release();
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.texts(), QStringList{"Connection test successful"});
    // The test could run only after the occupying job had left the thread, so its message implies
    // that the job is finished.
    QVERIFY(other.isFinished());
}

// A dialog destroyed while its test still waits for the job thread goes at once, and its
// test, given up, never connects: the host it was pointed at never sees it.
void TestSorbelDialog::testGivenUpWhileWaitingNeverConnects()
{
    SilentHost host;
    if (!host.listen())
        QSKIP("the PostgreSQL ODBC driver is not installed");
    MessageRecorder messages;
    QSemaphore started, release;
    const QFuture<void> other = occupyJobThread(started, release);
    auto *dialog = new SorbelDialog;
    host.pointAt(dialog);
    button(dialog, "testPushButton")->click();
    // Deleted without a click on Cancel, so the destructor alone has to give up the queued test.
    delete dialog;
    QVERIFY(sorbelJobsRunning());
    release.release();
    sorbelJobPool()->waitForDone();
    QVERIFY(other.isFinished());
    // A timeout of 0 is enough, because the pool is drained: a connection made by the job would
    // already be pending.
    QVERIFY(!host.server.waitForNewConnection(0));
    QCoreApplication::processEvents();
    QCOMPARE(messages.count(), 0);
    QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
}

QTEST_MAIN(TestSorbelDialog)
#include "tst_sorbeldialog.moc"
