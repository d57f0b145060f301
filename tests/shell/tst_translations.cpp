#include "startup.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void systemLanguage_data();
    void systemLanguage();
};

void TestTranslations::systemLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("Spanish") << "Spanish" << ":/Tessel_es.qm" << "La aplicación ya se está ejecutando";
    QTest::newRow("German") << "German" << ":/Tessel_de.qm" << "Anwendung läuft bereits";
    QTest::newRow("French") << "French" << ":/Tessel_fr.qm" << "L'application est déjà en cours d'exécution";
    QTest::newRow("English") << "English" << "" << "Application already running";
    QTest::newRow("Italian") << "Italian" << "" << "Application already running";
    QTest::newRow("case counts") << "german" << "" << "Application already running";
}

void TestTranslations::systemLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QTranslator translator;
    QCOMPARE(loadTranslation(translator, language), file);
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(QObject::tr("Application already running"), text);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
