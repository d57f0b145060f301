#pragma once

#include "librarybrowser.h"

// A button of the template browser: a category or a template, one per row, with its
// picture at the left and its name beside it. A template's picture is the preview its
// file carries, read once when the button is set up.
class TemplateButton : public LibraryButton
{
    Q_OBJECT

public:
    explicit TemplateButton(QWidget *parent = nullptr);

    void setup(const QString &name, const QString &path, bool isCategory);
    bool isCategory() const { return m_isCategory; }

public slots:
    void onClick();

signals:
    void templateSelectedSignal(const QString &path);

private:
    bool m_isCategory = false;
    int m_buttonWidth;
};
