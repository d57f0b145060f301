#pragma once

#include <QString>

// The crash report. A fatal signal (a bad memory access, a bad instruction, an
// arithmetic fault, a trap) on any thread is caught by a handler that only does what is
// safe inside a signal handler: it writes one line to standard error and starts a fresh
// copy of the program that shows the report box, then lets the process end by the
// signal. No window is ever opened from inside the handler.
namespace CrashReport {

// The names of the exceptions the report can show, in the order of the Exception enum.
enum Exception {
    AccessViolation, ArrayBoundsExceeded, Breakpoint, DatatypeMisalignment,
    FltDenormalOperand, FltDivideByZero, FltInexactResult, FltInvalidOperation,
    FltOverflow, FltStackCheck, FltUnderflow, IllegalInstruction, InPageError,
    IntDivideByZero, IntOverflow, InvalidDisposition, NoncontinuableException,
    PrivInstruction, SingleStep, StackOverflow, Unknown
};
const char *exceptionName(int exception);

// The exception a signal stands for, from its number and si_code; stackOverflow tells
// a bad access that hit the stack's end.
Exception classify(int signalNumber, int code, bool stackOverflow);

// Installs the handlers. reportProgram is started as
//   reportProgram --crash-report <exception number> <address in hex>
// and shows the box through showReport. Call once, early, from the GUI thread.
void install(const QString &reportProgram);

// The option that starts a report process.
inline constexpr char Option[] = "--crash-report";

// The title "Exception: <name> at 0x<address>" (translated) and the text (the name).
QString reportTitle(int exception, const QString &hexAddress);

// Shows the report box for the arguments after the option; returns the exit code.
int showReport(const QString &exception, const QString &hexAddress);

} // namespace CrashReport
