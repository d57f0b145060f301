#pragma once

#include <QWidget>

namespace Ui {
class ZoomMenu;
}

// The row of four buttons below the command strip: zoom in, zoom out, fit the label into
// the view, and show the position-and-size page. Each click is passed on as a signal.
class ZoomMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ZoomMenu(QWidget *parent = nullptr);
    ~ZoomMenu() override;

signals:
    void zoomInSignal();
    void zoomOutSignal();
    void zoomFitSignal();
    void infoSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_zoomIn_clicked();
    void on_zoomOut_clicked();
    void on_zoomFit_clicked();
    void on_info_clicked();

private:
    Ui::ZoomMenu *ui;
};
