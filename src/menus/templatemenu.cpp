/*
 * Lists the templates of the current category as a single column of buttons. Names and paths are
 * built from the library root, the category and the file name, and createButton turns each pair
 * into a TemplateButton. A chosen template's path then leaves through this menu's own signal, with
 * nothing kept here.
 */
#include "templatemenu.h"
#include "ui_templatemenu.h"

#include "folders.h"
#include "templatebutton.h"

namespace {

const QString Suffix = QStringLiteral(".roc");

// A template's name: its file name less ".roc" when written in lower case, else the
// whole file name.
QString templateName(const QString &fileName)
{
    return fileName.endsWith(Suffix) ? fileName.chopped(Suffix.size()) : fileName;
}

} // namespace

TemplateMenu::TemplateMenu(QWidget *parent)
    : LibraryBrowser(QStringLiteral("*.roc"), parent), form(new Ui::TemplateMenu)
{
    form->setupUi(this);
    setUpBrowser({form->gridLayout, form->categoryButton, form->categoryArrow, form->scrollArea,
                  form->iconContainer, form->up, form->down, form->exit});
    loadCategories(shellDirectory() + QStringLiteral("/roc"));
    m_currentCategory = QStringLiteral("Layouts");
    selectCategory(QString());
    connect(form->exit, &QPushButton::clicked, this, &TemplateMenu::templateMenuExitSignal);
}

TemplateMenu::~TemplateMenu()
{
    // Frees only the struct of pointers; the widgets are children of this page and go with it.
    delete form;
}

QStringList TemplateMenu::categoryPageNames() const
{
    return categories();
}

QString TemplateMenu::categoryPicture(const QString &name) const
{
    // The picture sits among the templates but ends in ".png", outside the "*.roc" pattern, so
    // placeContent needs no test for the underscore.
    return root() + QLatin1Char('/') + name + QStringLiteral("/_") + name + QStringLiteral(".png");
}

int TemplateMenu::placeContent()
{
    const QString folder = root() + QLatin1Char('/') + currentCategory() + QLatin1Char('/');
    int y = 0;
    for (const QString &entry : entries(currentCategory())) {
        // Each button starts where the one above ends: three buttons 100 high stand at 0, 100 and
        // 200, and 300 is returned. An entry without a button takes no space, and an empty
        // category returns 0.
        if (LibraryButton *button = addButton(templateName(entry), folder + entry, false, 0, y))
            y += button->height();
    }
    return y;
}

LibraryButton *TemplateMenu::createButton(const QString &name, const QString &path,
                                          bool isCategory)
{
    auto *button = new TemplateButton(form->iconContainer);
    button->setup(name, path, isCategory);
    connect(button, &TemplateButton::templateSelectedSignal, this,
            &TemplateMenu::templateSelectedSignal);
    return button;
}

void TemplateMenu::retranslate()
{
    form->retranslateUi(this);
}
