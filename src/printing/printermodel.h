#pragma once

#include <QString>

// The printer model as the program sees it: the printer type code found from model words
// in a printer's name, and the texts of the status codes the printers report.
//
// One table serves every place that classifies a printer: the main window's printer
// detection (which asks for the brand word first) and the print dialog's printer change.

// The type of the first model word the name holds, ignoring case, tested in the order
// Pelix 1, Drumo 2, Kesta 4, Ulmar 8, Fendo 32, Vonta 64, Rassa 16; -1 for none.
int printerTypeForModel(const QString &name);

// The same for a printer found on the system: -1 unless the name holds the brand word
// "Korvel" (any case).
int printerTypeForName(const QString &name);

// The model word of type 64, the one model whose driver reports its supply.
inline constexpr char SupplyReportingModel[] = "Vonta";

// The status code of a status report: its first comma-separated field as a decimal
// number; text that is no number gives 0.
int printerStatusCode(const QString &status);

// The status bar's text for a status code (translated in the context "MainWindow"), or
// a null string for a code without one.
QString printerStatusText(int code);

// The status codes the status thread itself reports.
inline constexpr int SpoolerStoppedStatus = 254;
inline constexpr int PrinterOfflineStatus = 255;
