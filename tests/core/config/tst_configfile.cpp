/*
 * Checks how a Config writes its settings as a binary section and reads them back across the range
 * of accepted versions. Each test starts from a fresh Config and feeds it bytes that were either
 * saved by a Config or built field by field by the two section helpers, then compares the getters,
 * the modified flag and the recorded signals. A refused section must leave the Config untouched,
 * while a readable section with single unusable values must load and keep or limit just those. The
 * helpers, the byte dump and the numeric offsets all depend on one field order, so a change of the
 * format touches them together.
 */
#include "privatehome.h"
#include "configfixture.h"
#include "streamversion.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

#include <cmath>

using namespace kelvane;
using test::SignalLog;

namespace {

// Reads one section from the bytes and, if asked, reports where the stream stopped, so a caller
// can tell a full read from a refusal before the first byte.
bool load(Config *c, const QByteArray &bytes, int version, qint64 *position = nullptr)
{
    QDataStream in(bytes);
    // The stream version decides how Qt types are encoded, so it has to be the one the helpers
    // below write with.
    in.setVersion(StreamVersion);
    const bool ok = c->load(in, version);
    if (position)
        *position = in.device()->pos();
    return ok;
}

// A section of an older file: sizes as dots, no resolution.
QByteArray oldSection(bool userSelect, qint32 widthDots, qint32 lengthDots, qint32 orientation)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    // The static type of each value fixes its size in the stream: 1 byte for a bool, 4 for a
    // qint32, 8 for a double. Dropping a cast or changing a parameter's type can shift every field
    // after it.
    out << userSelect << widthDots << lengthDots << qint32(0) << qint32(0) << QString("9/10")
        << QString("9/10") << true << orientation << qint32(0) << true << QSizeF(0.125, 0.125)
        << QSizeF(2.0, 2.0);
    return bytes;
}

// The current layout, with sizes as doubles in inches. The last two doubles are the resolution, 16
// bytes in all, so chopped(16) turns the result into a section of version 2000023.
QByteArray section(bool userSelect, double width, double length, qint32 orientation = 1,
                   const QString &scale = "9/10", const QString &zoom = "9/10",
                   qint32 labelType = 0, qint32 ribbonType = 0, qint32 units = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << userSelect << width << length << labelType << ribbonType << scale << zoom << true
        << orientation << units << true << QSizeF(0.125, 0.125) << QSizeF(2.0, 2.0) << 304.8
        << 300.0;
    return bytes;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without the ending, which
// then runs once for each row.
class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void writesTheSectionByteForByte();
    void roundTrip();
    void equalSectionEmitsNothing();
    void versionsOutsideTheRangeAreRefused_data();
    void versionsOutsideTheRangeAreRefused();
    void cutOrDamagedSectionsAreRefused();
    void olderFilesKeepDotsAndAssumedResolution();
    void modeThatCannotBeMatched();
    void sizesAreValidated_data();
    void sizesAreValidated();
    void unusableStepsAreKept();
    void codesOutOfRangeAreKept_data();
    void codesOutOfRangeAreKept();
};

// Qt Test runs this after each test function and each data row, so neither the Config nor a
// changed shell directory reaches the next one.
void TestConfigFile::cleanup()
{
    Config::destroy();
    setShellDirectoryOverride(kelvane::test::privateShellDirectory());
}

void TestConfigFile::writesTheSectionByteForByte()
{
    Config *c = test::freshConfig(true);
    // A value other than the fresh one, so that the units field is not zero in the bytes and the
    // Config counts as modified before it is saved.
    c->setUnits(1);
    QVERIFY(c->isModified());
    const QByteArray golden = QByteArray::fromHex(
        "01"                                 // user's label
        "4010000000000000"                   // width 4.0 inches
        "4010000000000000"                   // length 4.0 inches
        "00000000"                           // label type 0
        "00000000"                           // ribbon type 0
        "00000008" "0039002f00310030"        // "9/10" scale
        "00000008" "0039002f00310030"        // "9/10" zoom
        "01"                                 // dynamic length
        "00000001"                           // orientation 1
        "00000001"                           // millimetres
        "01"                                 // snap to grid
        "3fc0000000000000" "3fc0000000000000" // inch grid 0.125 x 0.125
        "4000000000000000" "4000000000000000" // millimetre grid 2 x 2
        "40730ccccccccccd"                   // 304.8 dots per inch along x (the length)
        "4072c00000000000");                 // 300 along y
    // Compared as hex text so that a failure prints readable bytes. Saving also clears the
    // modified flag, which the next check relies on.
    QCOMPARE(test::savedBytes(*c).toHex(), golden.toHex());
    QVERIFY(!c->isModified());
}

