#include "seqmenu.h"
#include "pageteardown.h"
#include "ui_seqmenu.h"

#include "buttonpictures.h"
#include "folders.h"
#include "messages.h"
#include "numberfields.h"
#include "labelsections.h"

#include <QDataStream>
#include <QEvent>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

constexpr int LargestNumber = 999999;
constexpr int LargestIncrement = 9999;
constexpr int LargestPadWidth = 99;

// A number as the page's fields hold it; fallback when the text is none.
int numberOf(const QString &text, int fallback)
{
    int n = fallback;
    readWholeNumberField(text, &n);
    return n;
}

} // namespace

SeqMenu::SeqMenu(QWidget *parent)
    : QWidget(parent), ui(new Ui::SeqMenu),
      currentValidator(new WholeNumberValidator(0, LargestNumber, this)),
      startValidator(new WholeNumberValidator(0, LargestNumber, this)),
      endValidator(new WholeNumberValidator(0, LargestNumber, this)),
      incValidator(new WholeNumberValidator(1, LargestIncrement, this))
{
    ui->setupUi(this);
    ui->currentVal->setValidator(currentValidator);
    ui->startVal->setValidator(startValidator);
    ui->endVal->setValidator(endValidator);
    ui->incVal->setValidator(incValidator);
    // The bound a label file's prefix and suffix are held to.
    ui->prefix->setMaxLength(kelvane::SequenceSection::MaxAffixLength);
    ui->suffix->setMaxLength(kelvane::SequenceSection::MaxAffixLength);
    // A finished entry shows the number the page took. The current number is taken only
    // then when it had to be brought within start..end.
    showInUseOnceFinished(ui->currentVal, [this] {
        setCurrent(numberOf(ui->currentVal->text(), currentNumber), false);
        return QString::number(currentNumber);
    });
    showInUseOnceFinished(ui->startVal, [this] { return QString::number(start); });
    showInUseOnceFinished(ui->endVal, [this] { return QString::number(end); });
    showInUseOnceFinished(ui->incVal, [this] { return QString::number(increment); });

    makeButtonPixmap(ui->makeSequence, QStringLiteral(":/b/link.png"), QString());
    makeButtonPixmap(ui->prev, QStringLiteral(":/b/Left.png"), QString());
    makeButtonPixmap(ui->next, QStringLiteral(":/b/Right.png"), QString());
    makeButtonPixmap(ui->sequenceHelp, QStringLiteral(":/b/question-mark.png"), QString());
    makeButtonPixmap(ui->exit, QStringLiteral(":/b/close-program.png"), QString());

    reset();

    for (QLineEdit *edit : {ui->currentVal, ui->startVal, ui->endVal, ui->prefix, ui->suffix, ui->incVal})
        connect(edit, &QLineEdit::editingFinished, this, &SeqMenu::restoreFocusSignal);
    connect(ui->zeroPad, &QSpinBox::editingFinished, this, &SeqMenu::restoreFocusSignal);
    connect(ui->makeSequence, &QPushButton::clicked, this, &SeqMenu::setSequenceSignal);
    connect(ui->exit, &QPushButton::clicked, this, &SeqMenu::seqMenuExitSignal);
}

SeqMenu::~SeqMenu()
{
    disconnectChildrenFrom(this);
    delete ui;
}

bool SeqMenu::checkRun(QWidget *parent) const
{
    if (end >= start)
        return true;
    showWarning(parent, tr("Sequence"),
                tr("The sequence ends at %1, before its start %2: no label was printed.").arg(end).arg(start));
    return false;
}

bool SeqMenu::hasNext() const
{
    return qint64(currentNumber) + increment <= end;
}

int SeqMenu::first()
{
    setCurrent(start, true);
    return currentNumber;
}

int SeqMenu::next()
{
    const qint64 v = qint64(currentNumber) + increment;
    setCurrent(v > end ? start : int(v), true);
    return currentNumber;
}

int SeqMenu::previous()
{
    const qint64 v = qint64(currentNumber) - increment;
    setCurrent(v < start ? end : int(v), true);
    return currentNumber;
}

void SeqMenu::setCurrent(int n, bool showText)
{
    if (n < start || n > end)
        return;
    if (showText)
        ui->currentVal->setText(QString::number(n));
    if (n != currentNumber) {
        currentNumber = n;
        modified = true;
        emit seqPreviewSignal(false);
    }
}

QString SeqMenu::sequenceText() const
{
    QString number = QString::number(currentNumber);
    if (padWidth > number.size())
        number.prepend(QString(padWidth - number.size(), QLatin1Char('0')));
    return ui->prefix->text() + number + ui->suffix->text();
}

void SeqMenu::setMakeSequenceEnabled(bool enabled)
{
    ui->makeSequence->setEnabled(enabled);
}

void SeqMenu::keepTaken()
{
    m_taken = {currentNumber, start, end, increment, padWidth, ui->prefix->text(), ui->suffix->text()};
}

