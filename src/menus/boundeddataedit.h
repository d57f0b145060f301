#pragma once

#include <QPlainTextEdit>

// A barcode's data box of many lines: what is pasted or dropped into it is measured
// before it is put in, and refused (with one box) when the box would hold more than a
// barcode's data may (MergeItem::MaxTextLength), so that another program's clipboard
// never fills the editor.
class BoundedDataEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit BoundedDataEdit(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