// Everything but the grids comes back; the resolution recorded is the printer's.
void TestConfigFile::roundTrip()
{
    Config *c = test::freshConfig(true);
    c->setOrientation(0);
    c->setUserLabelSize(QSizeF(2.5, 6.5));
    c->setUserLabelType(4);
    c->setRibbonType(1);
    c->setScaleIncrement(Fraction(4, 5));
    c->setZoomIncrement(Fraction(3, 4));
    c->setDynamicLength(false);
    c->setUnits(1);
    c->setSnapToGrid(false);
    c->setUsGridSize(QSizeF(0.25, 0.25));
    const QByteArray bytes = test::savedBytes(*c);

    Config *d = test::freshConfig(true);
    // The log starts after the fresh Config is set up, so it holds what the load emits.
    SignalLog log(d);
    qint64 position = 0;
    QVERIFY(load(d, bytes, LabelFileVersion, &position));
    // The load must stop exactly at the end of the section, neither short of it nor beyond.
    QCOMPARE(position, bytes.size());
    // In orientation 0 the canvas is width by length: 2.5 x 300 = 750 and 6.5 x 304.8 = 1981.2, so
    // 1981. Size and orientation both change, yet the canvas is announced once, after the single
    // settings.
    QCOMPARE(log.take(), (QStringList{"scale 4/5", "zoom 3/4", "dynamic 0", "units 1",
                                      "canvas 750x1981", "colors"}));
    QCOMPARE(d->userLabelWidth(), 2.5);
    QCOMPARE(d->userLabelLength(), 6.5);
    QCOMPARE(d->userLabelType(), 4);
    QCOMPARE(d->ribbonType(), 1);
    QCOMPARE(d->orientation(), 0);
    QVERIFY(!d->snapToGrid());
    QCOMPARE(d->usGridSize(), QSizeF(0.125, 0.125)); // the settings' grid stays
    QCOMPARE(d->fileDpi(), d->printerDpi());
    QVERIFY(!d->isModified());
}

void TestConfigFile::equalSectionEmitsNothing()
{
    Config *c = test::freshConfig(false);
    const QByteArray bytes = test::savedBytes(*c);
    // Going to 1 and back leaves every value equal to the saved one but the Config still modified;
    // the load has to clear that flag without a signal.
    c->setUnits(1);
    c->setUnits(0);
    QVERIFY(c->isModified());
    SignalLog log(c);
    QVERIFY(load(c, bytes, LabelFileVersion));
    QVERIFY(log.take().isEmpty());
    QVERIFY(!c->isModified());
}

void TestConfigFile::versionsOutsideTheRangeAreRefused_data()
{
    QTest::addColumn<int>("version");
    // The nearest versions outside the range: 2000016 is loaded in sizesAreValidated, and 2000024
    // is the one the message names.
    QTest::newRow("too old") << 2000015;
    QTest::newRow("too new") << 2000025;
}

void TestConfigFile::versionsOutsideTheRangeAreRefused()
{
    QFETCH(int, version);
    Config *c = test::freshConfig(true);
    test::MessageRecorder messages;
    // Starts at -1 so that the 0 expected below is really the stream's position: the version is
    // refused before anything is read.
    qint64 position = -1;
    QVERIFY(!load(c, test::savedBytes(*c), version, &position));
    QCOMPARE(position, 0);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.records()[0].kind, MessageKind::Warning);
    QCOMPARE(messages.records()[0].title, QString("Warning"));
    QCOMPARE(messages.records()[0].text, QString("Invalid canvas file version (%1 != 2000024)").arg(version));
}

