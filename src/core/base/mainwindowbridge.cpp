/*
 * Forwards requests to the registered main window through one shared pointer, which the forwarding
 * functions test before use.
 */
#include "mainwindowbridge.h"

#include <QObject>

namespace {
MainWindowBridge *instance = nullptr;
}

MainWindowBridge *mainWindowInstance()
{
    return instance;
}

void setMainWindowInstance(MainWindowBridge *window)
{
    // Not owned: null must be set before the window dies, or later calls would use a dangling
    // pointer.
    instance = window;
}

QString expandSpecialText(const QString &text)
{
    return instance ? instance->expandSpecialText(text) : QString();
}

QString mergeValue(const QString &key)
{
    return instance ? instance->mergeValue(key) : QString();
}

bool connectToMainWindow(const QObject *sender, const char *signal, const char *slot)
{
    if (!instance || !sender)
        return false;
    // The returned Connection handle converts to false when Qt could not connect.
    return bool(QObject::connect(sender, signal, instance->bridgeObject(), slot, Qt::AutoConnection));
}

bool disconnectFromMainWindow(const QObject *sender, const char *signal, const char *slot)
{
    if (!instance || !sender)
        return false;
    return QObject::disconnect(sender, signal, instance->bridgeObject(), slot);
}
