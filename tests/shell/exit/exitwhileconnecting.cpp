// The main window built as the program builds it, on a desktop PC, with an ODBC source
// whose host takes the connection and never answers (the test's listening socket, at the
// port given). Given "load", the merge page opens the source and the user cancels
// "Connecting..." once the connection is made; given "test", the ODBC source dialog's
// test runs and the user closes the dialog once the connection is made. The test says
// when it is made, with a line on standard input. Either way the job stays in the
// driver's connect, for as long as its login timeout (99 seconds), and the user then
// closes the window through the exit prompt. The program prints "closed <ms>", the time
// from the exit prompt to the window's end, and ends as the program ends (endProgram):
// at once. Given the ending "after the job", it first waits for the job, which ends
// when the test's host hangs up, so that whatever the job does once the window's objects
// are freed happens while the process still runs.
// Arguments: the mode, the PostgreSQL ODBC driver's path, the port and the ending.
#include "mainwindow.h"
#include "mergemenu.h"
#include "messages.h"
#include "sorbel.h"
#include "sorbelturn.h"
#include "startup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace {

// Waits for the test's word that the job's connection has been taken.
bool connectionTaken()
{
    char line[64];
    return std::fgets(line, sizeof line, stdin) != nullptr;
}

// The longest login timeout the ODBC options dialog offers.
constexpr int LoginTimeoutSeconds = 99;

template <typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

int main(int argc, char **argv)
{
    int code = 1;
    {
        QApplication application(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() != 5)
            return 2;
        const bool load = arguments.at(1) == QLatin1String("load");
        const bool afterTheJob = arguments.at(4) == QLatin1String("after the job");
        const QString connection = QStringLiteral("DRIVER={%1};SERVER=127.0.0.1;PORT=%2;DATABASE=labels;")
                                       .arg(arguments.at(2), arguments.at(3));

        // Message boxes are answered at once; the dialogs as the user above answers them.
        kelvane::setMessageHook([](const kelvane::MessageRecord &record) {
            return int(record.kind == kelvane::MessageKind::Question ? QMessageBox::Yes : QMessageBox::Ok);
        });
        bool connected = false;
        kelvane::setDialogHook([&](QDialog *dialog) {
            if (dialog->findChild<QRadioButton *>(QStringLiteral("connectionStringRadioButton"))) {
                child<QRadioButton>(dialog, "connectionStringRadioButton")->click();
                child<QLineEdit>(dialog, "connectionStringLineEdit")->setText(connection);
                child<QGroupBox>(dialog, "advancedGroupBox")->setChecked(true);
                child<QSpinBox>(dialog, "loginTimeoutSpinBox")->setValue(LoginTimeoutSeconds);
                child<QPushButton>(dialog, "testPushButton")->click();
                connected = connectionTaken();
                return int(QDialog::Rejected);
            }
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (box && box->button(QMessageBox::Yes)) {
                box->button(QMessageBox::Yes)->click(); // "Would you like to exit now?"
                return int(QDialog::Accepted);
            }
            // "Connecting to the ODBC database...": Cancel once the connection is made.
            connected = connectionTaken();
            return int(QDialog::Rejected);
        });

        QElapsedTimer closing;
        {
            MainWindow window;
            setMainWindowInstance(&window);
            window.init();
            QTimer::singleShot(0, &window, [&] {
                auto *merge = window.findChild<MergeMenu *>();
                if (load) {
                    Sorbel description;
                    description.setConnectionString(connection);
                    description.setConnectionOptions(
                        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(LoginTimeoutSeconds));
                    description.setTablename(QStringLiteral("Orders"));
                    merge->openDataSource(description.createKelvaneString(), MergeMenu::Odbc);
                } else {
                    child<QComboBox>(merge, "selectTable")->setCurrentIndex(MergeMenu::Odbc);
                    child<QPushButton>(merge, "openTable")->click();
                }
                if (!connected) {
                    QCoreApplication::exit(4);
                    return;
                }
                closing.start();
                window.closePrompt(true);
            });
            code = QApplication::exec();
            setMainWindowInstance(nullptr);
        }
        std::printf("closed %lld\n", static_cast<long long>(closing.elapsed()));
        std::fflush(stdout);
        if (afterTheJob)
            sorbelJobPool()->waitForDone();
    }
    return endProgram(code);
}
