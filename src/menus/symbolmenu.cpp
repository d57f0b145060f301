/*
 * Fills a browser page with picture buttons for the SVG files of one category or of all, and keeps
 * a one-flag lock record beside it. The overrides give the browser its page names, category
 * pictures, button positions and the buttons themselves. A press on a symbol passes from its
 * button straight on through this menu's signal of the same name. A toggle of the lock is written
 * to m_state and then announced, unless m_apply is off.
 */
#include "symbolmenu.h"
#include "ui_symbolmenu.h"

#include "buttonpictures.h"
#include "folders.h"
#include "symbolbutton.h"

namespace {

// The category that stands for every category.
const QString All = QStringLiteral("All");
constexpr int SymbolsPerRow = 4;
// The gap between two symbols of a row.
constexpr int SymbolSpacing = 2;

} // namespace

SymbolMenu::SymbolMenu(QWidget *parent)
    : LibraryBrowser(QStringLiteral("*.svg"), parent), form(new Ui::SymbolMenu)
{
    form->setupUi(this);
    // Must follow setupUi, which creates the widgets these pointers name.
    setUpBrowser({form->gridLayout, form->categoryButton, form->categoryArrow, form->scrollArea,
                  form->iconContainer, form->up, form->down, form->exit});
    m_buttonWidth = rowHeight();
    makeButtonPixmap(form->lock, QStringLiteral(":/b/Unlocked.png"),
                     QStringLiteral(":/b/Locked.png"));

    loadCategories(shellDirectory() + QStringLiteral("/symbols"));
    m_currentCategory = QStringLiteral("Mandatory");
    selectCategory(QString());
    connect(form->exit, &QPushButton::clicked, this, &SymbolMenu::symbolMenuExitSignal);

    m_state.lock = false;
    reset();
}

SymbolMenu::~SymbolMenu()
{
    delete form;
}

void SymbolMenu::setState(const SymbolState *state)
{
    // While this is off, a toggle caused by setChecked still writes the record but sends no apply
    // signal.
    m_apply = false;
    m_state.lock = state->lock;
    form->lock->setChecked(m_state.lock);
    m_apply = true;
}

void SymbolMenu::reset()
{
    m_state.lock = false;
    const SymbolState record = m_state;
    setState(&record);
}

void SymbolMenu::on_lock_toggled(bool checked)
{
    m_state.lock = checked;
    applyChange();
}

void SymbolMenu::applyChange()
{
    if (m_apply)
        emit symbolApplySignal(&m_state);
}

QStringList SymbolMenu::categoryPageNames() const
{
    return QStringList(All) + categories();
}

QString SymbolMenu::categoryPicture(const QString &name) const
{
    if (name == All)
        return root() + QStringLiteral("/_All.svg");
    // For a category "Arrows" this gives "Arrows/_Arrows.svg" under the root. The leading
    // underscore is what keeps the picture out of the symbols in placeContent.
    return root() + QLatin1Char('/') + name + QStringLiteral("/_") + name + QStringLiteral(".svg");
}

int SymbolMenu::placeContent()
{
    const QStringList shown =
        currentCategory() == All ? categories() : QStringList(currentCategory());
    // The count runs on across categories, so "All" fills its rows continuously.
    int n = 0;
    int lastY = 0;
    for (const QString &category : shown) {
        const QString folder = root() + QLatin1Char('/') + category + QLatin1Char('/');
        for (const QString &entry : entries(category)) {
            if (entry.startsWith(QLatin1Char('_')))
                continue;
            // With n = 5 the symbol lands in column 1 of row 1: x is one button width plus 2, y is
            // one row height.
            const int x = (m_buttonWidth + SymbolSpacing) * (n % SymbolsPerRow);
            const int y = (n / SymbolsPerRow) * rowHeight();
            lastY = y;
            // n advances only when a button was made, so an entry without one leaves no gap. The
            // name is the entry less the four characters of ".svg".
            if (addButton(entry.chopped(4), folder + entry, false, x, y))
                ++n;
        }
    }
    // The bottom edge of the last row; with no symbols at all it is still one row high.
    return lastY + rowHeight();
}

LibraryButton *SymbolMenu::createButton(const QString &name, const QString &path,
                                        bool isCategory)
{
    auto *button = new SymbolButton(form->iconContainer);
    button->init(name, path, isCategory);
    connect(button, &SymbolButton::symbolAddSignal, this, &SymbolMenu::symbolAddSignal);
    return button;
}

void SymbolMenu::retranslate()
{
    form->retranslateUi(this);
    form->lock->setText(QString());
}
