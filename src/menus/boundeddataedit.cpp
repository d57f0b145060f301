/*
 * Measures what the box would hold after a paste or drop and hands the text to QPlainTextEdit only
 * within the limit. Typed keys do not pass through here.
 */
#include "boundeddataedit.h"

#include "mergeitem.h"
#include "messages.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTextCursor>

BoundedDataEdit::BoundedDataEdit(QWidget *parent) : QPlainTextEdit(parent)
{
}

void BoundedDataEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QTextCursor cursor = textCursor();
    // The insert replaces the selection, so that part is taken off: 100 characters with 30
    // selected and 50 pasted give 120.
    const qint64 length = qint64(toPlainText().size()) - (cursor.selectionEnd() - cursor.selectionStart())
                          + qint64(source->text().size());
    if (length > MergeItem::MaxTextLength) {
        showWarning(this, QCoreApplication::translate("Scene", "Warning"),
                    QCoreApplication::translate("Scene", "A text, or a barcode's data, holds at most %1 characters: "
                                                         "this one would have %2.")
                        .arg(MergeItem::MaxTextLength)
                        .arg(length));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
