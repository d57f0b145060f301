// Printing and the printer's status: the entry points the pages and keys reach.
#include "mainwindow.h"

void MainWindow::printSlot()
{
    restoreFocusSlot();
}

void MainWindow::printCurrentSlot()
{
}

void MainWindow::printSequenceSlot()
{
}

void MainWindow::printMergeSlot()
{
}

void MainWindow::printNoConfirmSlot()
{
}

void MainWindow::printDialogSlot()
{
    restoreFocusSlot();
}

void MainWindow::pageSetupDialogSlot()
{
    restoreFocusSlot();
}

void MainWindow::supplyInfoDialog()
{
}
