#pragma once

#include "barcodelib.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QComboBox;

// What the linear and 2D barcode menus share: the text a barcode carries, one trial
// encoding on a handle of its own, and the red and green light that shows its outcome.

// The text a barcode with this merge key and data carries: the data itself without a
// key, the data with its references expanded for "_SPECIAL", else the key's current value.
QString barcodeDisplayData(const QString &mergeKey, const QString &data);

// Whether the data field stays open for editing under a merge key: without a key, and
// with "_SPECIAL", whose data is the special text. Any other key fills it with its value.
bool mergeKeyKeepsDataEditable(const QString &mergeKey);

// Under a merge key that fills the data field (the field is then closed for editing),
// runs write, which puts the key's value into the field. That write runs the menu's trial
// once more through the field's change signal; filling is set meanwhile, so the inner run
// writes nothing and a value that changes from call to call (a clock, a counter) cannot
// recurse without end.
template <typename Write>
void fillMergedData(const QWidget *dataField, bool &filling, Write write)
{
    if (dataField->isEnabled() || filling)
        return;
    filling = true;
    write();
    filling = false;
}

// Refills a barcode menu's merge-key box, keeping the shown entry when the new list has
// it, and opens or closes the data field for the entry now shown. The record's key is
// left alone.
void setBarcodeMergeList(QComboBox *box, QWidget *dataField, const QStringList &list);

// One trial encoding. The constructor opens a barcode handle (bcOpen), the destructor
// closes it. Each step runs a library call only while every earlier one succeeded; the
// first failure's code is kept. The calls go to the library itself, not through the
// wrapper's reporting functions: a trial that fails tells the status bar, never a box,
// so that a user typing data the barcode cannot hold is not stopped at every key.
class BarcodeTrial
{
public:
    BarcodeTrial();
    ~BarcodeTrial();
    BarcodeTrial(const BarcodeTrial &) = delete;
    BarcodeTrial &operator=(const BarcodeTrial &) = delete;

    BCHandle handle() const { return m_handle; }
    // Runs call(handle) when no earlier step failed and keeps its result.
    template <typename Call>
    void step(Call call)
    {
        if (m_code == 0)
            m_code = call(m_handle);
    }
    // The last steps of every trial: escape translation as the settings say, encoding
    // mode 1, the text as Latin-1 bytes (others become '?'), and the encoding itself.
    // Returns the code of the whole trial: 0 when the barcode could be made.
    int encode(const QString &text);
    int code() const { return m_code; }

private:
    BCHandle m_handle;
    int m_code;
};

// The library's text for a failed trial's code, or "Barcode library function failed!"
// when the library has none.
QString barcodeErrorText(int code);

// A barcode menu's refusals of what its trial failed: a change made whole (a choice, a
// text set from outside), an entry finished with data the barcode cannot hold, an add.
// While one is said (its box takes the focus, and a field losing it finishes its entry
// again), no other is.
class TrialRefusal
{
public:
    // Whether a change its trial failed is refused now: not data still being typed (its
    // entry is refused once finished), nor the value that a merge key being chosen writes
    // into the data field (the key's own trial speaks for it).
    bool refusesNow(bool typing) const { return !typing && !m_choosingKey; }
    // Runs the trial of a merge key being chosen; its outcome.
    template <typename Trial>
    bool tryKey(Trial trial)
    {
        m_choosingKey = true;
        const bool valid = trial();
        m_choosingKey = false;
        return valid;
    }
    template <typename Say>
    void say(Say refuse)
    {
        if (m_saying)
            return;
        m_saying = true;
        refuse();
        m_saying = false;
    }

private:
    bool m_saying = false;
    bool m_choosingKey = false;
};

// The red and green lights of a barcode menu's status button.
class StatusLight
{
public:
    // Makes the two lights and shows the red one on the button.
    explicit StatusLight(QAbstractButton *button);
    void show(bool valid);

private:
    QAbstractButton *m_button;
    QIcon m_invalid;
    QIcon m_valid;
};
