#pragma once

#include "barcodelib.h"
#include "buttonpictures.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cstring>

namespace kelvane::test {

// The merge-key list as the main window builds it.
inline QStringList mergeList(const QStringList &columns)
{
    return QStringList{QStringLiteral("None")} + columns
         + QStringList{"_SEQUENCE", "_ROW", "_DATE", "_DATES", "_DATEX", "_TIME", "_SPECIAL"};
}

// What a barcode menu hands on, in order: "apply 0x4c", "add", "key Price 65539",
// "exit"; focus returns are counted apart, status texts kept apart, and the record of
// the last apply or add copied.
template <typename Menu, typename State>
struct MenuRecorder
{
    MenuRecorder(Menu *menu, void (Menu::*apply)(const State *, uint), void (Menu::*add)(const State *),
                 void (Menu::*exit)())
    {
        QObject::connect(menu, apply, [this](const State *s, uint mask) {
            events << QStringLiteral("apply 0x%1").arg(mask, 0, 16);
            last = *s;
        });
        QObject::connect(menu, add, [this](const State *s) {
            events << QStringLiteral("add");
            last = *s;
        });
        QObject::connect(menu, &Menu::setMergeKeySignal, [this](const QString &key, int type) {
            events << QStringLiteral("key %1 %2").arg(key).arg(type);
        });
        QObject::connect(menu, exit, [this] { events << QStringLiteral("exit"); });
        QObject::connect(menu, &Menu::restoreFocusSignal, [this] { ++focus; });
        QObject::connect(menu, &Menu::statusMessageSignal, [this](const QString &m) { status << m; });
    }
    void clear()
    {
        events.clear();
        status.clear();
        focus = 0;
    }

    QStringList events;
    QStringList status;
    int focus = 0;
    State last;
};

inline void chooseText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choose(box, index);
}

// "red", "green" or "none": which status light the button shows.
inline QString lightOf(QAbstractButton *button)
{
    QPushButton probe;
    QIcon red, green;
    statusLightIcon(&probe, red, green);
    const QSize size(24, 24);
    const QImage shown = button->icon().pixmap(size).toImage();
    if (shown == red.pixmap(size).toImage())
        return QStringLiteral("red");
    if (shown == green.pixmap(size).toImage())
        return QStringLiteral("green");
    return QStringLiteral("none");
}

// The library's own text for data it refuses: the type set, escapes translated,
// encoding mode 1, the data and the encoding, as a trial runs them.
inline QString layerError(int type, const QByteArray &data)
{
    BCHandle h = nullptr;
    BCAlloc(&h);
    int code = BCSetBCType(h, type);
    if (!code)
        code = BCSetTranslateEsc(h, true);
    if (!code)
        code = BCSetEncodingMode(h, 1);
    if (!code)
        code = BCSetTextA(h, data.constData(), int(data.size()));
    if (!code)
        code = BCCreate(h);
    BCFree(h);
    char buffer[256] = {};
    BCGetErrorTextA(code, buffer, sizeof buffer);
    return code ? QString::fromLatin1(buffer) : QString();
}

// Saves a picture of the menu when KELVANE_PICTURES names a folder.
inline void savePicture(QWidget *menu, const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVANE_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    menu->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace kelvane::test
