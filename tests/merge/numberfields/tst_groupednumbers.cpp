// The sequence page's and the merge page's number fields in English and German: a number
// written with the language's group separator ("1,000", "1.000"), typed or pasted, is the
// number it says: the separator is dropped and the digits stand.
#include "mergemenu.h"
#include "seqmenu.h"

#include "folders.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

using kelvane::test::child;

// Qt Test runs the slots by name: initTestCase once at the start, the _data slot to build the
// table, then the test and cleanup for each row.
class TestGroupedNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kelvane::setDesktopModeSource([] { return true; }); }
    // Runs after a failed row too, so one row's language does not leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void groupedNumbersAreTheirNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("sequence");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("grouped");
        // Two languages times four fields gives eight rows, each named after its locale and field,
        // such as "de_DE endRow".
        for (const auto &[locale, grouped] : {std::pair{"en_US", "1,000"}, std::pair{"de_DE", "1.000"}}) {
            for (const auto &[sequence, field] : {std::pair{true, "endVal"}, std::pair{true, "startVal"},
                                                  std::pair{false, "endRow"}, std::pair{false, "startRow"}}) {
                QTest::addRow("%s %s", locale, field)
                    << QString::fromLatin1(locale) << sequence << QString::fromLatin1(field)
                    << QString::fromLatin1(grouped);
            }
        }
    }

    void groupedNumbersAreTheirNumber()
    {
        QFETCH(QString, locale);
        QFETCH(bool, sequence);
        QFETCH(QString, field);
        QFETCH(QString, grouped);
        // Set before the page is built, because a widget takes the default locale at construction.
        QLocale::setDefault(QLocale(locale));
        // The second character of "1,000" or "1.000" must be the locale's own separator, or the
        // row would be testing some other character.
        QCOMPARE(QLocale().groupSeparator(), grouped.mid(1, 1));

        // A page whose rows go to 5000 (a table of that many rows, or a sequence's end).
        std::unique_ptr<QWidget> page;
        if (sequence) {
            auto *seq = new SeqMenu;
            child<QLineEdit>(seq, "endVal")->setText(QStringLiteral("5000"));
            page.reset(seq);
        } else {
            auto *merge = new MergeMenu;
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_6);
            // The second value is the 5000 rows; writer and reader use the same stream version so
            // that the bytes decode as written.
            out << qint32(1) << qint32(5000) << qint32(0) << qint32(0);
            QDataStream in(bytes);
            in.setVersion(QDataStream::Qt_4_6);
            QVERIFY(merge->load(in, 2000024));
            page.reset(merge);
        }
        QLineEdit *edit = child<QLineEdit>(page.get(), qPrintable(field));
        // Kept so that the typing pass starts from the original text, not from the "1000" the
        // paste left behind.
        const QString before = edit->text();

        // Pasted whole or typed, the separator is dropped and the digits make the number
        // the page uses.
        edit->setFocus();
        edit->selectAll();
        QApplication::clipboard()->setText(grouped);
        // Real key events send the text through the field's input handling, which setText would
        // not exercise.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("1000"));
        edit->setText(before);
        edit->selectAll();
        QTest::keyClicks(edit, grouped);
        QCOMPARE(edit->text(), QStringLiteral("1000"));
        if (sequence) {
            auto *seq = static_cast<SeqMenu *>(page.get());
            // With startVal under test the run is 1000 to 5000, which is 5000 - 1000 + 1 = 4001
            // labels; with endVal it is 5 to 1000, which is 996.
            const int start = field == QLatin1String("startVal") ? 1000 : 5;
            child<QLineEdit>(seq, "startVal")->setText(QString::number(start));
            QCOMPARE(seq->first(), start);
            // Starts at 1 because first() has already given the first label.
            int labels = 1;
            while (seq->hasNext()) {
                seq->next();
                ++labels;
            }
            QCOMPARE(labels, field == QLatin1String("startVal") ? 4001 : 996);
        } else {
            auto *merge = static_cast<MergeMenu *>(page.get());
            merge->firstRow();
            // Only startRow moves the first row to 1000; for endRow it stays 1, and the text check
            // below covers the field after firstRow() has run.
            QCOMPARE(merge->currentRowNumber(), field == QLatin1String("startRow") ? 1000 : 1);
            QCOMPARE(child<QLineEdit>(merge, qPrintable(field))->text(), QStringLiteral("1000"));
        }
    }
};

QTEST_MAIN(TestGroupedNumbers)
#include "tst_groupednumbers.moc"
