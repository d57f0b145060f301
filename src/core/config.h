#pragma once

#include "fraction.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class CsvTableModel;
class QDataStream;

// The measures a label's items are read and drawn in: the printer's resolution along
// canvas x and y, the canvas in printer dots, and the resolution the label's file was
// made with, from which items holding sizes in dots rescale as they read.
struct LabelTerms
{
    QSizeF printerDpi;
    QSize canvasSize;
    QSizeF fileDpi;
};

// The one settings object of the process: the printer model and its resolutions, the
// label the user set up, units, grids, scale and zoom steps, print and barcode options,
// the window's place, the help command lines, and the label stock installed in the
// printer with the four data tables that describe label types, ribbons and colours.
//
// Lengths are inches; the canvas is measured in printer dots of the current resolution,
// the label width running along canvas x or y by the orientation. Change signals fire
// only when a value really changes.
class Config : public QObject
{
    Q_OBJECT

public:
    // Life cycle: the object is made by the first instance() call, on the GUI thread.
    static Config *instance();
    static bool exists();
    static void destroy();

    // ---- Printer model (one bit per model; -1 none) ----
    int printerType() const { return m_printerType; }
    void setPrinterType(int code);
    double printerDpiX() const;
    double printerDpiY() const;
    // Resolutions along canvas x and y.
    QSizeF printerDpi() const;
    // Those a printer of another type would have, in the present orientation.
    QSizeF printerDpiForType(int code) const;
    double maxLabelWidth() const;
    double maxLabelLength() const;

    static double dpiXForCode(int code);
    static double dpiYForCode(int code);
    static double maxLabelWidthForCode(int code);
    static double maxLabelLengthForCode(int code);

    // ---- Label geometry ----
    double userLabelWidth() const { return m_userLabelWidth; }
    double userLabelLength() const { return m_userLabelLength; }
    // Stores from the settings file: a value that is not finite or not above 0 is
    // refused (the current one stays); one above the model's maximum length is clamped.
    // No signal, no modified mark.
    void setUserLabelWidth(double inches);
    void setUserLabelLength(double inches);
    // Inches along canvas x and y.
    QSizeF userLabelSize() const;
    void setUserLabelSize(const QSizeF &inches);
    void setUserCanvasSize(const QSize &dots);
    QSize userCanvasSize() const;
    // The canvas in printer dots: the user's label, or the installed stock's.
    QSize canvasSize() const;
    int labelWidthDots() const;
    int labelLengthDots() const;

    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    // Orientations 0 and 2 run the label width along canvas x; others along y.
    bool isWidthHorizontal() const;

    // True: the label is the user's choice; false: it follows the installed stock.
    bool isUserSelect() const { return m_isUserSelect; }
    void setUserSelect(bool userSelect);
    bool canMatchSupply() const;
    void resetLabelSetup();

    bool dynamicLength() const { return m_dynamicLength; }
    void setDynamicLength(bool dynamic);

