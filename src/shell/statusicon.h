#pragma once

#include <QLabel>

// A small fixed-size picture in the status bar that tells one fact about the selected
// label item (locked, bound to a merge key, smart text). Starts hidden.
class StatusIcon : public QLabel
{
public:
    explicit StatusIcon(const QString &fileName, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(23, 23); }
};
