// kelvane-mdbread <file> [<columns> <rows> <cell bytes> <table bytes>]: reads the first
// table of an Access database within the source bounds (the product's unless given) and
// writes it to standard output for the program's Access table model (see mdbtable.h).
// libmdb trusts the bytes of the file it reads; a damaged file can make it read out of
// bounds, so the program reads databases in this process of its own, whose crash costs
// only the open.

#include "mdbtable.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 6)
        return 2;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const QStringList arguments = app.arguments().mid(1);
    mdb::writeFirstTable(arguments.first(), &out, mdb::boundsFromArguments(arguments));
    return 0;
}
