#pragma once

#include "mdbtable.h"

#include <atomic>

#include <QAbstractTableModel>

// The table over an Access database file (.mdb, .accdb): the first user table of the
// file, read whole when it opens. Cells keep the types the database gives them (numbers,
// yes/no, text, and dates as QDate, QTime or QDateTime), so merge values of dates follow
// the locale's short date form.
//
// The file is read by the Access reader process (mdbtable.h), so a damaged file that
// trips libmdb fails its open instead of crashing the program, and one that sends it
// round a loop is stopped at the reader's bounds on memory and time. Opening shows no
// message and may run on a worker thread (the model has no parent); the caller reports
// a failure, with errorMessage() saying why.
class AccessTableModel : public QAbstractTableModel
{
public:
    AccessTableModel();
    ~AccessTableModel() override;

    // What went wrong with the last open.
    using Failure = mdb::FirstTableFailure;

    // Opens the file and reads its first table. Database: the file cannot be read as a
    // database; Select: its table cannot be read; Memory, Time: the reader passed that
    // bound, on a damaged or too large file; Bound: the table passed a source bound
    // (errorMessage() says which, as a message names it). Setting cancel (optional)
    // stops it.
    bool open(const QString &fileName, const std::atomic_bool *cancel = nullptr,
              const mdb::ReaderBounds &bounds = {}, const kelvane::SourceBounds &sourceBounds = {});

    Failure failure() const { return m_failure; }
    QString errorMessage() const { return m_error; }
    // Memory, Time: the reader's bound that the last open passed, in bytes or
    // milliseconds (its bounds shrink with the file's size).
    qint64 failureLimit() const { return m_limit; }

    // The table shown, and the statement that selects it, for messages.
    QString tableName() const { return m_table.name; }
    QString selectStatement() const;
    QString fileName() const { return m_fileName; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    mdb::MdbTable m_table;
    QString m_fileName;
    QString m_error;
    Failure m_failure = Failure::None;
    qint64 m_limit = 0;
};
