#pragma once

#include <QWidget>

#include <functional>

class QDataStream;
class WholeNumberValidator;
namespace kelvane {
struct SequenceSection;
}

namespace Ui {
class SeqMenu;
}

// The sequence page: a counter from a start number to an end number in steps of an
// increment, shown with at least a number of digits between a prefix and a suffix. Its
// text is the value of the merge key "_SEQUENCE"; the main window steps it for the preview
// and for a sequence print (first, then next while hasNext).
class SeqMenu : public QWidget
{
    Q_OBJECT

public:
    explicit SeqMenu(QWidget *parent = nullptr);
    ~SeqMenu() override;

    bool isModified() const { return modified; }
    void clearModified() { modified = false; }

    // True when a run has numbers to go through; an end before the start says so in a
    // warning box (parent: parent) and answers false.
    bool checkRun(QWidget *parent) const;
    // True while one more step stays within the end number.
    bool hasNext() const;
    int first();
    // A step past the end wraps to the start number, below the start to the end number.
    int next();
    int previous();
    // Makes n current when it lies within start..end (showing it when showText); a number
    // outside is ignored.
    void setCurrent(int n, bool showText);
    int current() const { return currentNumber; }
    int startNumber() const { return start; }
    int endNumber() const { return end; }
    int incrementNumber() const { return increment; }

    // Prefix, the current number padded with zeros to the pad width, suffix.
    QString sequenceText() const;

    void setMakeSequenceEnabled(bool enabled);

    // The values whose text the label's items hold: kept once the label has taken them,
    // shown again (without a preview) when it refused the ones shown since.
    void keepTaken();
    void showTaken();

    // The sequence section of a label file.
    QDataStream &save(QDataStream &stream);
    // False, with a message, for a file version it does not read or a cut or damaged
    // section; the values read are brought into the ranges the page allows.
    bool load(QDataStream &stream, int fileVersion);
    // The same in two steps, for a label file, which takes no section before the whole
    // file has read: reads the section whole and changes nothing, answering the step that
    // takes it (empty when load would fail).
    std::function<void()> readSection(QDataStream &stream, int fileVersion);
    // The values for a new label.
    void reset();
    void showValues(const QString &prefix, const QString &suffix);

signals:
    void restoreFocusSignal();
    void seqPreviewSignal(bool);
    void setSequenceSignal();
    void seqMenuExitSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_currentVal_textEdited(const QString &text);
    void on_startVal_textChanged(const QString &text);
    void on_endVal_textChanged(const QString &text);
    void on_incVal_textChanged(const QString &text);
    void on_prefix_textChanged(const QString &text);
    void on_suffix_textChanged(const QString &text);
    void on_zeroPad_valueChanged(int value);
    void on_prev_clicked();
    void on_next_clicked();
    void on_sequenceHelp_clicked();

private:
    // Sets the validators' bounds from the start and end numbers.
    void updateValidators();
    void setLimit(int &limit, const QString &text);
    // Takes a section read whole, its values brought into the ranges the page allows.
    void take(const kelvane::SequenceSection &section);

    Ui::SeqMenu *ui;
    WholeNumberValidator *currentValidator;
    WholeNumberValidator *startValidator;
    WholeNumberValidator *endValidator;
    WholeNumberValidator *incValidator;
    bool modified = false;
    int currentNumber = 0;
    int start = 0;
    int end = 999999;
    int increment = 1;
    int padWidth = 1;

    // The values the label took last.
    struct Values
    {
        int current = 0;
        int start = 0;
        int end = 0;
        int increment = 1;
        int padWidth = 1;
        QString prefix;
        QString suffix;
    };
    Values m_taken;
};
