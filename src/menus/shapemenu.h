#pragma once

#include "shapelibrary.h"
#include "shapestate.h"

#include <QWidget>

namespace Ui {
class ShapeMenu;
}

// The side page through which shape items are added and edited: the outline (by name,
// from the shape library), the fill, the line style and width, and the lock. Every
// choice is applied at once; the add button makes a new shape from the record.
class ShapeMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeMenu(QWidget *parent = nullptr);
    ~ShapeMenu() override;

    ShapeState *state() { return &m_state; }
    void setState(const ShapeState *state);
    // Unlocks; the outline, fill and lines stay as they are.
    void reset();

    // The library's outline for name (or its first outline; null for an empty library).
    static ShapePolygon shapePolygon(const QString &name);

signals:
    void restoreFocusSignal();
    void shapeApplySignal(const ShapeState *state, uint mask);
    void shapeAddSignal(const ShapeState *state);
    void shapeMenuExitSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_shape_textActivated(const QString &name);
    void on_fill_activated(int index);
    void on_lineWidth_activated(int index);
    void on_lineStyle_activated(int index);
    void on_lock_toggled(bool checked);
    void on_add_clicked();

private:
    void applyChange(uint mask);
    // Stores value into field and applies bit when it differs; the focus goes back
    // either way.
    void choose(int &field, int value, uint bit);
    void fillShapeList();
    void fillLineLists();

    Ui::ShapeMenu *form;
    bool m_apply = false;
    ShapeState m_state;
};