// A section cut anywhere, or with a damaged text, fails and changes nothing.
void TestConfigFile::cutOrDamagedSectionsAreRefused()
{
    Config *source = test::freshConfig(true);
    // Width and units differ from a fresh Config's 4.0 and 0, so a partly applied section would
    // show in the checks below.
    source->setUserLabelSize(QSizeF(3.0, 3.0));
    source->setUnits(1);
    const QByteArray full = test::savedBytes(*source);

    Config *c = test::freshConfig(true);
    SignalLog log(c);
    for (int size = 0; size < full.size(); ++size)
        QVERIFY2(!load(c, full.left(size), LabelFileVersion), qPrintable(QString::number(size)));
    QByteArray damaged = full;
    // Offset 25 follows 1 byte of mode, two doubles and two 4-byte types: 1 + 16 + 8. It is the
    // high byte of the big-endian length, so 00000008 becomes 7f000008.
    damaged[25] = char(0x7f); // the scale text's length: far beyond the section
    QVERIFY(!load(c, damaged, LabelFileVersion));
    QVERIFY(log.take().isEmpty());
    QCOMPARE(c->userLabelWidth(), 4.0);
    QCOMPARE(c->units(), 0);
    // No file has been loaded successfully yet, so the file's resolution is still the unset value.
    QCOMPARE(c->fileDpi(), QSizeF(-1.0, -1.0));

    // Files before 2000024 end after the grids.
    const QByteArray older = section(true, 3.0, 3.0).chopped(16);
    QVERIFY(!load(c, older.chopped(1), 2000023));
    QVERIFY(log.take().isEmpty());
    QVERIFY(load(c, older, 2000023));
}

void TestConfigFile::olderFilesKeepDotsAndAssumedResolution()
{
    Config *c = test::freshConfig(false);
    c->setPrinterType(2);
    QVERIFY(load(c, oldSection(true, 1200, 812, 1), 2000018));
    // Dots are divided by this printer's 203 per inch, giving about 5.91 inches here and 812 / 203
    // = 4.0 below. The file's resolution is nevertheless the assumed 305 x 300, with 305 along the
    // length, which is x in orientation 1.
    QCOMPARE(c->userLabelWidth(), 1200 / 203.0);
    QCOMPARE(c->userLabelLength(), 4.0);
    QCOMPARE(c->fileDpi(), QSizeF(305.0, 300.0));

    // From 2000019 on the sizes are inches; the resolution comes with 2000024.
    QVERIFY(load(c, section(true, 4.0, 4.0, 0).chopped(16), 2000023));
    QCOMPARE(c->orientation(), 0);
    // Orientation 0 puts the length along y, so the assumed pair swaps.
    QCOMPARE(c->fileDpi(), QSizeF(300.0, 305.0));
}

// A file made from the installed stock, opened where no stock can be matched: the mode
// stays, both signals still tell the listeners.
void TestConfigFile::modeThatCannotBeMatched()
{
    Config *c = test::freshConfig(true);
    SignalLog log(c);
    QVERIFY(load(c, section(false, 4.0, 4.0), LabelFileVersion));
    QVERIFY(c->isUserSelect());
    // The size equals the fresh one, 4 x 304.8 = 1219.2 by 4 x 300 = 1200, so these signals come
    // from the refused mode and not from a changed value.
    QCOMPARE(log.take(), (QStringList{"canvas 1219x1200", "colors"}));

    c->setSupplyDetected(true); // now it can: the stock's mode is taken
    QVERIFY(!c->isUserSelect());
    QVERIFY(load(c, section(true, 4.0, 4.0), LabelFileVersion));
    QVERIFY(c->isUserSelect());
}

void TestConfigFile::sizesAreValidated_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("storedWidth");
    QTest::addColumn<double>("storedLength");
    QTest::newRow("fine") << 2.0 << 3.0 << 2.0 << 3.0;
    QTest::newRow("nan and negative") << std::nan("") << -1.0 << 4.0 << 4.0;
    // Infinity keeps the current size like the other unusable values; only finite sizes that are
    // too large are cut to 100 inches.
    QTest::newRow("zero and infinite") << 0.0 << HUGE_VAL << 4.0 << 4.0;
    QTest::newRow("too long") << 1e12 << 250.0 << 100.0 << 100.0;
}

