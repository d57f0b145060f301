// kelvane-mdbread <file>: reads the first table of an Access database and writes it to
// standard output for the program's Access table model (see mdbtable.h). libmdb trusts
// the bytes of the file it reads; a damaged file can make it read out of bounds, so the
// program reads databases in this process of its own, whose crash costs only the open.

#include "mdbtable.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    mdb::writeFirstTable(QFile::decodeName(argv[1]), &out);
    return 0;
}
