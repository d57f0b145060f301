/*
 * Lets a caller replace the SQL that select() runs, by overriding the virtual selectStatement()
 * that the base class asks for it.
 */
#include "odbctablemodel.h"

ODBCTableModel::ODBCTableModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}

ODBCTableModel::~ODBCTableModel()
{
    QSqlTableModel::clear();
}

void ODBCTableModel::setSelectStatement(QString statement)
{
    m_selectStatement = statement;
}

QString ODBCTableModel::selectStatement() const
{
    return m_selectStatement.isEmpty() ? QSqlTableModel::selectStatement() : m_selectStatement;
}
