#pragma once

#include "sorbelexport.h"

#include <QSqlTableModel>

// A table model over one table of an ODBC source whose select statement can be set
// from outside; an empty statement leaves the base class's own.
class SORBEL_EXPORT ODBCTableModel : public QSqlTableModel
{
public:
    ODBCTableModel(QObject *parent, QSqlDatabase db);
    ~ODBCTableModel() override;

    // Stores the statement; does not select.
    void setSelectStatement(QString statement);
    QString selectStatement() const override;

private:
    QString m_selectStatement;
};
