#include "librarybrowser.h"

#include "buttonpictures.h"
#include "pageteardown.h"
#include "screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Buttons and rows on large screens and on ordinary ones.
int rowSize()
{
    return kelvane::isLargeScreen() ? 90 : 48;
}

// The rows that one press of up or down scrolls.
constexpr int RowsPerPage = 5;

} // namespace

LibraryButton::LibraryButton(QWidget *parent)
    : QToolButton(parent), m_iconWidth(rowSize()), m_iconHeight(rowSize())
{
}

void LibraryButton::setColors(const QColor &button, const QColor &light)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(button, Qt::SolidPattern));
    palette.setBrush(QPalette::All, QPalette::Light, QBrush(light, Qt::SolidPattern));
    setPalette(palette);
}

LibraryScrollArea::LibraryScrollArea(QWidget *parent) : QScrollArea(parent)
{
}

void LibraryScrollArea::setScrollRange(int contentHeight, int viewHeight, int pageStep)
{
    m_contentHeight = contentHeight;
    m_viewHeight = viewHeight;
    m_pageStep = pageStep;
    restoreRange(verticalScrollBar()->value());
}

int LibraryScrollArea::maximum() const
{
    // Before the page is shown the view has no height of its own yet.
    const int view = isVisible() ? qMin(m_viewHeight, viewport()->height()) : m_viewHeight;
    return qMax(0, m_contentHeight - view);
}

bool LibraryScrollArea::event(QEvent *event)
{
    const int value = verticalScrollBar()->value();
    const bool handled = QScrollArea::event(event);
    restoreRange(value);
    return handled;
}

bool LibraryScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    const int value = verticalScrollBar()->value();
    const bool handled = QScrollArea::eventFilter(watched, event);
    restoreRange(value);
    return handled;
}

void LibraryScrollArea::restoreRange(int value)
{
    if (m_contentHeight < 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = maximum();
    if (bar->minimum() == 0 && bar->maximum() == top && bar->pageStep() == m_pageStep)
        return;
    bar->setRange(0, top);
    bar->setPageStep(m_pageStep);
    bar->setValue(value);
}

LibraryBrowser::LibraryBrowser(const QString &fileFilter, QWidget *parent)
    : QWidget(parent), m_nameFilters(fileFilter)
{
}

LibraryBrowser::~LibraryBrowser()
{
    // Closing the page while its base deletes it still moves the scroll range.
    disconnectChildrenFrom(this);
}

void LibraryBrowser::setUpBrowser(const Form &form)
{
    m_form = form;
    // The arrow lies on the right end of the category button.
    form.gridLayout->removeWidget(form.categoryArrow);
    form.gridLayout->addWidget(form.categoryArrow, 0, 0, 1, 1, Qt::AlignRight | Qt::AlignVCenter);

    m_rowHeight = rowSize();
    m_pageStep = RowsPerPage * m_rowHeight;
    if (kelvane::isLargeScreen())
        form.categoryButton->setFixedHeight(m_rowHeight);

    makeButtonPixmap(form.up, QStringLiteral(":/b/Up.png"), QString());
    makeButtonPixmap(form.down, QStringLiteral(":/b/Down.png"), QString());
    makeButtonPixmap(form.exit, QStringLiteral(":/b/close-program.png"), QString());

    QScrollBar *bar = form.scrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &LibraryBrowser::updateButtons);
    // The range follows the view's height once the page is shown.
    connect(bar, &QScrollBar::rangeChanged, this, &LibraryBrowser::updateButtons);
}

void LibraryBrowser::loadCategories(const QString &root)
{
    m_root = root;
    m_categories.clear();
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &folder : folders) {
        if (folder.isReadable())
            m_categories.append(folder.fileName());
    }
}

QStringList LibraryBrowser::entries(const QString &category) const
{
    return QDir(m_root + QLatin1Char('/') + category)
        .entryList(m_nameFilters, QDir::AllEntries | QDir::NoDotAndDotDot,
                   QDir::Name | QDir::IgnoreCase);
}