void SeqMenu::showTaken()
{
    // The label holds these already: showing them asks for no preview.
    const QSignalBlocker quiet(this);
    start = m_taken.start;
    end = m_taken.end;
    increment = m_taken.increment;
    padWidth = m_taken.padWidth;
    updateValidators();
    showValues(m_taken.prefix, m_taken.suffix);
    currentNumber = m_taken.current;
    ui->currentVal->setText(QString::number(currentNumber));
}

// The current number lies within start..end. The start and the end do not bound each
// other: an end typed before the start stays as typed, and a print then says so.
void SeqMenu::updateValidators()
{
    currentValidator->setRange(start, end);
    ui->currentVal->setValidator(currentValidator);
}

void SeqMenu::reset()
{
    currentNumber = 0;
    start = 0;
    end = LargestNumber;
    updateValidators();
    setCurrent(0, true);
    increment = 1;
    padWidth = 1;
    showValues(QString(), QString());
    keepTaken();
    modified = false;
}

void SeqMenu::showValues(const QString &prefix, const QString &suffix)
{
    ui->startVal->setText(QString::number(start));
    ui->endVal->setText(QString::number(end));
    ui->incVal->setText(QString::number(increment));
    ui->prefix->setText(prefix);
    ui->suffix->setText(suffix);
    ui->zeroPad->setValue(padWidth);
}

QDataStream &SeqMenu::save(QDataStream &stream)
{
    stream << qint32(start) << qint32(end) << qint32(increment) << qint32(padWidth)
           << ui->prefix->text() << ui->suffix->text() << qint32(currentNumber);
    modified = false;
    return stream;
}

bool SeqMenu::load(QDataStream &stream, int fileVersion)
{
    const std::function<void()> take = readSection(stream, fileVersion);
    if (take)
        take();
    return bool(take);
}

std::function<void()> SeqMenu::readSection(QDataStream &stream, int fileVersion)
{
    kelvane::SequenceSection in;
    if (!kelvane::readSequenceSection(stream, fileVersion, in))
        return {};
    return [this, in] { take(in); };
}

void SeqMenu::take(const kelvane::SequenceSection &in)
{
    // Values the fields cannot hold (a damaged or foreign file) are brought into their
    // ranges: an increment below 1 would never reach the end of a sequence print.
    start = qBound(0, int(in.start), LargestNumber);
    end = qBound(0, int(in.end), LargestNumber);
    increment = qBound(1, int(in.increment), LargestIncrement);
    padWidth = qBound(1, int(in.padWidth), LargestPadWidth);
    const int wanted = in.hasCurrent && in.current >= start && in.current <= end ? int(in.current) : start;
    currentNumber = wanted;
    updateValidators();
    showValues(in.prefix, in.suffix);
    setCurrent(wanted, true);
    keepTaken();
    modified = false;
}

void SeqMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void SeqMenu::on_currentVal_textEdited(const QString &text)
{
    setCurrent(numberOf(text, currentNumber), false);
}

void SeqMenu::on_startVal_textChanged(const QString &text)
{
    setLimit(start, text);
}

void SeqMenu::on_endVal_textChanged(const QString &text)
{
    setLimit(end, text);
}

// A new start or end number: the current number's validator takes it as its bound, and
// the sequence shows its start again. An emptied field keeps the number in use.
void SeqMenu::setLimit(int &limit, const QString &text)
{
    const int n = numberOf(text, limit);
    if (n != limit) {
        limit = n;
        modified = true;
        updateValidators();
    }
    setCurrent(start, true);
}

void SeqMenu::on_incVal_textChanged(const QString &text)
{
    // An emptied field keeps the step in use; a step below 1 is taken as 1.
    const int n = qMax(1, numberOf(text, increment));
    if (n != increment) {
        increment = n;
        modified = true;
    }
    setCurrent(start, true);
}

void SeqMenu::on_prefix_textChanged(const QString &)
{
    modified = true;
    emit seqPreviewSignal(false);
}

void SeqMenu::on_suffix_textChanged(const QString &)
{
    modified = true;
    emit seqPreviewSignal(false);
}

void SeqMenu::on_zeroPad_valueChanged(int value)
{
    if (value < 1) {
        ui->zeroPad->setValue(1);
        value = 1;
    }
    if (value == padWidth)
        return;
    padWidth = value;
    modified = true;
    emit seqPreviewSignal(false);
}

void SeqMenu::on_prev_clicked()
{
    previous();
    emit restoreFocusSignal();
}

void SeqMenu::on_next_clicked()
{
    next();
    emit restoreFocusSignal();
}

void SeqMenu::on_sequenceHelp_clicked()
{
    showPixmapMessage(nullptr, tr("Sequence Help"), QPixmap(shellDirectory() + QStringLiteral("/sequence.jpg")));
    emit restoreFocusSignal();
}
