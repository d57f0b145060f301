// The values merge keys take (table columns, the sequence, the date and time), special
// text, merging one item or the whole label, binding keys to the selection, and the
// previews that follow the merge and sequence pages.
#include "mainwindow.h"

#include "history.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mergeitem.h"
#include "mergekeylist.h"
#include "mergemenu.h"
#include "messages.h"
#include "scene.h"
#include "seqmenu.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QSet>

#include <algorithm>

namespace {

std::function<QDateTime()> &mergeClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime now()
{
    const auto &clock = mergeClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

// The keywords in the order a merge run and special text take them ("_SPECIAL" apart).
const QStringList &valueKeywords()
{
    static const QStringList keys = {MergeKeys::Sequence, MergeKeys::Row, MergeKeys::Date,
                                     MergeKeys::Dates, MergeKeys::DateX, MergeKeys::Time};
    return keys;
}

QString placeholder(const QString &key)
{
    return QLatin1Char('%') + key + QLatin1Char('%');
}

} // namespace

void MainWindow::setMergeClock(std::function<QDateTime()> clock)
{
    mergeClock() = std::move(clock);
}

QString MainWindow::keywordValue(const QString &key) const
{
    const QDateTime time = now();
    const QLocale locale = QLocale::system();
    if (key == MergeKeys::Sequence)
        return m_seqMenu ? m_seqMenu->sequenceText() : QString();
    if (key == MergeKeys::Row)
        return m_mergeMenu ? m_mergeMenu->currentRowText() : QString();
    if (key == MergeKeys::Date)
        return locale.toString(time.date(), QStringLiteral("ddd MMM d yyyy"));
    if (key == MergeKeys::Dates)
        return locale.toString(time.date(), QLocale::ShortFormat);
    if (key == MergeKeys::DateX)
        return locale.toString(time.date(), QLocale::LongFormat);
    if (key == MergeKeys::Time)
        return time.time().toString(QStringLiteral("hh:mm:ss"));
    return QString();
}

QList<QPair<QString, QString>> MainWindow::columnValues() const
{
    // A name that occurs twice takes the leftmost column's cell, for display and print.
    QList<QPair<QString, QString>> values;
    if (!m_mergeMenu)
        return values;
    QSet<QString> seen;
    const QStringList names = m_mergeMenu->columnNames();
    for (int column = 0; column < names.size(); ++column) {
        const QString &name = names.at(column);
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        values.append({name, m_mergeMenu->cellText(column)});
    }
    return values;
}

QString MainWindow::mergeValue(const QString &key)
{
    if (key.isEmpty())
        return QString();
    if (valueKeywords().contains(key))
        return keywordValue(key);
    if (m_mergeMenu) {
        const int column = int(m_mergeMenu->columnNames().indexOf(key));
        if (column >= 0)
            return m_mergeMenu->cellText(column);
    }
    return QString();
}

QString MainWindow::expandSpecialText(const QString &text)
{
    // A placeholder whose values would make the text too long stays as it is: the edits
    // that take such a text ask first, and refuse it.
    QString result = text;
    const auto expand = [&result](const QString &key, const QString &value) {
        fillPlaceholder(result, key, value);
    };
    for (const QString &key : valueKeywords())
        expand(key, keywordValue(key));
    const QStringList names = m_mergeMenu ? m_mergeMenu->columnNames() : QStringList();
    for (const QString &name : names) {
        // "%%" is plain text, not the placeholder of a nameless column.
        if (!name.isEmpty())
            expand(name, mergeValue(name));
    }
    return result;
}

QList<QPair<QString, QString>> MainWindow::mergeRun() const
{
    QList<QPair<QString, QString>> run = columnValues();
    for (const QString &key : valueKeywords())
        run.append({key, keywordValue(key)});
    // Last: a special text is complete.
    run.append({MergeKeys::Special, QString()});
    return run;
}

void MainWindow::mergeItem(MergeItem *item)
{
    item->applyRun(mergeRun());
    updateDynamicLength();
}

bool MainWindow::mergeFits(const QList<QPair<MergeItem *, QString>> &itemsAndKeys)
{
    return m_scene->hasRoomForRun(mergeRun(), itemsAndKeys);
}

bool MainWindow::mergeAll(bool *refused)
{
    const Scene::MergeOutcome outcome = m_scene->mergeRun(mergeRun());
    if (refused)
        *refused = outcome == Scene::MergeOutcome::Refused;
    // The pages that give the values show those the label's items hold: after a refusal
    // the ones they took last.
    if (outcome == Scene::MergeOutcome::Refused) {
        if (m_seqMenu)
            m_seqMenu->showTaken();
        if (m_mergeMenu)
            m_mergeMenu->showTakenRow();
    } else {
        if (m_seqMenu)
            m_seqMenu->keepTaken();
        if (m_mergeMenu)
            m_mergeMenu->keepTakenRow();
    }
    updateDynamicLength();
    m_scene->update();
    return outcome == Scene::MergeOutcome::Undrawable;
}

void MainWindow::bindMergeKey(const QString &key, const std::function<bool(int)> &typeMatches)
{
    QList<MergeItem *> bound;
    QList<QPair<MergeItem *, QString>> rebound;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *graphics : selected) {
        MergeItem *item = toMergeItem(graphics);
        if (!item || !typeMatches(graphics->type()))
            continue;
        bound.append(item);
        if (item->mergeKey() != key)
            rebound.append({item, key});
    }
    // The values the new key brings are measured and drawn first: refused, nothing
    // changes.
    const MergeItem::Run run = mergeRun();
    QList<const CanvasItem *> reboundItems;
    for (const auto &[item, newKey] : std::as_const(rebound))
        reboundItems.append(item);
    const auto takeKey = [&](const CanvasItem &, CanvasItem &copy) {
        if (MergeItem *item = toMergeItem(copy.graphicsItem())) {
            item->setMergeKey(key);
            item->applyRun(run);
        }
    };
    if (!rebound.isEmpty() && (!mergeFits(rebound) || !m_scene->drawsAfter(reboundItems, takeKey))) {
        showItemsAfterRefusal();
        return;
    }
    const kelvane::TellOnce once; // items that cannot be drawn say so once
    QList<MergeItem *> items;
    QStringList keys;
    QStringList texts;
    for (const auto &[item, newKey] : std::as_const(rebound)) {
        items.append(item);
        keys.append(item->mergeKey());
        texts.append(item->text());
        item->setMergeKey(newKey);
        mergeItem(item);
    }
    if (bound.isEmpty())
        return;
    updateItemState(bound.first()->graphicsItem());
    // Recorded even when no key changed: the user asked for a change.
    History::instance()->add(new OpMergeKey(items, keys, texts));
}

