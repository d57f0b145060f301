#pragma once

#include "librarybrowser.h"

// A button of the symbol browser: a category (its picture with the name under it) or a
// symbol (its picture alone). The picture is drawn from the SVG file at the button's
// first paint, so only the buttons that come into view cost a rendering.
class SymbolButton : public LibraryButton
{
    Q_OBJECT

public:
    explicit SymbolButton(QWidget *parent = nullptr);

    void init(const QString &name, const QString &path, bool isCategory);
    bool isRendered() const { return m_rendered; }

public slots:
    void onClick();

signals:
    void symbolAddSignal(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    bool m_rendered = false;
    int m_categoryWidth;
};
