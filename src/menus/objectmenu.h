#pragma once

#include <QWidget>

namespace Ui {
class ObjectMenu;
}

// The home page of the side menu: eight large buttons, one for each kind of thing that
// can go onto a label or feed it (text, symbols, shapes, linear and 2D barcodes, a
// picture, sequences, merge data). A click is passed on as a signal.
class ObjectMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ObjectMenu(QWidget *parent = nullptr);
    ~ObjectMenu() override;

signals:
    void textSignal();
    void symbolSignal();
    void shapeSignal();
    void barcodeLinearSignal();
    void barcode2DSignal();
    void sequenceSignal();
    void mergeSignal();
    void graphicSignal();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ObjectMenu *ui;
};
