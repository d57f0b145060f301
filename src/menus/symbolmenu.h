#pragma once

#include "librarybrowser.h"
#include "symbolstate.h"

namespace Ui {
class SymbolMenu;
}

// The side page from which SVG symbols are added to the label: the symbol library in
// the shell folder's "symbols" folder, one sub-folder per category, browsed a category
// at a time ("All" shows every category in turn), four symbols to a row. Pressing a
// symbol asks for it to be added; the lock button locks the selected symbols.
class SymbolMenu : public LibraryBrowser
{
    Q_OBJECT

public:
    explicit SymbolMenu(QWidget *parent = nullptr);
    ~SymbolMenu() override;

    SymbolState *state() { return &m_state; }
    void setState(const SymbolState *state);
    void reset();

signals:
    void symbolAddSignal(const QString &path);
    void symbolApplySignal(const SymbolState *state);
    void symbolMenuExitSignal();

protected:
    QStringList categoryPageNames() const override;
    QString categoryPicture(const QString &name) const override;
    int placeContent() override;
    LibraryButton *createButton(const QString &name, const QString &path,
                                bool isCategory) override;
    void retranslate() override;

private slots:
    void on_lock_toggled(bool checked);

private:
    void applyChange();

    Ui::SymbolMenu *form;
    bool m_apply = false;
    SymbolState m_state;
    int m_buttonWidth;
};
