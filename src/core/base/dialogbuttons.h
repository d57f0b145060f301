#pragma once

class QDialog;

// Names the accepting button of one of Qt's own dialogs (OK, Open, Save, Print: the
// accept role of its button box) "accept". Qt leaves its buttons without names; so named,
// a client presses this one by name, and a button pressed without a name meets the
// dialog's Cancel instead.
void nameAcceptButton(QDialog *dialog);
