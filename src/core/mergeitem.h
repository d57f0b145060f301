#pragma once

#include "canvasitem.h"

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
    // Results of applyMergeKey.
    enum MergeResult { Taken = 0, NotConcerned = 1, NotDrawable = 2 };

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

    bool isSpecial() const { return m_mergeKey == MergeKeys::Special; }
    // Shows what its key gives now, as reading the item does: the key's value, or the
    // special text expanded. An item without a key keeps its text.
    void showKeyValue();

private:
    QString m_text;
    QString m_mergeKey;
    QString m_specialText;
    QString m_workingText;  // the special text part-way through a merge run
    bool m_inRun = false;   // a merge run has started on the working text
};

// The MergeItem of a text or barcode item; null otherwise.
MergeItem *toMergeItem(QGraphicsItem *item);
