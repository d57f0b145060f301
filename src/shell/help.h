#pragma once

#include <QDialog>

namespace Ui {
class Help;
}

// The help page of the printer's touch screen: buttons that open the introduction
// video, the user guide and the quick-start guide (the documents the three help
// command lines of the settings name), and a table of the preferred fonts.
class Help : public QDialog
{
    Q_OBJECT

public:
    explicit Help(QWidget *parent = nullptr);
    ~Help() override;

    // Opens the document of help command line index (0 video, 1 user guide, 2 quick
    // start). An empty line does nothing. On a desktop PC the document opens in the
    // desktop's program for it; on the touch screen the line is run as it stands.
    void launch(int index);

    // The document a desktop command line names: the text after its first double quote
    // that a blank follows (a quoted program path, a blank, the document); for a line
    // without that separator, its last word when it has two or more. Empty for none.
    static QString documentPath(const QString &commandLine);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_cancel_clicked();
    void on_video_clicked();
    void on_manual_clicked();
    void on_quickStart_clicked();
    void on_fonts_clicked();

private:
    Ui::Help *ui;
};
