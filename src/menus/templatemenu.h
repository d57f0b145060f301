#pragma once

#include "librarybrowser.h"

namespace Ui {
class TemplateMenu;
}

// The side page from which a new label is started from a template: the template library
// in the shell folder's "roc" folder, one sub-folder per category, browsed a category at
// a time, one template to a row. Pressing a template hands its file's path on.
class TemplateMenu : public LibraryBrowser
{
    Q_OBJECT

public:
    explicit TemplateMenu(QWidget *parent = nullptr);
    ~TemplateMenu() override;

signals:
    void templateSelectedSignal(const QString &path);
    void templateMenuExitSignal();

protected:
    QStringList categoryPageNames() const override;
    QString categoryPicture(const QString &name) const override;
    int placeContent() override;
    LibraryButton *createButton(const QString &name, const QString &path,
                                bool isCategory) override;
    void retranslate() override;

private:
    Ui::TemplateMenu *form;
};
