#include "fontfamilies.h"

#include <QFont>
#include <QFontComboBox>
#include <QFontInfo>

QString aliasFamily(const QString &family)
{
    const QString drawnWith = QFontInfo(QFont(family)).family();
    const QString fallback = QFontInfo(QFont(QStringLiteral("Kelvane No Such Family"))).family();
    return drawnWith == fallback ? QString() : drawnWith;
}

QString showFontFamily(QFontComboBox *box, const QString &family)
{
    const auto find = [box](const QString &name) {
        return name.isEmpty() ? -1 : box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    };
    int index = find(family);
    if (index < 0)
        index = find(aliasFamily(family));
    // A family this machine lacks: the item keeps its name, and draws (and prints) in
    // the family the font system gives for it, which the box shows.
    if (index < 0 && !family.isEmpty())
        index = find(QFontInfo(QFont(family)).family());
    if (index < 0)
        return box->currentText();
    box->setCurrentIndex(index);
    return family;
}
