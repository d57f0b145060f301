#pragma once

#include "canvasitem.h"

#include <QList>
#include <QPair>
#include <QString>

// The merge keywords; any other non-empty key is a column of the open data source.
namespace MergeKeys {
extern const QString Sequence; // "_SEQUENCE"
extern const QString Row;      // "_ROW"
extern const QString Date;     // "_DATE"
extern const QString Dates;    // "_DATES"
extern const QString DateX;    // "_DATEX"
extern const QString Time;     // "_TIME"
extern const QString Special;  // "_SPECIAL": a special-text item
}

// The part of text and barcode items that can take its content from a merge key: a
// column of the data source, the sequence, the date or time, or a special text with
// several keys embedded as "%key%" placeholders.
class MergeItem : public CanvasItem
{
public:
    // Results of applyMergeKey: TooLong when the value would make a text longer than
    // MaxTextLength (the item is left as it was).
    enum MergeResult { Taken = 0, NotConcerned = 1, NotDrawable = 2, TooLong = 3 };

    // The longest text, barcode data or special text an item holds, in characters.
    static constexpr int MaxTextLength = 65536;

    // A merge run: keys and their values in the order they are applied, "_SPECIAL" last.
    using Run = QList<QPair<QString, QString>>;

    explicit MergeItem(QGraphicsItem *item);

    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;

    // One key of a merge run: Taken when the item changed, NotConcerned when the key
    // does not concern it (or a special-text item is being edited); barcodes answer
    // NotDrawable when the value cannot be drawn. A run ends with the key "_SPECIAL".
    virtual int applyMergeKey(const QString &key, const QString &value);
    virtual QString mergeKey() const;
    virtual void setMergeKey(const QString &key);
    virtual QString specialText() const;
    virtual void setSpecialText(const QString &special);
    virtual QString text() const;
    virtual void setText(const QString &text);

    // The text the item would hold after the run with the merge key given (its own, or one
    // about to be bound), computed without changing it; false when that text would be
    // longer than MaxTextLength.
    bool textAfterRun(const Run &run, const QString &key, QString *text) const;
    // Applies every step of the run; NotDrawable or TooLong when a step was, Taken when
    // any step changed the item, else NotConcerned.
    int applyRun(const Run &run);

    bool isSpecial() const { return m_mergeKey == MergeKeys::Special; }
    // What its key gives now: the key's value, or the special text expanded; the text it
    // has without a key.
    QString keyValue() const;
    // Shows what its key gives now, as reading the item does (a value longer than an
    // item holds is not taken: whoever shows it asks the label first).
    void showKeyValue();

private:
    QString m_text;
    QString m_mergeKey;
    QString m_specialText;
    QString m_workingText;  // the special text part-way through a merge run
    bool m_inRun = false;   // a merge run has started on the working text
};

// Replaces every "%key%" in text by the value, unless the text would then be longer than
// MergeItem::MaxTextLength: false then, the text as it was.
bool fillPlaceholder(QString &text, const QString &key, const QString &value);

// The MergeItem of a text or barcode item; null otherwise.
MergeItem *toMergeItem(QGraphicsItem *item);
