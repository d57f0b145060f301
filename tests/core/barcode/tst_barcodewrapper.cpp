/*
 * Drives the barcode wrapper through failing and succeeding calls, and checks both the status each
 * call returns and the message boxes it raises. A MessageRecorder is set up before the first
 * wrapper call of a test, so its count covers everything that test does. Handles come from bcOpen
 * and go back through bcClose, which also lowers the attach count, so a test that opens one must
 * close it to leave the count at 0.
 */
#include "barcodewrapper.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

using namespace kelvane;
using kelvane::test::MessageRecorder;

class TestBarcodeWrapper : public QObject
{
    Q_OBJECT

private slots:
    void failingCallShowsNameAndLibraryText_data();
    void failingCallShowsNameAndLibraryText();
    void defaultTextWhenTheLibraryHasNone();
    void setTextReportNamesTheData();
    void openCloseKeepsTheAttachCountBalanced();
    void failedDetachMakesCloseAnswerInvalidArgument();
};

void TestBarcodeWrapper::failingCallShowsNameAndLibraryText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("unsupported type") << 999 << QByteArray("1")
                                      << "bcSetBCType: Barcode type 999 is not supported";
    QTest::newRow("EAN-13 wrong length")
        << 13 << QByteArray("12345678901") << "bcCreate: EAN-13 needs 12 digits (13 with the check digit), not 11";
    // The check digit of 123456789012 is 8: the digits weigh 1 and 3 in turn, giving 26 + 3 * 22 =
    // 92, and 8 more reach 100.
    QTest::newRow("EAN-13 bad check digit")
        << 13 << QByteArray("1234567890120") << "bcCreate: Error 275: Invalid check digit '0', expecting '8'";
    QTest::newRow("UPC-A letters") << 34 << QByteArray("1234567890A") << "bcCreate: UPC-A data may hold digits only";
    QTest::newRow("Code 39 invalid character") << 8 << QByteArray("a~b") << "bcCreate: Error 324: Invalid character in data";
}

void TestBarcodeWrapper::failingCallShowsNameAndLibraryText()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);

    MessageRecorder boxes;
    BCHandle h = bcOpen();
    QVERIFY(h);
    const bool typeTaken = bcSetBCType(h, type) == 0;
    // Type 999 is already refused by bcSetBCType. Calling bcCreate after that could add a second
    // box, while exactly one is expected.
    if (typeTaken) {
        QCOMPARE(bcSetTextA(h, data.constData(), int(data.size())), 0);
        QVERIFY(bcCreate(h) != 0);
    }
    QCOMPARE(bcClose(h), 0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.records().at(0).kind, MessageKind::Critical);
    QCOMPARE(boxes.records().at(0).title, QStringLiteral("Barcode Library Error"));
    QVERIFY2(boxes.records().at(0).text.startsWith(text), qPrintable(boxes.records().at(0).text));
}

void TestBarcodeWrapper::defaultTextWhenTheLibraryHasNone()
{
    MessageRecorder boxes;
    QCOMPARE(bcCheck("bcCreate", 0), 0);
    QCOMPARE(boxes.count(), 0);
    // An unknown status comes back unchanged; only the text of the box is a default.
    QCOMPARE(bcCheck("bcCreate", 4242), 4242);
    QCOMPARE(boxes.texts(), QStringList{"bcCreate: Barcode library function failed!"});
}

void TestBarcodeWrapper::setTextReportNamesTheData()
{
    MessageRecorder boxes;
    BCHandle h = bcOpen();
    QByteArray data(20000, '1');
    // The zero byte shows that the length passed in counts: measured up to that byte, the data
    // would be 3 bytes long, not 20000.
    data[3] = '\0';
    QVERIFY(bcSetTextA(h, data.constData(), int(data.size())) != 0);
    bcClose(h);
    QCOMPARE(boxes.titles(), QStringList{"BCSetTextA(111)"});
    QVERIFY(boxes.texts().at(0).startsWith("Barcode data too long"));
}

void TestBarcodeWrapper::openCloseKeepsTheAttachCountBalanced()
{
    MessageRecorder boxes;
    // The second round shows that the library can be attached again after the count has dropped to
    // 0.
    for (int i = 0; i < 2; ++i) {
        BCHandle h = bcOpen();
        QVERIFY(h);
        QCOMPARE(barcodeAttachCount(), 1);
        QCOMPARE(bcClose(h), 0);
        QCOMPARE(barcodeAttachCount(), 0);
    }
    // Closing the null handle of a failed open only detaches.
    bcAttach();
    QCOMPARE(bcClose(nullptr), 0);
    QCOMPARE(barcodeAttachCount(), 0);
    QCOMPARE(boxes.count(), 0);
}

void TestBarcodeWrapper::failedDetachMakesCloseAnswerInvalidArgument()
{
    MessageRecorder boxes;
    BCHandle h = bcOpen();
    QCOMPARE(BCDetach(), 1); // the library is detached behind the wrapper's back
    QCOMPARE(bcClose(h), BarcodeInvalidArgument);
    // The count drops to 0 even though the detach failed, so the next open starts balanced.
    QCOMPARE(barcodeAttachCount(), 0);
    QCOMPARE(boxes.titles(), QStringList{"bcDetach"});
    QCOMPARE(boxes.texts(), QStringList{"BCDetach failed"});
}

QTEST_MAIN(TestBarcodeWrapper)
#include "tst_barcodewrapper.moc"
