#pragma once

class QFont;
class QGraphicsView;
class QWidget;
class Scene;

// What the command interpreter needs of the program's main window. The window
// implements it; the interpreter reaches the window through nothing else.
class RemoteHost
{
public:
    virtual ~RemoteHost() = default;

    virtual Scene *remoteScene() const = 0;
    // The label view, target of KEY= (null when there is none).
    virtual QGraphicsView *remoteLabelView() const = 0;
    // The roots of the widget search before the running modal dialog: the central
    // widget, and the label setup dialog (searched only while it is visible).
    virtual QWidget *remoteCentralWidget() const = 0;
    virtual QWidget *remoteSetupDialog() const = 0;

    // The general page's scale axis: 1 horizontal, 2 vertical, 3 both.
    virtual int remoteScaleAxis() const = 0;
    virtual void remoteSetScaleAxis(int axis) = 0;
    // The text page's own widget font.
    virtual QFont remoteTextMenuFont() const = 0;
    // The label type of the label setup dialog.
    virtual int remoteLabelType() const = 0;
    // False, nothing changed, when the label setup's list offers no such type.
    virtual bool remoteSetLabelType(int type) = 0;

    // The printer object's copy count, kept for later prints (nothing is kept while
    // there is no printer object), held to what the print dialog offers.
    virtual void remoteSetCopyCount(int copies) = 0;
    // Whether one of the maker's printers is attached.
    virtual bool remotePrinterPresent() = 0;
    // Prints the current label at once, merged, without asking: printed, no printer to
    // print with (none found among the system's printers), or the print failed (already
    // reported to the user) or was cancelled.
    enum class PrintResult { Printed, NoPrinter, Failed };
    virtual PrintResult remotePrintNow() = 0;
};