void LibraryBrowser::selectCategory(const QString &name)
{
    const bool categoryPage = name.isEmpty();
    if (!categoryPage)
        m_currentCategory = name;
    {
        // The button's own toggled signal would run the rebuild a second time.
        const QSignalBlocker blocker(m_form.categoryButton);
        m_form.categoryButton->setChecked(categoryPage);
    }
    on_categoryButton_toggled(categoryPage);
}

void LibraryBrowser::categorySelectedSlot(const QString &name)
{
    selectCategory(name);
}

void LibraryBrowser::on_categoryArrow_clicked()
{
    m_form.categoryButton->toggle();
}

void LibraryBrowser::on_categoryButton_toggled(bool checked)
{
    const QByteArray caption = checked ? QByteArray(QT_TRANSLATE_NOOP("QObject", "Category"))
                                       : m_currentCategory.toUtf8();
    m_form.categoryButton->setText(QCoreApplication::translate("QObject", caption.constData()));
    m_showingCategories = checked;
    showCategory();
}

void LibraryBrowser::showCategory()
{
    const int previous = m_generation;
    m_generation = previous == 0 ? 1 : 0;
    QScrollBar *bar = m_form.scrollArea->verticalScrollBar();
    bar->setValue(0);

    const int contentHeight = m_showingCategories ? placeCategoryPage() : placeContent();

    for (LibraryButton *button : std::as_const(m_buttons)) {
        if (button->mark() == previous) {
            button->setMark(LibraryButton::Unplaced);
            button->hide();
        }
    }

    m_form.iconContainer->setMinimumHeight(contentHeight);
    // The view is laid out for the last row and a page below the top row.
    m_form.scrollArea->setScrollRange(contentHeight, m_rowHeight + m_pageStep, m_pageStep);
    updateButtons();
}

int LibraryBrowser::placeCategoryPage()
{
    int y = 0;
    for (const QString &name : categoryPageNames()) {
        if (LibraryButton *button = addButton(name, categoryPicture(name), true, 0, y))
            y += button->height();
    }
    return y;
}

LibraryButton *LibraryBrowser::addButton(const QString &name, const QString &path,
                                         bool isCategory, int x, int y)
{
    const QString key = isCategory ? name : path;
    LibraryButton *button = m_buttons.value(key);
    if (!button) {
        button = createButton(name, path, isCategory);
        if (!button)
            return nullptr;
        m_buttons.insert(key, button);
        button->setColors(m_buttonColor, m_buttonLightColor);
        connect(button, &LibraryButton::categorySelectedSignal, this,
                &LibraryBrowser::categorySelectedSlot);
        button->setMark(LibraryButton::Unplaced);
    }
    if (button->pos() != QPoint(x, y))
        button->move(x, y);
    if (button->mark() == LibraryButton::Unplaced)
        button->show();
    button->setMark(m_generation);
    return button;
}

void LibraryBrowser::on_down_clicked()
{
    QScrollBar *bar = m_form.scrollArea->verticalScrollBar();
    bar->setValue(bar->value() + m_pageStep);
}

void LibraryBrowser::on_up_clicked()
{
    QScrollBar *bar = m_form.scrollArea->verticalScrollBar();
    bar->setValue(bar->value() - m_pageStep);
    // The top row is shown whole.
    const int partial = bar->value() % m_rowHeight;
    if (partial != 0)
        bar->setValue(bar->value() - partial);
}

void LibraryBrowser::updateButtons()
{
    const QScrollBar *bar = m_form.scrollArea->verticalScrollBar();
    m_form.up->setEnabled(bar->value() > bar->minimum());
    m_form.down->setEnabled(bar->value() < bar->maximum());
}

void LibraryBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_form.scrollArea->verticalScrollBar()->setSingleStep(m_rowHeight);
}

void LibraryBrowser::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The form's texts of the picture buttons stay cleared.
        for (QPushButton *button : {m_form.up, m_form.down, m_form.exit})
            button->setText(QString());
    }
}
