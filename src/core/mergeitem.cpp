#include "mergeitem.h"

#include "mainwindowbridge.h"

#include <QDataStream>

namespace MergeKeys {
const QString Sequence = QStringLiteral("_SEQUENCE");
const QString Row = QStringLiteral("_ROW");
const QString Date = QStringLiteral("_DATE");
const QString Dates = QStringLiteral("_DATES");
const QString DateX = QStringLiteral("_DATEX");
const QString Time = QStringLiteral("_TIME");
const QString Special = QStringLiteral("_SPECIAL");
}

// The record's merge strings are present from this file version on.
static constexpr int MergeStringsVersion = 2000022;

MergeItem::MergeItem(QGraphicsItem *item)
    : CanvasItem(item)
{
}

bool MergeItem::load(QDataStream &in, int version)
{
    if (!CanvasItem::load(in, version))
        return false;
    if (version >= MergeStringsVersion) {
        QString text, special, key;
        if (!readItemText(in, text) || !readItemText(in, special) || !readName(in, key))
            return false;
        setText(text);
        setMergeKey(key);
        setSpecialText(special);
    }
    return true;
}

void MergeItem::save(QDataStream &out) const
{
    CanvasItem::save(out);
    out << text() << specialText() << mergeKey();
}

bool fillPlaceholder(QString &text, const QString &key, const QString &value)
{
    const QString placeholder = QLatin1Char('%') + key + QLatin1Char('%');
    const qsizetype count = text.count(placeholder);
    if (count == 0)
        return true;
    // Measured before it is made: a short template of many placeholders would otherwise
    // build a text of gigabytes first.
    if (text.size() + count * (qint64(value.size()) - placeholder.size()) > MergeItem::MaxTextLength)
        return false;
    text.replace(placeholder, value);
    return true;
}

int MergeItem::applyMergeKey(const QString &key, const QString &value)
{
    // An empty key (a data column without a name) concerns no item: an unbound item would
    // otherwise take its value, and "%%" in a special text would be replaced by it.
    if (!isSpecial()) {
        if (!m_mergeKey.isEmpty() && m_mergeKey == key) {
            if (value.size() > MaxTextLength)
                return TooLong;
            setText(value);
            return Taken;
        }
        return NotConcerned;
    }
    if (isEditing())
        return NotConcerned;
    // The run flag, not an empty working text, tells that a run has started: a template
    // whose placeholders all turned into empty values must not be taken up again.
    if (!m_inRun) {
        m_workingText = m_specialText;
        m_inRun = true;
    }
    if (key == MergeKeys::Special) {
        const QString done = m_workingText;
        m_workingText.clear();
        m_inRun = false;
        setText(done);
        return Taken;
    }
    if (key.isEmpty())
        return NotConcerned;
    if (!m_workingText.contains(QLatin1Char('%') + key + QLatin1Char('%')))
        return NotConcerned;
    return fillPlaceholder(m_workingText, key, value) ? Taken : TooLong;
}

bool MergeItem::textAfterRun(const Run &run, const QString &key, QString *text) const
{
    *text = this->text();
    if (key.isEmpty())
        return true;
    if (key != MergeKeys::Special) {
        for (const auto &[k, value] : run) {
            if (k == key)
                *text = value;
        }
        return text->size() <= MaxTextLength;
    }
    if (isEditing())
        return true;
    // An item that becomes a special text takes its text as the template.
    QString working = isSpecial() ? m_specialText : this->text();
    for (const auto &[k, value] : run) {
        if (k == MergeKeys::Special) {
            *text = working;
            return true;
        }
        if (!k.isEmpty() && !fillPlaceholder(working, k, value))
            return false;
    }
    return true;
}

int MergeItem::applyRun(const Run &run)
{
    int result = NotConcerned;
    for (const auto &[key, value] : run) {
        const int step = applyMergeKey(key, value);
        if (step == NotDrawable || step == TooLong)
            result = step;
        else if (step == Taken && result == NotConcerned)
            result = Taken;
    }
    return result;
}

QString MergeItem::mergeKey() const
{
    return m_mergeKey;
}

void MergeItem::setMergeKey(const QString &key)
{
    if (key == m_mergeKey)
        return;
    m_workingText.clear();
    m_inRun = false;
    if (!key.isEmpty()) {
        if (key != MergeKeys::Special) {
            // A value longer than any item holds is left to the edits that ask first, and
            // refuse it.
            const QString value = mergeValue(key);
            if (value.size() <= MaxTextLength)
                setText(value);
        } else {
            setSpecialText(text());
        }
    }
    m_mergeKey = key;
    // A template set while the key was still changing is shown expanded now.
    if (key == MergeKeys::Special)
        setText(expandSpecialText(m_specialText));
}

QString MergeItem::keyValue() const
{
    if (m_mergeKey.isEmpty())
        return text();
    return isSpecial() ? expandSpecialText(m_specialText) : mergeValue(m_mergeKey);
}

void MergeItem::showKeyValue()
{
    const QString value = keyValue();
    if (value != text() && value.size() <= MaxTextLength)
        setText(value);
}

QString MergeItem::specialText() const
{
    return m_specialText;
}

void MergeItem::setSpecialText(const QString &special)
{
    m_specialText = special;
    m_workingText.clear();
    m_inRun = false;
    if (isSpecial())
        setText(expandSpecialText(special));
}

QString MergeItem::text() const
{
    return m_text;
}

void MergeItem::setText(const QString &text)
{
    m_text = text;
}

MergeItem *toMergeItem(QGraphicsItem *item)
{
    if (!item)
        return nullptr;
    const int t = item->type();
    if (t != ItemType::Text && t != ItemType::Linear && t != ItemType::TwoD)
        return nullptr;
    return dynamic_cast<MergeItem *>(item);
}