    // ---- Units and grid ----
    int units() const { return m_units; }
    void setUnits(int units);
    static int unitDecimals(int unit);
    bool snapToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool snap) { m_snapToGrid = snap; }
    QSizeF usGridSize() const { return m_usGridSize; }
    QSizeF metricGridSize() const { return m_metricGridSize; }
    void setUsGridSize(const QSizeF &inches) { m_usGridSize = inches; }
    void setMetricGridSize(const QSizeF &millimetres) { m_metricGridSize = millimetres; }
    // One grid step in printer dots along canvas x and y (not rounded).
    QSizeF gridStep() const;

    // ---- Steps ----
    Fraction scaleIncrement() const { return m_scaleIncrement; }
    Fraction zoomIncrement() const { return m_zoomIncrement; }
    // A step that is not a finite number above 0 ("0/1", "1/0" from a settings file or
    // a label) is refused: the current step stays and nothing is emitted.
    void setScaleIncrement(const Fraction &step);
    void setZoomIncrement(const Fraction &step);
    static bool isUsableStep(const Fraction &step);

    // ---- Print, barcode, window and mode settings (plain stores) ----
    int backDots() const { return m_backDots; }
    void setBackDots(int dots) { m_backDots = dots; }
    int tileOverlap() const { return m_tileOverlap; }
    void setTileOverlap(int dots) { m_tileOverlap = dots; }
    int offsetH() const { return m_offsetH; }
    void setOffsetH(int offset) { m_offsetH = offset; }
    int offsetV() const { return m_offsetV; }
    void setOffsetV(int offset) { m_offsetV = offset; }
    bool translateEscapes() const { return m_translateEscapes; }
    void setTranslateEscapes(bool translate) { m_translateEscapes = translate; }
    QString codabarStartStop() const { return m_codabarStartStop; }
    void setCodabarStartStop(const QString &startStop) { m_codabarStartStop = startStop; }
    int windowXPos() const { return m_windowXPos; }
    void setWindowXPos(int x) { m_windowXPos = x; }
    int windowYPos() const { return m_windowYPos; }
    void setWindowYPos(int y) { m_windowYPos = y; }
    int windowHeight() const { return m_windowHeight; }
    void setWindowHeight(int height) { m_windowHeight = height; }
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width) { m_windowWidth = width; }
    bool isDesktop() const { return m_isDesktop; }
    void setDesktop(bool desktop) { m_isDesktop = desktop; }

    // ---- Help page command lines (0 video, 1 manual, 2 quick start) ----
    QString helpCommand(int i) const;
    void setHelpCommand(int i, const QString &line);

    // ---- Modified mark ----
    bool isModified() const { return m_modified; }
    void clearModified() { m_modified = false; }
    // Puts the mark back (a label file that did not read leaves it as it was).
    void markModified() { m_modified = true; }

    // ---- Settings section of the label file ----
    // The section as a file holds it.
    struct FileSection
    {
        bool userSelect = false;
        double width = 0.0; // inches (dots in files before 2000019)
        double length = 0.0;
        qint32 widthDots = 0;
        qint32 lengthDots = 0;
        qint32 labelType = 0;
        qint32 ribbonType = 0;
        QString scale;
        QString zoom;
        bool dynamicLength = false;
        qint32 orientation = 0;
        qint32 units = 0;
        bool snapToGrid = false;
        QSizeF usGrid;
        QSizeF metricGrid;
        double dpiX = 0.0;
        double dpiY = 0.0;
    };

    void save(QDataStream &stream);
    // Reads the section and takes it; false, with nothing taken, when the version is not
    // read, or the stream ends or fails inside the section.
    bool load(QDataStream &stream, int version);
    // The same in steps, for a label file, which takes nothing until the file has read
    // whole. readSection reads the section whole and changes nothing (the version warning
    // aside); sectionTerms tells the terms the file's items are read in, those the
    // section will set, still taking nothing. takeSection takes the section without a
    // signal, so that the file's items can take the label's place first, and
    // announceTakenSection then emits the change signals of what it took.
    static bool readSection(QDataStream &stream, int version, FileSection &section);
    LabelTerms sectionTerms(const FileSection &section, int version) const;
    void takeSection(const FileSection &section, int version);
    void announceTakenSection();
    // The terms the label's items are measured in now.
    LabelTerms labelTerms() const;
    // The resolution along canvas x and y that the last label file read was made with;
    // (-1, -1) before any.
    QSizeF fileDpi() const { return m_fileDpi; }
    // For tests of item loading, which compare it with printerDpi().
    void setFileDpi(const QSizeF &dpi) { m_fileDpi = dpi; }

    // ---- Data tables ----
    // A cell's display text; invalid outside the table.
    QVariant labelTypeCell(int row, int column) const;
    QVariant ribbonTypeCell(int row, int column) const;
    QVariant color1Cell(int row, int column) const;
    QVariant color2Cell(int row, int column) const;
    int labelTypeCount() const;
    // The label-type table itself (LabelType.csv of the shell folder; its file name is
    // empty when the file could not be opened), for views that show it whole.
    const CsvTableModel *labelTypeTable() const { return m_labelTypes.get(); }
    int ribbonTypeCount() const;
    QString labelTypeText(int row) const;
    QStringList ribbonTypeTexts() const;
    int labelTypeClass(int row) const;
    int labelTypeOrientation(int row) const;
    int labelTypeWidthDots(int row) const;
    int labelTypeLengthDots(int row) const;

    // ---- Colours ----
    QColor colorForCode(int code) const;
    QColor secondaryColorForCode(int code) const;
    QColor labelTypeColor(int row) const;
    QColor labelColor() const;
    QColor secondaryColor() const;
    QColor ribbonTypeColor(int row) const;
    QColor ribbonColor() const;

    // ---- Label and ribbon choice ----
    int userLabelType() const { return m_userLabelType; }
    void setUserLabelType(int row);
    int ribbonType() const { return m_ribbonType; }
    void setRibbonType(int row);
    int labelType() const;
    int supplyLabelType() const { return m_supplyLabelType; }

    // ---- Installed stock ----
    void updateSupply(const char *id);
    QByteArray supplyId() const { return m_supplyId; }
    int supplyFormat() const { return m_supplyFormat; }
    int supplyWidthDots() const { return m_supplyWidthDots; }
    int supplyLengthDots() const { return m_supplyLengthDots; }
    bool supplyDetected() const { return m_supplyDetected; }
    void setSupplyDetected(bool detected);
    QSize canvasSizeFromSupply() const;
    int rollWidthDots() const;
    int nonContinuousLengthDots() const;
    int secondaryColorWidthDots() const;

    // ---- Background ----
    QPixmap makeBackgroundPixmap(int row) const;
    QPixmap updateBackground() const;

    // ---- Tests ----
    // The file whose first line names the printer model ("/etc/issue"); set before the
    // object is made.
    static void setModelFileName(const QString &fileName);
    QByteArray modelLine() const { return m_modelLine; }

