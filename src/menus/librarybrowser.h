#pragma once

#include <QColor>
#include <QHash>
#include <QScrollArea>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QGridLayout;
class QPushButton;

// A button of a library browser: one category of the library, or one file in it.
class LibraryButton : public QToolButton
{
    Q_OBJECT

public:
    // The mark of a button that is new, or hidden by the last rebuild.
    static constexpr int Unplaced = 2;

    explicit LibraryButton(QWidget *parent = nullptr);

    // Unplaced, or the generation of the last rebuild that placed the button.
    int mark() const { return m_mark; }
    void setMark(int mark) { m_mark = mark; }
    // The file the button stands for, or the picture of its category.
    QString path() const { return m_path; }

    // The face (Button role) and light (Light role) colours, in every colour group.
    void setColors(const QColor &button, const QColor &light);

signals:
    void categorySelectedSignal(const QString &name);

protected:
    QString m_path;
    int m_iconWidth;
    int m_iconHeight;

private:
    int m_mark = Unplaced;
};

// The scroll area of a library browser. The page chooses the vertical scroll range and
// page step itself; QScrollArea would work both out again from its own size at every
// resize and layout change, so they are put back each time, and so is the scroll
// position that such a change may have clamped.
//
// The range ends where the last row of the content meets the bottom of the view: the
// view counts as the height the page is laid out for (six rows), or as the height it
// really has while it is shown shorter than that, so that the last row stays reachable.
class LibraryScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit LibraryScrollArea(QWidget *parent = nullptr);

    void setScrollRange(int contentHeight, int viewHeight, int pageStep);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int maximum() const;
    void restoreRange(int value);

    int m_contentHeight = -1;    // below 0: QScrollArea's own range
    int m_viewHeight = 0;
    int m_pageStep = 0;
};

// A side page that browses a library in the shell folder: one sub-folder per category,
// each holding files of one kind. The page shows either the category page (one wide
// button per category) or the content view of one category, switched by the category
// button at its top; the up and down buttons scroll it by pages of five rows.
//
// Buttons are made the first time a view needs them and kept, keyed by category name or
// file path, for the life of the page: a rebuild only moves, shows and hides them, so a
// picture is made once per button. A subclass supplies its form's widgets, the category
// page's names and pictures, and the content view's layout.
class LibraryBrowser : public QWidget
{
    Q_OBJECT

public:
    ~LibraryBrowser() override;

public slots:
    // Enables up and down for the scroll position.
    void updateButtons();

protected:
    // The widgets every browser form has, by their object names.
    struct Form
    {
        QGridLayout *gridLayout;      // holds categoryButton and categoryArrow
        QPushButton *categoryButton;
        QPushButton *categoryArrow;
        LibraryScrollArea *scrollArea;
        QWidget *iconContainer;       // parent of every library button
        QPushButton *up;
        QPushButton *down;
        QPushButton *exit;
    };

    LibraryBrowser(const QString &fileFilter, QWidget *parent);

    // Puts the arrow onto the category button, sizes the rows for the screen, gives the
    // scroll and exit buttons their pictures and connects the scroll bar. Called once
    // the subclass has set up its form.
    void setUpBrowser(const Form &form);

    // Reads the category names: the readable, non-hidden sub-folders of root, sorted by
    // name with case counting. Root is then the library the page shows.
    void loadCategories(const QString &root);
    // An empty name shows the category page; any other shows that category's content.
    void selectCategory(const QString &name);
    // Rebuilds the page on show from the disk and scrolls to the top.
    void showCategory();
    // The button for name (a category) or path (a file), made when new, placed at (x, y)
    // and shown; it carries the current generation's mark.
    LibraryButton *addButton(const QString &name, const QString &path, bool isCategory, int x,
                             int y);

    // The entries of a category folder that match the page's file filter (ignoring case;
    // files and folders alike, hidden ones left out), sorted by name ignoring case.
    QStringList entries(const QString &category) const;
    QString root() const { return m_root; }
    const QStringList &categories() const { return m_categories; }
    const QString &currentCategory() const { return m_currentCategory; }
    int rowHeight() const { return m_rowHeight; }
    int generation() const { return m_generation; }

    // The names on the category page, in order, and the picture of each.
    virtual QStringList categoryPageNames() const = 0;
    virtual QString categoryPicture(const QString &name) const = 0;
    // Places the buttons of the current category's content view with addButton and
    // returns the height of what it placed.
    virtual int placeContent() = 0;
    // Makes a new button for addButton, set up for name and path, its own signals
    // connected.
    virtual LibraryButton *createButton(const QString &name, const QString &path,
                                        bool isCategory) = 0;
    // Sets the form's texts again after a language change (the texts of the up, down
    // and exit pictures are cleared again afterwards).
    virtual void retranslate() = 0;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    QString m_currentCategory;

private slots:
    void categorySelectedSlot(const QString &name);
    void on_categoryArrow_clicked();
    void on_categoryButton_toggled(bool checked);
    void on_up_clicked();
    void on_down_clicked();

private:
    int placeCategoryPage();

    Form m_form{};
    QHash<QString, LibraryButton *> m_buttons;
    const QColor m_buttonColor{240, 240, 240, 255};
    const QColor m_buttonLightColor{160, 160, 160, 255};
    const QStringList m_nameFilters;
    QString m_root;
    QStringList m_categories;
    bool m_showingCategories = false;
    int m_pageStep = 240;
    int m_rowHeight = 48;
    // Flips between 0 and 1 at every rebuild; buttons still marked with the previous
    // value after a rebuild were not placed by it.
    int m_generation = 1;
};
