#pragma once

// Test workbooks: written with libxlsxwriter by the writefixture program, then, where a
// test needs what that library does not write (error cells, the 1904 date system,
// damage), one part of the package rewritten.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QProcess>

namespace xlsxfixture {

// Writes the workbook "cells" or "dates" (see writefixture.cpp) to path.
inline QString write(const char *which, const QString &path)
{
    QProcess writer;
    writer.start(QStringLiteral(KELVANE_WRITEFIXTURE), {QString::fromLatin1(which), path});
    if (!writer.waitForFinished(30000) || writer.exitStatus() != QProcess::NormalExit
        || writer.exitCode() != 0)
        qFatal("cannot write the workbook %s: %s", which, writer.readAllStandardError().constData());
    return path;
}

// The bytes of every entry of a zip package, in order.
inline QList<QPair<QString, QByteArray>> readPackage(const QString &path)
{
    QList<QPair<QString, QByteArray>> parts;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        qFatal("cannot open %s", qPrintable(path));
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(zip.getCurrentFileName()));
        parts.append({zip.getCurrentFileName(), file.readAll()});
    }
    return parts;
}

inline void writePackage(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot create %s", qPrintable(path));
    for (const auto &part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first))
            || file.write(part.second) != part.second.size())
            qFatal("cannot write %s", qPrintable(part.first));
    }
}

// Writes the smallest workbook that holds one sheet of the given rows (its <sheetData>).
inline QString writeOneSheet(const QString &path, const QByteArray &rows)
{
    writePackage(path, {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
         "<sheets><sheet name='One' sheetId='1' r:id='rId1'/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships><Relationship Id='rId1' Type='http://x/worksheet' Target='sheet.xml'/></Relationships>"},
        {QStringLiteral("xl/sheet.xml"), "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
    });
    return path;
}

// Replaces text in one part of the package; the text must be there.
inline void rewritePart(const QString &path, const QString &part, const QByteArray &from,
                        const QByteArray &to)
{
    auto parts = readPackage(path);
    bool found = false;
    for (auto &p : parts) {
        if (p.first == part && p.second.contains(from)) {
            p.second.replace(from, to);
            found = true;
        }
    }
    if (!found)
        qFatal("%s has no \"%s\"", qPrintable(part), from.constData());
    writePackage(path, parts);
}

inline QByteArray partBytes(const QString &path, const QString &part)
{
    for (const auto &p : readPackage(path))
        if (p.first == part)
            return p.second;
    return QByteArray();
}

} // namespace xlsxfixture
