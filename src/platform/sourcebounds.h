#pragma once

#include <QString>
#include <QtGlobal>

// The most that the table of one merge data source may hold, whatever its kind (CSV file,
// workbook, Access database, ODBC table). A source past any of them is refused whole,
// before it can take the program's memory: its reader stops there and says which bound
// it passed, and the table open before stays.
namespace kelvane {

struct SourceBounds
{
    // Columns and records (header records included), as a worksheet holds at most.
    int columns = 16384;
    int rows = 1048576;
    // One cell's text, in UTF-8. A CSV file's lines are bounded alike, which bounds the
    // cells on them.
    qint64 cellBytes = qint64(64) << 20;
    // All that the table keeps in memory for its cells.
    qint64 tableBytes = qint64(1) << 30;
};

enum class Bound { None, Columns, Rows, Cell, Line, Memory };

// Why a source was refused, for the message that names it: "it has more than 16,384
// columns", "a cell of it holds more than 64 MB"... (translated, numbers in the
// application's locale; without a capital or a full stop, to follow the source's name).
QString boundText(Bound bound, const SourceBounds &bounds);

} // namespace kelvane
