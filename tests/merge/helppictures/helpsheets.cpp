/*
 * Paints two help pictures, one on number sequences and one on merging table rows, and returns
 * them in memory with their file names. Each picture is described as a list of rows, holding a
 * drawing function, a heading and a text, which drawSheet lays out under a title and above a
 * closing line. The drawing functions share one painter with drawSheet, so they put back the state
 * they change. All positions are fixed pixels, so longer texts or further rows need the layout
 * numbers checked by hand.
 */
#include "helpsheets.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace helpsheets {
namespace {

const QSize SheetSize(640, 440);
const QColor Ink(0x1e, 0x22, 0x27);
const QColor Faint(0x73, 0x76, 0x7b);
const QColor Blue(0x1b, 0x62, 0xba);
const QColor Rule(0xb0, 0xb4, 0xb8);

// Rows of the sheet: the drawing in the left column, the heading and text beside it.
constexpr int DrawingLeft = 20;
// The columns leave 20 pixels at each side and between them: the drawing spans 20 to 180, the text
// 200 to 620 of the sheet's 640.
constexpr int DrawingWidth = 160;
constexpr int TextLeft = 200;
constexpr int TextWidth = 420;
// One top for each row a sheet can have. A row takes up to 88 pixels from its top, so the last
// ends at 366, clear of the closing line at 400.
const int RowTops[] = {62, 168, 278};

QFont font(int pixels, bool bold = false)
{
    // Sizes are in pixels, not points, so that the layout does not shift with the screen's
    // resolution. Where this family is not installed Qt picks another, and text widths may then
    // differ.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

struct Row
{
    // Called once by drawSheet with the row's box, 160 by 84 pixels. It must draw relative to that
    // box and leave the painter as it found it, since later rows use the same painter.
    std::function<void(QPainter &, const QRect &)> drawing;
    QString heading;
    QString text;
};

// A button of the page as the page shows it: its picture on a light face.
void drawButton(QPainter &p, const QRect &box, const QString &picture)
{
    p.save();
    p.setPen(QPen(Rule, 1));
    // The half pixel inset below puts the one pixel outline on pixel centres, which keeps it sharp
    // under antialiasing.
    p.setBrush(QColor(0xf3, 0xf3, 0xf3));
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // A picture that cannot be loaded gives a null image, which draws nothing: the button then
    // shows an empty face and no error is raised.
    const QImage image(picture);
    // The picture is stretched to the box less 4 pixels a side, whatever its own proportions: a 56
    // pixel button shows it at 48, a 40 pixel one at 32.
    const QRect inner = box.adjusted(4, 4, -4, -4);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(inner, image);
    p.restore();
}

// A field of the page with its text.
void drawField(QPainter &p, const QRect &box, const QString &text)
{
    p.save();
    p.setPen(QPen(Rule, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Ink);
    p.setFont(font(15));
    p.drawText(box.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

void drawCaption(QPainter &p, const QRect &box, const QString &text)
{
    p.save();
    p.setPen(Faint);
    p.setFont(font(12));
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// Takes at most as many rows as RowTops has entries, three, because the index is not checked.
// Fewer rows leave the lower part of the sheet white.
QImage drawSheet(const QString &title, const std::vector<Row> &rows, const QString &closing)
{
    QImage sheet(SheetSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the sheet must be filled before anything is drawn on
    // it.
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(Ink);
    p.setFont(font(26, true));
    p.drawText(QRect(0, 12, SheetSize.width(), 34), Qt::AlignCenter, title);

    for (size_t i = 0; i < rows.size(); ++i) {
        const int top = RowTops[i];
        rows[i].drawing(p, QRect(DrawingLeft, top, DrawingWidth, 84));
        // Pen and font are set anew for each row, as the closing lines of the row before leave the
        // plain 15 pixel font in place.
        p.setPen(Ink);
        p.setFont(font(17, true));
        p.drawText(QRect(TextLeft, top + 4, TextWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   rows[i].heading);
        p.setFont(font(15));
        // The text wraps in a box 60 pixels high, room for about three lines at this size. A
        // longer text does not push the next row down.
        p.drawText(QRect(TextLeft, top + 28, TextWidth, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   rows[i].text);
    }

    p.setPen(Faint);
    p.setFont(font(15));
    p.drawText(QRect(0, 400, SheetSize.width(), 24), Qt::AlignCenter, closing);
    return sheet;
}

// Numbers in the page's blue, spaced evenly across the box, with the step above them.
void drawRun(QPainter &p, const QRect &box, const QStringList &numbers, const QString &step)
{
    p.save();
    p.setFont(font(26, true));
    // The list must not be empty, or this divides by zero. Four numbers in a box 160 wide get 40
    // pixels each; a remainder would stay unused at the right.
    const int slot = box.width() / numbers.size();
    const int baseline = box.top() + 58;
    for (int i = 0; i < numbers.size(); ++i) {
        const QRect cell(box.left() + i * slot, baseline - 30, slot, 34);
        // Set on every turn, because drawing the arc leaves the faint pen behind.
        p.setPen(Blue);
        p.drawText(cell, Qt::AlignCenter, numbers.at(i));
        if (i + 1 < numbers.size()) {
            // An arc from this number to the next, the step written on it.
            QPainterPath arc;
            // With the box at 20 and slots of 40, the first cell's centre is 39, so the arc runs
            // from 43 to 75, stopping 4 pixels short of both centres so that neighbouring arcs do
            // not touch.
            const QPointF from(cell.center().x() + 4, cell.top() + 2);
            const QPointF to(cell.center().x() + slot - 4, cell.top() + 2);
            arc.moveTo(from);
            arc.quadTo(QPointF((from.x() + to.x()) / 2, cell.top() - 16), to);
            p.setPen(QPen(Faint, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            drawCaption(p, QRect(int(from.x()), cell.top() - 30, int(to.x() - from.x()), 14), step);
        }
    }
    p.restore();
}

QImage sequenceSheet()
{
    // The numbers in the drawings and those in the texts are separate literals, so an example has
    // to be changed in both places.
    const std::vector<Row> rows = {
        {[](QPainter &p, const QRect &box) {
             drawRun(p, box, {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("10")},
                     QStringLiteral("+3"));
         },
         QStringLiteral("Start, End, Increment"),
         QStringLiteral("The number runs from Start to End in steps of the Increment: "
                        "start 1, end 10 and increment 3 give 1, 4, 7, 10. "
                        "Current is the number the label shows now.")},
        {[](QPainter &p, const QRect &box) {
             p.save();
             p.setFont(font(26, true));
             const QFontMetrics metrics(p.font());
             const QStringList parts = {QStringLiteral("A-"), QStringLiteral("0007"), QStringLiteral("/X")};
             const QStringList names = {QStringLiteral("prefix"), QStringLiteral("pad 4"), QStringLiteral("suffix")};
             int width = 0;
             for (const QString &part : parts)
                 width += metrics.horizontalAdvance(part);
             // The three parts are measured first so that together they sit centred in the box,
             // then drawn edge to edge and read as one label, A-0007/X.
             int x = box.center().x() - width / 2;
             for (int i = 0; i < parts.size(); ++i) {
                 const int w = metrics.horizontalAdvance(parts.at(i));
                 p.setPen(i == 1 ? Blue : Ink);
                 p.drawText(QRect(x, box.top() + 14, w, 34), Qt::AlignCenter, parts.at(i));
                 p.setPen(QPen(Rule, 1));
                 // Each underline stops 2 pixels inside its part, which leaves a gap of 4 between
                 // neighbours and shows where one part ends.
                 p.drawLine(x + 2, box.top() + 52, x + w - 2, box.top() + 52);
                 // The caption's box is 10 pixels wider on each side than the part, since a name
                 // such as prefix can be wider than the A- above it.
                 drawCaption(p, QRect(x - 10, box.top() + 56, w + 20, 16), names.at(i));
                 x += w;
             }
             p.restore();
         },
         QStringLiteral("Prefix, Suffix, Zero Pad"),
         QStringLiteral("Text before and after the number, and its least number of digits: "
                        "prefix A-, zero pad 4 and suffix /X give A-0007/X.")},
        {[](QPainter &p, const QRect &box) {
             drawButton(p, QRect(box.left() + 8, box.top() + 12, 56, 56), QStringLiteral(":/b/link.png"));
             drawButton(p, QRect(box.left() + 76, box.top() + 20, 40, 40), QStringLiteral(":/b/Left.png"));
             drawButton(p, QRect(box.left() + 118, box.top() + 20, 40, 40), QStringLiteral(":/b/Right.png"));
         },
         QStringLiteral("Apply Sequence"),
         QStringLiteral("Select a text or barcode item and press the link button: the item shows "
                        "the sequence number. The arrows step through the numbers to preview them.")},
    };
    return drawSheet(QStringLiteral("Sequence Details"), rows,
                     QStringLiteral("Print Sequence prints one label for each number from Start to End."));
}

QImage mergeSheet()
{
    const std::vector<Row> rows = {
        {[](QPainter &p, const QRect &box) {
             drawButton(p, QRect(box.left() + 22, box.top() + 6, 56, 56), QStringLiteral(":/b/open-table.png"));
             drawButton(p, QRect(box.left() + 84, box.top() + 6, 56, 56), QStringLiteral(":/b/show-table.png"));
             drawCaption(p, QRect(box.left(), box.top() + 66, box.width(), 16),
                         QStringLiteral("CSV  Excel  Access  ODBC"));
         },
         QStringLiteral("Select Table"),
         QStringLiteral("Choose the kind of data (CSV, Excel, Access or ODBC) and press the open "
                        "button to open a file or data source; the view button shows its table.")},
        {[](QPainter &p, const QRect &box) {
             // A small table whose second column is the chosen data source, and the
             // button that binds the item to it.
             p.save();
             const QStringList cells = {QStringLiteral("Name"), QStringLiteral("City"),
                                        QStringLiteral("Anna"), QStringLiteral("Oslo"),
                                        QStringLiteral("Ben"), QStringLiteral("Lyon")};
             const int cellWidth = 54, cellHeight = 22;
             const QPoint origin(box.left() + 2, box.top() + 8);
             p.setFont(font(14));
             for (int i = 0; i < cells.size(); ++i) {
                 // The cells are listed row by row, two to a row: index 3, Oslo, gives row 1 and
                 // column 1.
                 const int row = i / 2, column = i % 2;
                 const QRect cell(origin.x() + column * cellWidth, origin.y() + row * cellHeight, cellWidth,
                                  cellHeight);
                 p.setPen(QPen(Rule, 1));
                 p.setBrush(row == 0 ? QColor(0xee, 0xf0, 0xf2) : QColor(Qt::white));
                 p.drawRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
                 p.setPen(column == 1 ? Blue : Ink);
                 QFont f = font(14, row == 0 || column == 1);
                 p.setFont(f);
                 p.drawText(cell, Qt::AlignCenter, cells.at(i));
             }
             // The frame round the City column comes after all cells, or their grey borders and
             // white faces would cover parts of it.
             p.setPen(QPen(Blue, 2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRect(origin.x() + cellWidth, origin.y(), cellWidth, 3 * cellHeight));
             p.restore();
             // The table is 108 wide and 66 high, so the button starts 10 pixels to its right,
             // ends at the box's right edge, and sits 13 down, halfway.
             drawButton(p, QRect(origin.x() + 2 * cellWidth + 10, origin.y() + 13, 40, 40),
                        QStringLiteral(":/b/link.png"));
         },
         QStringLiteral("Data Source"),
         QStringLiteral("Each column of the table is a data source. Choose one and press the link "
                        "button: the selected text or barcode item shows that column's value.")},
        {[](QPainter &p, const QRect &box) {
             drawButton(p, QRect(box.left() + 8, box.top() + 20, 40, 40), QStringLiteral(":/b/Left.png"));
             drawField(p, QRect(box.left() + 56, box.top() + 26, 48, 28), QStringLiteral("2"));
             drawButton(p, QRect(box.left() + 112, box.top() + 20, 40, 40), QStringLiteral(":/b/Right.png"));
             drawCaption(p, QRect(box.left(), box.top() + 64, box.width(), 16), QStringLiteral("current row"));
         },
         QStringLiteral("Current, Start and End Row"),
         QStringLiteral("The arrows step through the rows to preview them on the label. "
                        "Start Row and End Row choose the rows that are printed.")},
    };
    return drawSheet(QStringLiteral("Merge Details"), rows,
                     QStringLiteral("Print Merge prints one label for each row from Start Row to End Row."));
}

} // namespace

// Both sheets are painted anew on each call. A QGuiApplication must exist by then, because drawing
// text needs Qt's fonts.
std::vector<Sheet> sheets()
{
    return {{QStringLiteral("sequence.jpg"), sequenceSheet()}, {QStringLiteral("merge.jpg"), mergeSheet()}};
}

} // namespace helpsheets