void MainWindow::setMergeKeySlot(const QString &key, int type)
{
    bindMergeKey(key, [type](int itemType) { return itemType == type; });
}

void MainWindow::setMergeKeySlot(const QString &key)
{
    const QList<QGraphicsItem *> selected = selectedItems();
    const bool any = std::any_of(selected.cbegin(), selected.cend(),
                                 [](QGraphicsItem *item) { return toMergeItem(item) != nullptr; });
    if (!any) {
        showWarning(this, tr("Warning"), tr("No selected Barcode or Text item found"));
        return;
    }
    bindMergeKey(key, [](int) { return true; });
}

void MainWindow::setSequenceSlot()
{
    setMergeKeySlot(MergeKeys::Sequence);
}

bool MainWindow::usesMergeData() const
{
    const QStringList names = m_mergeMenu ? m_mergeMenu->columnNames() : QStringList();
    if (names.isEmpty())
        return false;
    const QList<QGraphicsItem *> all = m_scene->canvasItems();
    for (QGraphicsItem *graphics : all) {
        const MergeItem *item = toMergeItem(graphics);
        if (!item || item->mergeKey().isEmpty())
            continue;
        if (!item->isSpecial()) {
            if (names.contains(item->mergeKey()))
                return true;
            continue;
        }
        const QString special = item->specialText();
        for (const QString &name : names) {
            if (special.contains(placeholder(name)))
                return true;
        }
    }
    return false;
}

bool MainWindow::usesSequence() const
{
    const QList<QGraphicsItem *> all = m_scene->canvasItems();
    return std::any_of(all.cbegin(), all.cend(), [](QGraphicsItem *graphics) {
        const MergeItem *item = toMergeItem(graphics);
        return item
               && (item->mergeKey() == MergeKeys::Sequence
                   || (item->isSpecial() && item->specialText().contains(placeholder(MergeKeys::Sequence))));
    });
}

// A row or number the label cannot take is never printed: its box has said why. A label
// that still holds an item it cannot draw is stopped by the print itself.
void MainWindow::previewMerge()
{
    bool refused = false;
    mergeAll(&refused);
    if (refused)
        m_printAccepted = false;
}

void MainWindow::seqPreviewSlot(bool)
{
    previewMerge();
}

void MainWindow::mergePreviewSlot(bool)
{
    previewMerge();
}

void MainWindow::setMergeListSlot(const QStringList &columns)
{
    // No page may hold an item while its key list changes.
    const QList<QGraphicsItem *> selected = selectedItems();
    m_scene->clearSelection();
    QStringList keys;
    keys << noMergeKeyEntry() << columns << valueKeywords() << MergeKeys::Special;
    if (m_textMenu)
        m_textMenu->setMergeList(keys);
    if (m_linearMenu)
        m_linearMenu->setMergeList(keys);
    if (m_twoDMenu)
        m_twoDMenu->setMergeList(keys);
    if (m_mergeMenu)
        m_mergeMenu->setMergeList(keys);
    mergePreviewSlot(false);
    m_scene->selectItems(selected);
}