void TestConfigFile::sizesAreValidated()
{
    QFETCH(double, width);
    QFETCH(double, length);
    QFETCH(double, storedWidth);
    QFETCH(double, storedLength);
    Config *c = test::freshConfig(true);
    QVERIFY(load(c, section(true, width, length), LabelFileVersion));
    QCOMPARE(c->userLabelWidth(), storedWidth);
    QCOMPARE(c->userLabelLength(), storedLength);

    // The second load starts from the sizes just stored. In the first row the negative width
    // therefore keeps 2.0, not the fresh 4.0, which shows that the current value is kept and not a
    // default. INT_MAX dots is a finite length far above the limit and becomes 100.
    QVERIFY(load(c, oldSection(true, INT_MIN, INT_MAX, 1), 2000016));
    QCOMPARE(c->userLabelWidth(), storedWidth);
    QCOMPARE(c->userLabelLength(), 100.0);
}

// Steps that are no number above 0 keep the current ones, without a signal.
void TestConfigFile::unusableStepsAreKept()
{
    Config *c = test::freshConfig(true);
    SignalLog log(c);
    // The scale is zero and the zoom has no value at all; neither makes the load fail.
    QVERIFY(load(c, section(true, 4.0, 4.0, 1, "0/5", "1/0"), LabelFileVersion));
    QVERIFY(log.take().isEmpty());
    QCOMPARE(c->scaleIncrement().toString(), QString("9/10"));
    QCOMPARE(c->zoomIncrement().toString(), QString("9/10"));
    QVERIFY(load(c, section(true, 4.0, 4.0, 1, "4/5", "9/10"), LabelFileVersion));
    // Only the step that differs is announced; the equal zoom and size stay silent.
    QCOMPARE(log.take(), QStringList{"scale 4/5"});
}

void TestConfigFile::codesOutOfRangeAreKept_data()
{
    QTest::addColumn<int>("labelType");
    QTest::addColumn<int>("ribbonType");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("units");
    QTest::addColumn<QList<int>>("stored"); // label type, ribbon type, orientation, units
    // INT_MIN and -1 test the lower side, 3 and 2 the upper side of orientation and units.
    QTest::newRow("all out of range") << -1 << INT_MIN << 3 << 2 << QList<int>{2, 1, 0, 1};
    QTest::newRow("negative orientation and units") << 2 << 1 << -1 << -5 << QList<int>{2, 1, 0, 1};
    QTest::newRow("in range") << 7 << 0 << 1 << 0 << QList<int>{7, 0, 1, 0};
}

// A label type, ribbon type, orientation or unit that no setter would take keeps the
// current one; the rest of the section is still read.
void TestConfigFile::codesOutOfRangeAreKept()
{
    QFETCH(int, labelType);
    QFETCH(int, ribbonType);
    QFETCH(int, orientation);
    QFETCH(int, units);
    QFETCH(QList<int>, stored);
    Config *c = test::freshConfig(true);
    // Moves all four codes away from the fresh 0, 0, 1, 0 first, so that a code reset to its
    // default cannot pass for one that was kept.
    QVERIFY(load(c, section(true, 4.0, 4.0, 0, "9/10", "9/10", 2, 1, 1), LabelFileVersion));
    QCOMPARE((QList<int>{c->userLabelType(), c->ribbonType(), c->orientation(), c->units()}),
             (QList<int>{2, 1, 0, 1}));
    QVERIFY(load(c, section(true, 3.0, 4.0, orientation, "9/10", "9/10", labelType, ribbonType, units),
                 LabelFileVersion));
    QCOMPARE((QList<int>{c->userLabelType(), c->ribbonType(), c->orientation(), c->units()}), stored);
    // The width changed from 4.0 in the same load, so a bad code did not stop the other fields
    // from being applied.
    QCOMPARE(c->userLabelWidth(), 3.0);
}

// The include after this line brings in the moc code that a Q_OBJECT class defined in a .cpp file
// needs.
QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
