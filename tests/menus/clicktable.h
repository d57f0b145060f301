#pragma once

#include <QAbstractButton>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

// Clicks each named button of a page and checks that exactly its own signal went out,
// once, and no other signal of the page. Pairs: the button's object name and the signal's
// signature as the meta-object names it ("textSignal()").
inline void verifyClickSignals(QObject *page, const QList<QPair<QString, QByteArray>> &table)
{
    const QMetaObject *meta = page->metaObject();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QByteArray> names;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        spies.push_back(std::make_unique<QSignalSpy>(page, method));
        names << method.methodSignature();
    }
    for (const auto &[button, signal] : table) {
        QVERIFY2(names.contains(signal), signal.constData());
        auto *widget = page->findChild<QAbstractButton *>(button);
        QVERIFY2(widget, qPrintable(button));
        for (auto &spy : spies)
            spy->clear();
        QTest::mouseClick(widget, Qt::LeftButton);
        for (int i = 0; i < int(spies.size()); ++i) {
            const int expected = names.at(i) == signal ? 1 : 0;
            QVERIFY2(spies[i]->count() == expected,
                     qPrintable(QStringLiteral("%1 -> %2: %3 times")
                                    .arg(button, QString::fromLatin1(names.at(i)))
                                    .arg(spies[i]->count())));
        }
    }
}
