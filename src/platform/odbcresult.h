#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <functional>

namespace kelvane::odbc {

// The rows of one statement read straight from the ODBC driver, on a connection that the
// caller holds open (the handle that Qt's ODBC driver gives for it), forward only: each
// row once, each cell once and in column order.
//
// A cell comes as the text of the value that Qt's ODBC driver would give for it, typed
// as Qt types its column. Unlike Qt's reads, a cell that the driver cannot give whole is
// an error that says why, never an empty value. A long text or binary value comes in
// pieces, so that reading it can be stopped between any two, and one known to be longer
// than asked for is refused before the rest of it is read.
class ResultReader
{
public:
    struct Column
    {
        QString name;
        QMetaType type;
    };

    enum class Cell {
        Value,   // given whole to the sink
        Null,    // SQL NULL: nothing given
        TooLong, // longer than maxBytes
        Refused, // the sink took no more
        Stopped, // *stop was raised
        Failed,  // the driver could not give it: error() says why
    };

    // Takes a piece of a cell's text in UTF-8; false to take no more.
    using Sink = std::function<bool(QByteArrayView piece)>;

    // connection: the SQLHDBC of an open connection, which must outlive the reader.
    explicit ResultReader(void *connection);
    ~ResultReader();
    ResultReader(const ResultReader &) = delete;
    ResultReader &operator=(const ResultReader &) = delete;

    // Runs the statement (closing the one run before); false with error() saying why.
    bool execute(const QString &statement);
    // The number of columns of the result, and the columns themselves (described on the
    // first call, so that a result of more columns than the caller takes costs nothing).
    int columnCount() const { return m_columnCount; }
    const QList<Column> &columns();

    // Steps to the next row: false at the end, and on an error, which error() then names.
    bool next();

    // Reads one cell of the current row, columns in order, giving its text to sink in
    // pieces. A text or binary value is read in pieces too; `stop` is looked at before
    // each, and a value is TooLong as soon as its length, or what of it has come, passes
    // maxBytes.
    Cell read(int column, const Sink &sink, qint64 maxBytes, const std::atomic_bool *stop);

    // The driver's report of the last failure; empty after a success.
    QString error() const { return m_error; }

private:
    void closeStatement();
    // Takes the driver's report for the handle into error(); false, for the caller.
    bool fail(short handleType, void *handle);
    Cell readPieces(int column, bool text, const Sink &sink, qint64 maxBytes, const std::atomic_bool *stop);
    Cell readPiecesInto(int column, bool text, const Sink &sink, qint64 maxBytes, const std::atomic_bool *stop);

    void *m_connection;
    void *m_statement = nullptr;
    int m_columnCount = 0;
    bool m_described = false;
    QList<Column> m_columns;
    QByteArray m_buffer; // a piece of a value as the driver gives it
    QByteArray m_utf8;   // the same in UTF-8
    QString m_error;
};

} // namespace kelvane::odbc
