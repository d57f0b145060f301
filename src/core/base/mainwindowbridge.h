#pragma once

#include <QString>

class QObject;

// What code below the main window (items, menus) may ask of it. The main window
// implements this and registers itself once constructed; until then, and after it is
// gone, the bridge functions below do nothing and return empty results.
class MainWindowBridge
{
public:
    // The current value of a merge key, and a special text with its placeholders expanded.
    virtual QString mergeValue(const QString &key) = 0;
    virtual QString expandSpecialText(const QString &text) = 0;
    // The main window as the receiver of connections.
    virtual QObject *bridgeObject() = 0;

protected:
    ~MainWindowBridge() = default;
};

// The one main window, null until it exists.
MainWindowBridge *mainWindowInstance();
void setMainWindowInstance(MainWindowBridge *window);

QString expandSpecialText(const QString &text);
QString mergeValue(const QString &key);

// Connect or disconnect sender's signal and the main window's slot, given in the SIGNAL()
// and SLOT() forms, with the automatic connection type. False without a main window or
// when Qt refuses.
bool connectToMainWindow(const QObject *sender, const char *signal, const char *slot);
bool disconnectFromMainWindow(const QObject *sender, const char *signal, const char *slot);
