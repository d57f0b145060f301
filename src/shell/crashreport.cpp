/*
 * Turns a fatal signal into one line on standard error and a report box shown by a second process.
 * install prepares the program path, a separate stack and the signal actions, so it has to run
 * before a fault. When one comes, handler reads the registers, lets classify choose the exception,
 * writes the line, starts the report program with the exception number and address as text, and
 * waits for it. showReport turns those two texts back into a title and a message. The Exception
 * values tie the steps together: they index the names and travel between the processes.
 */
#include "crashreport.h"

#include "messages.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace CrashReport {

namespace {

// Indexed by Exception, so the order must follow the enum. The assertion below checks the number
// of names, not their order: two swapped entries would compile and give wrong reports.
constexpr const char *names[] = {
    "Access Violation", "Array Bounds Exceeded", "Breakpoint", "Datatype Misalignment",
    "Floating Point Denormal Operand", "Floating Point Divide By Zero",
    "Floating Point Inexact Result", "Floating Point Invalid Operation",
    "Floating Point Overflow", "Floating Point Stack Check", "Floating Point Underflow",
    "Illegal Instruction", "In Page Error", "Integer Divide By Zero", "Integer Overflow",
    "Invalid Disposition", "Noncontinuable Exception", "Priviledged Instruction",
    "Single Step", "Stack Overflow", "Unknown"};
static_assert(sizeof(names) / sizeof(names[0]) == Unknown + 1, "one name per exception");

// A signal added here also needs a case in classify, or it is reported as Unknown.
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// Everything the handler needs, prepared before any signal can arrive.
char reportProgram[4096];
// Set by the first fault to enter the handler and never cleared, so one process starts one report
// at most.
std::atomic_flag reporting = ATOMIC_FLAG_INIT;
constexpr size_t altStackSize = 64 * 1024;
char altStack[altStackSize];

// Small writers that are safe in a signal handler.
size_t appendText(char *buffer, size_t at, size_t size, const char *text)
{
    // The + 1 keeps room for the closing zero, so long text is cut: with size 4 and at 0, "abcd"
    // leaves "abc" and returns 3. The returned position is that of the zero, which the next call
    // overwrites to continue the line.
    while (*text && at + 1 < size)
        buffer[at++] = *text++;
    buffer[at] = 0;
    return at;
}

void formatHex(char *out, uintptr_t value)
{
    char digits[2 * sizeof(uintptr_t) + 1];
    int n = 0;
    // Digits come out lowest first and are reversed below: 0x1f yields f, 1 and then "1f". Testing
    // after the first round makes zero come out as "0", not as an empty text.
    do {
        digits[n++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    out[n] = 0;
}

void formatDecimal(char *out, int value)
{
    char digits[12];
    int n = 0;
    // The handler passes Exception values, 0 to 20. A negative value would be written as its large
    // unsigned counterpart.
    unsigned v = unsigned(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    out[n] = 0;
}

// The instruction that failed and the stack pointer at that moment.
void faultRegisters(void *context, uintptr_t *pc, uintptr_t *sp)
{
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    *pc = uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
    *sp = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__i386__)
    *pc = uintptr_t(uc->uc_mcontext.gregs[REG_EIP]);
    *sp = uintptr_t(uc->uc_mcontext.gregs[REG_ESP]);
#elif defined(__aarch64__)
    *pc = uintptr_t(uc->uc_mcontext.pc);
    *sp = uintptr_t(uc->uc_mcontext.sp);
#else
    (void)uc;
    *pc = 0;
    *sp = 0;
#endif
}

void handler(int signalNumber, siginfo_t *info, void *context)
{
    if (!reporting.test_and_set()) {
        uintptr_t pc = 0, sp = 0;
        faultRegisters(context, &pc, &sp);
        // Where faultRegisters has no branch for the processor, pc is still 0 and the address in
        // the signal information is reported instead.
        if (pc == 0)
            pc = uintptr_t(info->si_addr);
        // A bad access just below the stack pointer is the stack running out.
        const auto address = uintptr_t(info->si_addr);
        // An access 8 bytes below the stack pointer counts as a stack overflow; one 64 KiB or more
        // below it does not. Without the test for sp, a null access would count as one on
        // processors whose registers are not read.
        const bool stackOverflow = signalNumber == SIGSEGV && sp != 0 && address < sp + 256
                                   && sp - address < 64 * 1024;
        const Exception exception = classify(signalNumber, info->si_code, stackOverflow);

        char hex[2 * sizeof(uintptr_t) + 1];
        formatHex(hex, pc);
        char number[12];
        formatDecimal(number, exception);

        char line[256];
        size_t n = appendText(line, 0, sizeof line, "Kelvane: Exception: ");
        n = appendText(line, n, sizeof line, names[exception]);
        n = appendText(line, n, sizeof line, " at 0x");
        n = appendText(line, n, sizeof line, hex);
        n = appendText(line, n, sizeof line, "\n");
        ssize_t written = ::write(STDERR_FILENO, line, n);
        (void)written;

        // An empty path means that install had none to store or that it was too long; the line on
        // standard error is then the whole report.
        if (reportProgram[0]) {
            const pid_t child = ::fork();
            if (child == 0) {
                char option[sizeof Option];
                // execv takes pointers to writable characters, while Option is constant, so the
                // child passes a copy. sizeof includes the closing zero.
                std::memcpy(option, Option, sizeof Option);
                char *const argv[] = {reportProgram, option, number, hex, nullptr};
                ::execv(reportProgram, argv);
                ::_exit(127);
            }
            // The crashed process stays until the report process ends. A wait interrupted by
            // another signal is repeated; a failed fork is passed over.
            if (child > 0) {
                int status = 0;
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
            }
        }
    }
    // End by the signal itself, so that the parent and the system see the real cause.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

// The number may come from a command line, so one outside 0 to 20 is given the last name instead
// of reading past the table.
const char *exceptionName(int exception)
{
    return exception >= 0 && exception <= Unknown ? names[exception] : names[Unknown];
}

Exception classify(int signalNumber, int code, bool stackOverflow)
{
    switch (signalNumber) {
    case SIGSEGV:
        return stackOverflow ? StackOverflow : AccessViolation;
    case SIGBUS:
        // A misaligned access, or a page of a mapped file that could not be read.
        return code == BUS_ADRALN ? DatatypeMisalignment : InPageError;
    // Despite its name this signal also reports integer faults, so the code decides between the
    // two groups.
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return IntDivideByZero;
        case FPE_INTOVF: return IntOverflow;
        case FPE_FLTDIV: return FltDivideByZero;
        case FPE_FLTOVF: return FltOverflow;
        case FPE_FLTUND: return FltUnderflow;
        case FPE_FLTRES: return FltInexactResult;
        case FPE_FLTINV: return FltInvalidOperation;
        // This code stands for a subscript out of range, hence the array exception among the
        // arithmetic ones.
        case FPE_FLTSUB: return ArrayBoundsExceeded;
        default: return Unknown;
        }
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? PrivInstruction : IllegalInstruction;
    case SIGTRAP:
        return code == TRAP_TRACE ? SingleStep : Breakpoint;
    default:
        return Unknown;
    }
}

void install(const QString &program)
{
    // Encoded now because the handler must not allocate memory or call into Qt.
    const QByteArray path = QFile::encodeName(program);
    // The largest path that fits has 4095 bytes, and the + 1 copies its closing zero. A longer one
    // leaves the buffer empty rather than cut, since a cut path would name another program.
    if (size_t(path.size()) < sizeof reportProgram)
        std::memcpy(reportProgram, path.constData(), size_t(path.size()) + 1);

    // A stack of its own, so that a stack overflow can still be reported.
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = altStackSize;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = handler;
    // SA_SIGINFO supplies the fault address and registers; without SA_ONSTACK the separate stack
    // would go unused. The signal stays blocked while its handler runs, so the one raised at the
    // end takes effect on return.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int s : fatalSignals)
        ::sigaction(s, &action, nullptr);
}

QString reportTitle(int exception, const QString &hexAddress)
{
    // Both values go into one arg call, so a percent sign in the address text is not taken for a
    // place marker.
    return QCoreApplication::translate("QObject", "Exception: %1 at 0x%2")
        .arg(QString::fromLatin1(exceptionName(exception)), hexAddress);
}

int showReport(const QString &exception, const QString &hexAddress)
{
    bool ok = false;
    int number = exception.toInt(&ok);
    // Text that is no number becomes Unknown here; a number out of range is left to exceptionName.
    if (!ok)
        number = Unknown;
    showCritical(nullptr, reportTitle(number, hexAddress), QString::fromLatin1(exceptionName(number)));
    return 0;
}

} // namespace CrashReport
