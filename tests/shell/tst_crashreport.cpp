// The crash report: which name each fatal signal is reported under, and a real crash in
// a child process that the real program reports in a box.
#include "crashreport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

// A real division instruction at every optimisation level: the operands are hidden from
// the optimiser, which would otherwise fold 1 / b into a comparison that never traps.
__attribute__((no_sanitize("undefined"), noinline)) int divide(int a, int b)
{
    // The empty assembly takes both values in registers as read and written, so the compiler must
    // assume they changed and emit the division. Without the sanitizer exemption, an instrumented
    // build would check the divisor before the instruction could trap.
    asm volatile("" : "+r"(a), "+r"(b));
    return a / b;
}

// The child: installs the report and divides by zero.
[[noreturn]] void crashByDivision()
{
    // The handler has to be in place before the fault. The program is named explicitly because the
    // process that crashes here is this test binary, while the box comes from the real program.
    CrashReport::install(QStringLiteral(KELVANE_PROGRAM));
    volatile int zero = 0;
    // The quotient feeds the exit code below, which keeps the division from being dropped as
    // unused. Should it not trap, the child exits normally and the parent's check for a crash exit
    // fails.
    const int result = divide(1, zero);
    std::_Exit(result); // not reached
}

} // namespace

// The first tests check the naming functions in this process; the last one runs this same
// executable again as a child that crashes.
class TestCrashReport : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void title();
    void divisionByZeroIsReported();
};

// One signal covers several faults, so each row pairs it with the kernel's code for the cause. The
// stack flag is a separate input and is set in a single row.
void TestCrashReport::names_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stackOverflow");
    QTest::addColumn<QString>("name");
    QTest::newRow("bad access") << SIGSEGV << int(SEGV_MAPERR) << false << "Access Violation";
    QTest::newRow("stack's end") << SIGSEGV << int(SEGV_ACCERR) << true << "Stack Overflow";
    QTest::newRow("misaligned") << SIGBUS << int(BUS_ADRALN) << false << "Datatype Misalignment";
    QTest::newRow("unreadable page") << SIGBUS << int(BUS_OBJERR) << false << "In Page Error";
    QTest::newRow("int divide") << SIGFPE << int(FPE_INTDIV) << false << "Integer Divide By Zero";
    QTest::newRow("int overflow") << SIGFPE << int(FPE_INTOVF) << false << "Integer Overflow";
    QTest::newRow("float divide") << SIGFPE << int(FPE_FLTDIV) << false << "Floating Point Divide By Zero";
    QTest::newRow("float overflow") << SIGFPE << int(FPE_FLTOVF) << false << "Floating Point Overflow";
    QTest::newRow("float underflow") << SIGFPE << int(FPE_FLTUND) << false << "Floating Point Underflow";
    QTest::newRow("float inexact") << SIGFPE << int(FPE_FLTRES) << false << "Floating Point Inexact Result";
    QTest::newRow("float invalid") << SIGFPE << int(FPE_FLTINV) << false << "Floating Point Invalid Operation";
    QTest::newRow("subscript") << SIGFPE << int(FPE_FLTSUB) << false << "Array Bounds Exceeded";
    // SI_USER marks a signal sent by a process, with no arithmetic fault behind it, so the signal
    // number alone must not yield a name.
    QTest::newRow("raised FPE") << SIGFPE << int(SI_USER) << false << "Unknown";
    QTest::newRow("illegal") << SIGILL << int(ILL_ILLOPC) << false << "Illegal Instruction";
    QTest::newRow("privileged") << SIGILL << int(ILL_PRVOPC) << false << "Priviledged Instruction";
    QTest::newRow("breakpoint") << SIGTRAP << int(TRAP_BRKPT) << false << "Breakpoint";
    QTest::newRow("single step") << SIGTRAP << int(TRAP_TRACE) << false << "Single Step";
    QTest::newRow("other signal") << SIGABRT << 0 << false << "Unknown";
}

void TestCrashReport::names()
{
    QFETCH(int, signalNumber);
    QFETCH(int, code);
    QFETCH(bool, stackOverflow);
    QFETCH(QString, name);
    const int exception = CrashReport::classify(signalNumber, code, stackOverflow);
    QCOMPARE(QString::fromLatin1(CrashReport::exceptionName(exception)), name);
}

void TestCrashReport::title()
{
    // The address is handed over as bare hex digits; the title adds the 0x.
    QCOMPARE(CrashReport::reportTitle(CrashReport::Breakpoint, QStringLiteral("4011a0")),
             QStringLiteral("Exception: Breakpoint at 0x4011a0"));
    QCOMPARE(QString::fromLatin1(CrashReport::exceptionName(99)), QStringLiteral("Unknown"));
}

void TestCrashReport::divisionByZeroIsReported()
{
    const QString log = QDir::homePath() + QStringLiteral("/crash-messages.log");
    QProcess child;
    // The child's environment replaces the inherited one, so it starts as a copy and gains two
    // variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVANE_MESSAGE_LOG"), log);
    env.insert(QStringLiteral("KELVANE_TEST_ROOT"), QDir::homePath());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--divide-by-zero")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // On Unix, QProcess gives the signal number as the exit code of a crashed child, so the
    // process must still die of SIGFPE after reporting.
    QCOMPARE(child.exitCode(), SIGFPE);

    // Multiline matching lets the report stand among other output on standard error; the capture
    // keeps the digits after 0x.
    const QRegularExpression line(QStringLiteral("^Kelvane: Exception: Integer Divide By Zero at 0x([0-9a-f]+)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(child.readAllStandardError()));
    QVERIFY2(match.hasMatch(), "the report line on standard error");

    // The box, shown by a fresh copy of the program, names the same place.
    QFile messages(log);
    QVERIFY(messages.open(QIODevice::ReadOnly | QIODevice::Text));
    // The whole file is compared, so it must hold exactly one message, title and text parted by a
    // tab. A captured 4011a0 requires the title to end in 0x4011a0.
    QCOMPARE(QString::fromUtf8(messages.readAll()),
             QStringLiteral("Exception: Integer Divide By Zero at 0x%1\tInteger Divide By Zero\n")
                 .arg(match.captured(1)));
}

int main(int argc, char **argv)
{
    // The crash branch comes before QApplication and the tests, so the child does nothing but
    // install the report and divide.
    if (argc == 2 && qstrcmp(argv[1], "--divide-by-zero") == 0)
        crashByDivision();
    QApplication app(argc, argv);
    TestCrashReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreport.moc"
