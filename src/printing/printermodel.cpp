/*
 * Classifies printers by words in their names and turns status reports into codes and display
 * texts. Both lookups walk a small constant table from the top and stop at the first match. A
 * missing match is an ordinary result, -1 for a type and a null string for a text, which callers
 * must expect.
 */
#include "printermodel.h"

#include <QCoreApplication>

namespace {

// The order decides between matches: a name with both "Kesta" and "Ulmar" gives 4.
const struct
{
    const char *word;
    int type;
} Models[] = {{"Pelix", 1}, {"Drumo", 2}, {"Kesta", 4}, {"Ulmar", 8},
              {"Fendo", 32}, {"Vonta", 64}, {"Rassa", 16}};

// The macro only marks the texts for translation; printerStatusText() translates them at each
// call, so its context must stay the same as here.
const struct
{
    int code;
    const char *text;
} StatusTexts[] = {
    {0, QT_TRANSLATE_NOOP("MainWindow", "Ready")},
    {1, QT_TRANSLATE_NOOP("MainWindow", "Paper Out")},
    {2, QT_TRANSLATE_NOOP("MainWindow", "Paper Jam or Missing Gap")},
    {3, QT_TRANSLATE_NOOP("MainWindow", "Ribbon out")},
    {4, QT_TRANSLATE_NOOP("MainWindow", "Print head is up")},
    {5, QT_TRANSLATE_NOOP("MainWindow", "Rewinder full")},
    {6, QT_TRANSLATE_NOOP("MainWindow", "Memory full")},
    {7, QT_TRANSLATE_NOOP("MainWindow", "Filename can not be found")},
    {8, QT_TRANSLATE_NOOP("MainWindow", "Filename Duplicate")},
    {9, QT_TRANSLATE_NOOP("MainWindow", "Syntax Error")},
    {10, QT_TRANSLATE_NOOP("MainWindow", "Cutter Jam")},
    {11, QT_TRANSLATE_NOOP("MainWindow", "CF Card not found")},
    {20, QT_TRANSLATE_NOOP("MainWindow", "Pause")},
    {21, QT_TRANSLATE_NOOP("MainWindow", "In Setting Mode")},
    {22, QT_TRANSLATE_NOOP("MainWindow", "In Keyboard Mode")},
    {50, QT_TRANSLATE_NOOP("MainWindow", "Printing")},
    {60, QT_TRANSLATE_NOOP("MainWindow", "Data in process")},
};

} // namespace

int printerTypeForModel(const QString &name)
{
    for (const auto &m : Models)
        if (name.contains(QLatin1String(m.word), Qt::CaseInsensitive))
            return m.type;
    return -1;
}

int printerTypeForName(const QString &name)
{
    // The brand word is only a gate; the type still comes from the model word, so a name with the
    // brand alone gives -1.
    if (!name.contains(QLatin1String("Korvel"), Qt::CaseInsensitive))
        return -1;
    return printerTypeForModel(name);
}

int printerStatusCode(const QString &status)
{
    // "50,0,1" gives 50; the trim allows spaces around the number.
    return status.section(QLatin1Char(','), 0, 0).trimmed().toInt();
}

QString printerStatusText(int code)
{
    for (const auto &s : StatusTexts)
        if (s.code == code)
            return QCoreApplication::translate("MainWindow", s.text);
    return QString();
}
