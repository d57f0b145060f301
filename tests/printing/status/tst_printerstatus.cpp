// The printer model words, the status codes' texts, the supply record and the supply
// details dialog.
#include "../setupfixture.h"
#include "printermodel.h"
#include "printerstatussource.h"
#include "supply.h"
#include "supplydialog.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Checks the conversions behind the printer status display against tables of rows, then the supply
// record and the dialog that edits it. initSupply decodes a 16-character record into shared state
// that currentSupplyFields and getters such as getRollWidthInches read, so a test decodes the
// record it means to check before asking them. The tests that edit take a fresh Config, type
// through editSupply, decode the stored identifier again and compare. The dialog's texts follow
// the default locale, which one test changes and puts back.
class TestPrinterStatus : public QObject
{
    Q_OBJECT

private:
    // Runs the supply dialog with the given edits typed in, closing it however.
    bool editSupply(Config &config, const QList<QPair<const char *, QString>> &typed)
    {
        // The hook plays the user: it is handed the dialog that runSupplyDialog opens, finds each
        // edit by its caption, fills it and gives back the dialog's result.
        kelvane::setDialogHook([&](QDialog *d) {
            auto *dialog = qobject_cast<SupplyDialog *>(d);
            for (const auto &[caption, text] : typed)
                dialog->edit(caption)->setText(text);
            // Rejected does not discard the edits: the tests below still get true back and find
            // the typed values stored.
            return int(QDialog::Rejected);
        });
        const bool stored = runSupplyDialog(config);
        // The hook refers to this call's arguments, so it must be taken out before they go; a
        // later dialog would otherwise run it on dead references.
        kelvane::setDialogHook({});
        return stored;
    }

private slots:
    // The column model is what the model word alone gives, found what a whole printer name gives.
    // The two differ only for Office Pelix: the word gives 1, but without the brand the name gives
    // -1, no match.
    void printerTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("found");
        QTest::newRow("fendo") << "Korvel Fendo 203" << 32 << 32;
        QTest::newRow("rassa") << "KORVEL rassa" << 16 << 16;
        QTest::newRow("brand only") << "Korvel 300" << -1 << -1;
        QTest::newRow("no brand") << "Office Pelix" << 1 << -1;
        // The words have a fixed priority that ignores their place in the name: Rassa stands first
        // here, yet the answer is Fendo's 32 and not Rassa's 16.
        QTest::newRow("fendo before rassa") << "Korvel Rassa Fendo" << 32 << 32;
        QTest::newRow("vonta before rassa") << "korvel-rassa-vonta" << 64 << 64;
        QTest::newRow("pelix first") << "Korvel Ulmar Pelix" << 1 << 1;
        QTest::newRow("non-ASCII") << QString::fromUtf8("Korvel Drumo Büro ½") << 2 << 2;
        QTest::newRow("empty") << "" << -1 << -1;
    }

    void printerTypes()
    {
        QFETCH(QString, name);
        QFETCH(int, model);
        QFETCH(int, found);
        QCOMPARE(printerTypeForModel(name), model);
        QCOMPARE(printerTypeForName(name), found);
    }

    // The code is the number before the first comma and the text is looked up from that code:
    // "60,busy,x" gives 60, and 60 gives "Data in process".
    void statusTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ready") << "0" << 0 << "Ready";
        QTest::newRow("with fields") << "60,busy,x" << 60 << "Data in process";
        QTest::newRow("head up") << "4" << 4 << "Print head is up";
        QTest::newRow("pause") << "20" << 20 << "Pause";
        // A code without a text gives an empty string and does not fall back to Ready; 255 and 254
        // behave the same.
        QTest::newRow("no text") << "12" << 12 << QString();
        QTest::newRow("offline") << "255,offline" << 255 << QString();
        QTest::newRow("spooler") << "254" << 254 << QString();
        // A status that is no number counts as 0, so it reads as Ready.
        QTest::newRow("no number") << "abc" << 0 << "Ready";
    }

    void statusTexts()
    {
        QFETCH(QString, status);
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(printerStatusCode(status), code);
        QCOMPARE(printerStatusText(code), text);
    }

    // The state is the IPP printer state: 3 idle, 4 processing, 5 stopped. Alone these give 0, 50
    // and 20; a queue that accepts no jobs, or one of the reasons below, overrides them.
    void cupsQueueStatusCodes_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<QString>("code");
        QTest::newRow("idle") << 3 << QStringList{"none"} << true << "0";
        QTest::newRow("printing") << 4 << QStringList{"none"} << true << "50";
        QTest::newRow("stopped") << 5 << QStringList{"paused"} << true << "20";
        QTest::newRow("not accepting") << 3 << QStringList{"none"} << false << "255";
        // A reason counts with or without its severity ending: "offline-report" here and "offline"
        // in the last row both lead to 255, not to the 50 of state 4.
        QTest::newRow("offline") << 4 << QStringList{"offline-report"} << true << "255";
        // The more telling reason wins: the empty tray's 1 is given, although stopped and paused
        // would make 20.
        QTest::newRow("paper out") << 5 << QStringList{"paused", "media-empty-error"} << true << "1";
        QTest::newRow("jam") << 4 << QStringList{"media-jam-warning"} << true << "2";
        QTest::newRow("ribbon") << 4 << QStringList{"marker-supply-empty-error"} << true << "3";
        QTest::newRow("head up") << 4 << QStringList{"cover-open"} << true << "4";
        // The jam alone would give 2; 255 outranks it.
        QTest::newRow("offline wins") << 4 << QStringList{"media-jam", "offline"} << false << "255";
    }

    void cupsQueueStatusCodes()
    {
        QFETCH(int, state);
        QFETCH(QStringList, reasons);
        QFETCH(bool, accepting);
        QFETCH(QString, code);
        QCOMPARE(kelvane::platform::cupsStatusCode(state, reasons, accepting), code);
    }

    void supplyRecordRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("default") << QByteArray(DefaultSupplyRecord);
        QTest::newRow("separate labels") << QByteArray("03012580E2015030");
        // With large values in every field, one written too narrow or running into its neighbour
        // would change the text.
        QTest::newRow("continuous, every field full") << QByteArray("FFFFFFFFE17FFFF0");
        QTest::newRow("separate labels, every field full") << QByteArray("07FFFFFFFFFFFFF0");
    }

    void supplyRecordRoundTrip()
    {
        QFETCH(QByteArray, record);
        // initSupply takes the record apart into the shared state, currentSupplyFields gathers it
        // from there and supplyRecordText must rebuild the same 16 characters.
        QVERIFY(initSupply(record.constData(), 16));
        QCOMPARE(supplyRecordText(currentSupplyFields()), record);
    }

    void supplyRecordFields()
    {
        // The default record is continuous stock, format 2; the dialog tests start from these same
        // values.
        initSupply(DefaultSupplyRecord, 16);
        const SupplyFields f = currentSupplyFields();
        QCOMPARE(f.width, 4.0);
        QCOMPARE(f.color, 1);
        QCOMPARE(f.format, 2);
        QCOMPARE(f.material, 1);
        QCOMPARE(f.length, 100);
        QCOMPARE(f.secondaryColor, 3);
        QCOMPARE(f.secondaryColorWidth, 1.0);
        QCOMPARE(f.slitLiner, 0);

        // The copy still carries secondary colour 3 from the continuous record. Once written as
        // format 3 it reads back 0, as the last check shows.
        SupplyFields labels = f;
        labels.format = 3;
        labels.labelLength = 2.5;
        labels.separatorWidth = 2;
        labels.width = 4.99; // 15.84 sixteenths: the next whole inch
        initSupply(supplyRecordText(labels).constData(), 16);
        QCOMPARE(getRollWidthInches(), 5);
        QCOMPARE(getRollWidthFrac(), 0);
        // 2.5 inches come back as 2 whole inches and 8 sixteenths.
        QCOMPARE(getNonContinuousLengthInt(), 2);
        QCOMPARE(getNonContinuousLengthFrac(), 8);
        QCOMPARE(getNonContiguousGapWidth(), 2);
        QCOMPARE(getSecondaryColor(), 0);
    }

    void supplyDialogShowsTheStockKindsFields()
    {
        initSupply(DefaultSupplyRecord, 16);
        // The dialog is built straight from the decoded fields and never run, so nothing is stored
        // here. Fields that do not belong to the stock kind stay empty instead of showing 0.
        SupplyDialog continuous(currentSupplyFields());
        QCOMPARE(continuous.edit("Width")->text(), QStringLiteral("4.000"));
        QCOMPARE(continuous.edit("Length")->text(), QStringLiteral("100"));
        QCOMPARE(continuous.edit("Secondary Color Width")->text(), QStringLiteral("1.000"));
        QCOMPARE(continuous.edit("Label Length")->text(), QString());
        QCOMPARE(continuous.edit("Separator Width")->text(), QString());
        // A picture to look at.
        QDir().mkpath(QDir::tempPath() + QLatin1String("/kelvane-status-pictures"));
        // The picture is only a by-product: the result of save is not checked, so a failed write
        // does not fail the test.
        continuous.grab().save(QDir::tempPath() + QLatin1String("/kelvane-status-pictures/supply-dialog.png"));

        initSupply("03012580E2015030", 16);
        SupplyDialog labels(currentSupplyFields());
        QCOMPARE(labels.edit("Secondary Color")->text(), QString());
        QCOMPARE(labels.edit("Slit Liner")->text(), QString());
        QCOMPARE(labels.edit("Width")->text(), QStringLiteral("3.250"));
        QCOMPARE(labels.edit("Label Length")->text(), QStringLiteral("2.500"));
        QCOMPARE(labels.edit("Separator Width")->text(), QStringLiteral("1"));
    }

    void supplyDialogWritesOnlyWhatChanged()
    {
        Config *config = kelvane::test::freshSetupConfig(true);
        // A printer's 20-character identifier stays when nothing is edited.
        config->updateSupply("00098C8021004040ABCD");
        // False means that no edit was written, and the identifier must keep all 20 characters,
        // not just the 16 of a record.
        QVERIFY(!editSupply(*config, {}));
        QCOMPARE(config->supplyId(), QByteArray("00098C8021004040ABCD"));

        // With no identifier yet, the default record is stored first.
        Config::destroy();
        config = kelvane::test::freshSetupConfig(true);
        // Still false although the default record gets stored: the result tells of edits only.
        QVERIFY(!editSupply(*config, {}));
        QCOMPARE(config->supplyId(), QByteArray(DefaultSupplyRecord));

        QVERIFY(editSupply(*config, {{"Width", "4.99"}, {"Length", "250"}}));
        // Decoding the stored identifier again makes the getters answer for what was written. 4.99
        // inches round up to 5 and 0 sixteenths, as in supplyRecordFields.
        initTrimSupply(config->supplyId().constData(), 16);
        QCOMPARE(getRollWidthInches(), 5);
        QCOMPARE(getRollWidthFrac(), 0);
        QCOMPARE(getRollLengthFeet(), 250);
    }

    void supplyDialogChangesTheLayoutWithTheFormat()
    {
        Config *config = kelvane::test::freshSetupConfig(true);
        config->updateSupply(DefaultSupplyRecord);
        // The default record is continuous, so the label length and separator edits are empty when
        // the format becomes 3. The width belongs to both layouts and stays 4.
        QVERIFY(editSupply(*config, {{"Format", "3"}}));
        initTrimSupply(config->supplyId().constData(), 16);
        QCOMPARE(getFormat(), 3);
        QCOMPARE(getNonContinuousLengthInt(), 0); // the empty fields read 0
        QCOMPARE(getNonContiguousGapWidth(), 0);
        QCOMPARE(getRollWidthInches(), 4);
    }

    void supplyDialogTakesTheNearestThatFits()
    {
        Config *config = kelvane::test::freshSetupConfig(true);
        config->updateSupply(DefaultSupplyRecord);
        // It records message boxes from here on; the count of 0 below shows that values out of
        // range are adjusted without telling the user.
        kelvane::test::MessageRecorder boxes;
        // A 70 inch roll is the widest the record holds, 63 and 15 sixteenths; a colour of
        // 600 the highest, 511. A whole number written with a decimal is rounded; a text
        // that is no number keeps the value shown.
        QVERIFY(editSupply(*config, {{"Width", "70"}, {"Color", "600"}, {"Slit Liner", "x"},
                                     {"Material", "1.5"}, {"Length", "120"}}));
        QCOMPARE(boxes.count(), 0);
        initTrimSupply(config->supplyId().constData(), 16);
        QCOMPARE(getRollWidthInches(), 63);
        QCOMPARE(getRollWidthFrac(), 15);
        QCOMPARE(getColor(), 511);
        QCOMPARE(getSlit(), 0);
        QCOMPARE(getMaterialType(), 2);
        QCOMPARE(getRollLengthFeet(), 120);

        // An emptied field keeps its value: nothing is written.
        const QByteArray before = config->supplyId();
        QVERIFY(!editSupply(*config, {{"Width", ""}, {"Color", ""}}));
        QCOMPARE(config->supplyId(), before);
    }

    // Lengths are written and read in the user's language.
    void supplyDialogSpeaksTheUsersLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A failing QCOMPARE or QVERIFY returns from the method at once. The guard puts the C
        // locale back even then, since other tests expect texts like "4.000".
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        Config *config = kelvane::test::freshSetupConfig(true);
        config->updateSupply(DefaultSupplyRecord);
        initSupply(DefaultSupplyRecord, 16);
        QCOMPARE(SupplyDialog(currentSupplyFields()).edit("Width")->text(), QStringLiteral("4,000"));

        // 3,5 is three and a half inches, stored as 3 and 8 sixteenths.
        QVERIFY(editSupply(*config, {{"Width", "3,5"}}));
        initTrimSupply(config->supplyId().constData(), 16);
        QCOMPARE(getRollWidthInches(), 3);
        QCOMPARE(getRollWidthFrac(), 8);

        // A point is a decimal point in German too; a whole number written with the German
        // decimal comma is rounded.
        QVERIFY(editSupply(*config, {{"Width", "2.25"}, {"Length", "12,5"}}));
        initTrimSupply(config->supplyId().constData(), 16);
        QCOMPARE(getRollWidthInches(), 2);
        QCOMPARE(getRollWidthFrac(), 4);
        QCOMPARE(getRollLengthFeet(), 13);

        // An exponent makes no number: the width stays.
        QVERIFY(!editSupply(*config, {{"Width", "1e2"}}));
    }
};

QTEST_MAIN(TestPrinterStatus)
#include "tst_printerstatus.moc"