signals:
    void canvasSizeChangedSignal(QSize size);
    void dynamicLengthChangedSignal(bool dynamic);
    void colorsChangedSignal();
    void unitsChangedSignal(int units);
    void rfidChangedSignal();
    void scaleIncrementChangedSignal(Fraction step);
    void zoomIncrementChangedSignal(Fraction step);
    void printerTypeChangedSignal();
    void printerDpiChangedSignal(QSizeF oldDpi, QSizeF newDpi);

private:
    Config();
    ~Config() override;

    // What a settings section sets, as this object holds it.
    struct LabelSetup
    {
        bool userSelect = false;
        double width = 0.0;
        double length = 0.0;
        int labelType = 0;
        int ribbonType = 0;
        Fraction scale;
        Fraction zoom;
        bool dynamicLength = false;
        int orientation = 0;
        int units = 0;
        bool snapToGrid = false;
        QSizeF fileDpi;
    };
    // The setup that taking a section makes of the current one, with the change signals
    // (TakenChange bits) that it owes; nothing is taken.
    struct SectionSetup
    {
        LabelSetup setup;
        unsigned changes = 0;
    };
    SectionSetup sectionSetup(const FileSection &section, int version) const;

    void loadTables();
    void setSupplyDefaults();
    int defaultLengthDots() const;
    double limitedLabelSide(double inches, double current) const;
    void emitCanvasSizeIfChanged(const QSize &old);
    static bool isHorizontalOrientation(int orientation);
    QSizeF printerDpiFor(int orientation) const;
    // The canvas in printer dots of a label of these sides (inches) and orientation: the
    // user's label, or the installed stock's.
    QSize canvasSizeOf(bool userSelect, double width, double length, int orientation) const;

    bool m_modified = false;
    int m_printerType = 1;
    bool m_supplyDetected = false;
    bool m_isUserSelect = true;
    double m_userLabelWidth = 4.0;
    double m_userLabelLength = 4.0;
    int m_userLabelType = 0;
    int m_ribbonType = 0;
    Fraction m_scaleIncrement{9, 10};
    Fraction m_zoomIncrement{9, 10};
    bool m_dynamicLength = true;
    int m_orientation = 1;
    int m_units = 0;
    bool m_snapToGrid = true;
    QSizeF m_usGridSize{0.125, 0.125};
    QSizeF m_metricGridSize{2.0, 2.0};
    int m_backDots = 2;
    int m_tileOverlap = 18;
    bool m_isDesktop = false;
    int m_windowXPos = 50;
    int m_windowYPos = 50;
    int m_windowHeight = 0;
    int m_windowWidth = 0;
    int m_offsetH = 0;
    int m_offsetV = 0;
    bool m_translateEscapes = true;
    QString m_codabarStartStop = QStringLiteral("A&B");
    QStringList m_helpCommands;

    // Installed stock.
    QByteArray m_supplyId;
    int m_supplyFormat = 1;
    int m_supplyWidthDots = 1200;
    int m_supplyLengthDots = 1219;
    int m_supplyLabelType = 1;

    // Data tables.
    std::unique_ptr<CsvTableModel> m_labelTypes;
    std::unique_ptr<CsvTableModel> m_ribbonTypes;
    std::unique_ptr<CsvTableModel> m_color1;
    std::unique_ptr<CsvTableModel> m_color2;

    QByteArray m_modelLine;
    QSizeF m_fileDpi{-1.0, -1.0};

    // The change signals that a settings section taken quietly still owes.
    enum TakenChange : unsigned {
        CanvasChange = 1,
        ColorsChange = 2,
        ScaleChange = 4,
        ZoomChange = 8,
        DynamicLengthChange = 16,
        UnitsChange = 32
    };
    unsigned m_takenChanges = 0;
};
