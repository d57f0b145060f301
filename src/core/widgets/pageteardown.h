#pragma once

#include <QObject>

// A page's fields may still signal while the page's QWidget base deletes them (a line
// edit that loses the focus reports editingFinished), and by then the page's own part is
// gone. Pages whose children are connected to them call this first in their destructor,
// so nothing reaches the half-destroyed page.
inline void disconnectChildrenFrom(QObject *page)
{
    const QList<QObject *> children = page->findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, page, nullptr);
}
