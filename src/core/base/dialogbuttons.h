#pragma once

class QWidget;

// Names the buttons of a dialog or message box that have none, so that a client presses
// each by its name, and a button pressed without a name meets only the answer that keeps
// the work: the box's Cancel, else its one reject or No answer (the answer of Escape), or
// the only button of a box that has one. That button keeps its lack of a name; a box
// with no such answer has none left without a name. The names: a dialog's accepting
// button (OK, Open, Save, Print: the accept role) is "accept"; a message box's buttons,
// and a dialog's other standard ones, take their standard button's name in lower camel
// case ("yes", "no", "ok", "save", "discard", "yesToAll"); any other its role's ("apply",
// "destructive", "action", "reset"). Buttons named already keep their names.
void nameDialogButtons(QWidget *dialog);

// From now on every dialog and message box, as it is shown, gets its buttons named so:
// also those that Qt opens from inside its own dialogs (the file dialog's question
// whether to replace a file, a print dialog's warnings), which no code of ours runs.
// Installed once, by the first dialog that execDialog runs.
void nameButtonsOfEveryDialogShown();
